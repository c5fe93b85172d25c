#pragma once
#include "garage/part_family.h"

namespace game {

class T_Horn : public SinglePart<T_Horn, ItemType::Horn> {
public:
    PartObjects Horns;

    // Hides every item of the kind, then sets item `id` to `state`.
    void SetHorn(int id, bool state);

    static PartObjects& items(T_Horn& self) { return self.Horns; }
    static constexpr const char* kItemsName = "Horns";
};

}  // namespace game
