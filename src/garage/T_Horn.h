/*
 * SinglePart for horns, told apart by item type and "Horns".
 */
#pragma once
#include "garage/part_family.h"

namespace game {

class T_Horn : public SinglePart<ItemType::Horn, "Horns"> {};

}  // namespace game
