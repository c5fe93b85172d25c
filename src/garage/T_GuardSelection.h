#pragma once
#include "garage/T_Guard.h"
#include "garage/part_selection.h"

namespace game {

class T_GuardSelection : public PartSelection<T_GuardSelection, T_Guard> {
public:
    tb::Ref<T_Guard> guards;  // the active truck's part, as the last lookup found it

    // Bound to the item buttons; `id` is the item's index in the kind's list.
    void SelectGuard(int id);

    static tb::Ref<T_Guard>& part(T_GuardSelection& self) { return self.guards; }
};

}  // namespace game
