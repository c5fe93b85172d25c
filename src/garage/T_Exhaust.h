#pragma once
#include "garage/part_family.h"

namespace game {

class T_Exhaust : public SinglePart<T_Exhaust, ItemType::Exhaust> {
public:
    PartObjects Exhausts;

    // Hides every item of the kind, then sets item `id` to `state`.
    void SetExhaust(int id, bool state);

    static PartObjects& items(T_Exhaust& self) { return self.Exhausts; }
    static constexpr const char* kItemsName = "Exhausts";
};

}  // namespace game
