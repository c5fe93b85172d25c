/*
 * Hands the chosen roof index to the shared select step.
 */
#include "garage/T_RoofSelection.h"

namespace game {

void T_RoofSelection::SelectRoof(int id) { select(id); }

}  // namespace game
