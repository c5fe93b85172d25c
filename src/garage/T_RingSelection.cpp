/*
 * Hands the chosen ring index to the shared select step.
 */
#include "garage/T_RingSelection.h"

namespace game {

void T_RingSelection::SelectRing(int id) { select(id); }

}  // namespace game
