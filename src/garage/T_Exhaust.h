/*
 * SinglePart for exhausts, told apart by item type and "Exhausts".
 */
#pragma once
#include "garage/part_family.h"

namespace game {

class T_Exhaust : public SinglePart<ItemType::Exhaust, "Exhausts"> {};

}  // namespace game
