/*
 * Hands the chosen horn index to the shared select step.
 */
#include "garage/T_HornSelection.h"

namespace game {

void T_HornSelection::SelectHorn(int id) { select(id); }

}  // namespace game
