#pragma once
// The truck the garage works on: the number stored under "TruckID".
#include "platform/core/component.h"

namespace game {

// A damaged or hand-edited save can hold a number no truck has. The truck list belongs to the
// showroom, out of reach here, so only a negative number is known to be wrong: it stands for
// truck 0, the truck the showroom then shows. The stored value is left as it is and the
// substitution is said in one log line.
int currentTruck(const tb::Component& self);

}  // namespace game
