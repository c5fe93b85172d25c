/*
 * Passes a sticker number on to select(), which fits or previews it.
 */
#include "garage/T_StickerSelection.h"

namespace game {

void T_StickerSelection::SelectRing(int id) { select(id); }

}  // namespace game
