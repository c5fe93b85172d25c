#pragma once
#include "garage/fuel_pump.h"

namespace game {

// A fuel station with a menu: opened by anything entering its area, closed by anything leaving.
// Its middle size (200 coins) gives 100 litres, as much as the large one.
class FuelStation : public FuelPump {
public:
    FuelStation() : FuelPump(true, 100) {}
};

}  // namespace game
