#pragma once
#include "garage/part_family.h"

namespace game {

class T_Roof : public SinglePart<T_Roof, ItemType::Roof> {
public:
    PartObjects Roofs;

    // Hides every item of the kind, then sets item `id` to `state`.
    void SetRoof(int id, bool state);

    static PartObjects& items(T_Roof& self) { return self.Roofs; }
    static constexpr const char* kItemsName = "Roofs";
};

}  // namespace game
