/*
 * Hands the chosen exhaust index to the shared select step.
 */
#include "garage/T_ExhaustSelection.h"

namespace game {

void T_ExhaustSelection::SelectExhaust(int id) { select(id); }

}  // namespace game
