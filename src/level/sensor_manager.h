#pragma once
// The park sensors write into the level manager on every physics step. Once the fourth
// collision has removed it they have nothing to tell and stay quiet; a sensor that never had
// one is a scene fault, said once when the level starts.
#include "level/ParkingManager.h"

namespace game {

inline void reportMissingManager(tb::Component& sensor, const tb::Ref<ParkingManager>& manager) {
    if (!manager)
        sensor.log().error(sensor.typeName() + " on " + sensor.gameObject().path() +
                           ": no level manager set; this sensor drives no flag");
}

}  // namespace game
