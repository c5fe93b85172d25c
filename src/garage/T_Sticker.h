#pragma once
#include "garage/part_family.h"

namespace game {

// Stickers.
class T_Sticker : public GroupedPart<ItemType::Sticker, 11> {};

}  // namespace game
