#pragma once
#include "garage/T_Exhaust.h"
#include "garage/part_selection.h"

namespace game {

class T_ExhaustSelection : public PartSelection<T_ExhaustSelection, T_Exhaust> {
public:
    tb::Ref<T_Exhaust> exhausts;  // the active truck's part, as the last lookup found it

    // Bound to the item buttons; `id` is the item's index in the kind's list.
    void SelectExhaust(int id);

    static tb::Ref<T_Exhaust>& part(T_ExhaustSelection& self) { return self.exhausts; }
};

}  // namespace game
