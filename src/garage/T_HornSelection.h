#pragma once
#include "garage/T_Horn.h"
#include "garage/part_selection.h"

namespace game {

class T_HornSelection : public PartSelection<T_HornSelection, T_Horn> {
public:
    tb::Ref<T_Horn> horns;  // the active truck's part, as the last lookup found it

    // Bound to the item buttons; `id` is the item's index in the kind's list.
    void SelectHorn(int id);

    static tb::Ref<T_Horn>& part(T_HornSelection& self) { return self.horns; }
};

}  // namespace game
