#pragma once
#include "garage/T_Roof.h"
#include "garage/part_selection.h"

namespace game {

class T_RoofSelection : public PartSelection<T_RoofSelection, T_Roof> {
public:
    tb::Ref<T_Roof> roofs;  // the active truck's part, as the last lookup found it

    // Bound to the item buttons; `id` is the item's index in the kind's list.
    void SelectRoof(int id);

    static tb::Ref<T_Roof>& part(T_RoofSelection& self) { return self.roofs; }
};

}  // namespace game
