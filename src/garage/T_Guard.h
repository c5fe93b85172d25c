#pragma once
#include "garage/part_family.h"

namespace game {

class T_Guard : public SinglePart<T_Guard, ItemType::Guard> {
public:
    PartObjects Guards;

    // Hides every item of the kind, then sets item `id` to `state`.
    void SetGuard(int id, bool state);

    static PartObjects& items(T_Guard& self) { return self.Guards; }
    static constexpr const char* kItemsName = "Guards";
};

}  // namespace game
