/*
 * Passes a roof index and its on/off state to show.
 */
#include "garage/T_Roof.h"

namespace game {

void T_Roof::SetRoof(int id, bool state) { show(id, state); }

}  // namespace game
