/*
 * Passes an exhaust index and its on/off state to show.
 */
#include "garage/T_Exhaust.h"

namespace game {

void T_Exhaust::SetExhaust(int id, bool state) { show(id, state); }

}  // namespace game
