/*
 * Passes a wheel number on to select(), which fits or previews it.
 */
#include "garage/T_TekerSelection.h"

namespace game {

void T_TekerSelection::SelectRing(int id) { select(id); }

}  // namespace game
