/*
 * Ties the shared selection logic to stickers, whose item ids pick Ring_k groups.
 */
#pragma once
#include "garage/T_Sticker.h"
#include "garage/part_selection.h"

namespace game {

class T_StickerSelection : public PartSelection<T_Sticker> {};

}  // namespace game
