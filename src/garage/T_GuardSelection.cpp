/*
 * Hands the chosen guard index to the shared select step.
 */
#include "garage/T_GuardSelection.h"

namespace game {

void T_GuardSelection::SelectGuard(int id) { select(id); }

}  // namespace game
