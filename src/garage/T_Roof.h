/*
 * SinglePart for roofs, told apart by item type and "Roofs".
 */
#pragma once
#include "garage/part_family.h"

namespace game {

class T_Roof : public SinglePart<ItemType::Roof, "Roofs"> {};

}  // namespace game
