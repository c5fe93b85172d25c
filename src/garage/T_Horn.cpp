/*
 * Passes a horn index and its on/off state to show.
 */
#include "garage/T_Horn.h"

namespace game {

void T_Horn::SetHorn(int id, bool state) { show(id, state); }

}  // namespace game
