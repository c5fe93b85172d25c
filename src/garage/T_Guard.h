/*
 * SinglePart for guards, told apart by item type and "Guards".
 */
#pragma once
#include "garage/part_family.h"

namespace game {

class T_Guard : public SinglePart<ItemType::Guard, "Guards"> {};

}  // namespace game
