#pragma once
#include "garage/T_Rings.h"
#include "garage/part_selection.h"

namespace game {

class T_RingSelection : public PartSelection<T_RingSelection, T_Rings> {
public:
    tb::Ref<T_Rings> rings;  // the active truck's part, as the last lookup found it

    // Bound to the item buttons; `id` is the item's index in the kind's list.
    void SelectRing(int id);

    static tb::Ref<T_Rings>& part(T_RingSelection& self) { return self.rings; }
};

}  // namespace game
