#pragma once
#include "garage/part_family.h"

namespace game {

// Rims: restoring the look clears groups 0 to 5 only.
class T_Rings : public GroupedPart<ItemType::Ring, 6> {};

}  // namespace game
