/*
 * Reads the stored truck number afresh on each call, so a changed choice is picked up without any
 * cached state.
 */
#include "garage/current_truck.h"

#include <string>

#include "platform/core/log.h"
#include "state/keys.h"

namespace game {

int currentTruck(const tb::Component& self) {
    int truck = state::get(self.prefs(), state::kTruckId);
    if (truck >= 0) return truck;
    // Logged on every call that meets a negative number, not just the first.
    self.log().info(self.typeName() + ": TruckID " + std::to_string(truck) +
                    " is outside the truck list; truck 0 is used");
    return 0;
}

}  // namespace game
