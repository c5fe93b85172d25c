/*
 * Passes a guard index and its on/off state to show.
 */
#include "garage/T_Guard.h"

namespace game {

void T_Guard::SetGuard(int id, bool state) { show(id, state); }

}  // namespace game
