#pragma once
#include "garage/T_Teker.h"
#include "garage/part_selection.h"

namespace game {

class T_TekerSelection : public PartSelection<T_TekerSelection, T_Teker> {
public:
    tb::Ref<T_Teker> tekers;  // the active truck's part, as the last lookup found it

    // Bound to the item buttons; `id` is the item's index in the kind's list.
    void SelectRing(int id);

    static tb::Ref<T_Teker>& part(T_TekerSelection& self) { return self.tekers; }
};

}  // namespace game
