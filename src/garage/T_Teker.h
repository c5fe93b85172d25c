#pragma once
#include "garage/part_family.h"

namespace game {

// Wheels.
class T_Teker : public GroupedPart<ItemType::Teker, 11> {};

}  // namespace game
