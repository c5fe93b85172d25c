#pragma once
#include "garage/fuel_pump.h"

namespace game {

// A fuel station without a menu; its middle size (200 coins) gives 50 litres.
class fueloyun : public FuelPump {
public:
    fueloyun() : FuelPump(false, 50) {}
};

}  // namespace game
