/*
 * Makes both station types known to the registry through one shared template, so their fields and
 * button operations cannot drift apart.
 */
#include "garage/FuelStation.h"
#include "garage/fuel_pump.h"
#include "garage/fueloyun.h"
#include "platform/scenes/registry.h"

namespace game {

namespace {

// Pump must derive from FuelPump: every member bound here is inherited from it, and a name changed
// here changes for both stations.
template <class Pump>
void fuelPump(tb::Registry& r) {
    r.add<Pump>()
        .field("targetVehicle", &Pump::targetVehicle)
        .field("refillSpeed", &Pump::refillSpeed)
        .field("fuelmenu", &Pump::fuelmenu)
        .field("cash", &Pump::cash)
        .field("totalMoney", &Pump::totalMoney)
        .field("totalMoneyKey", &Pump::totalMoneyKey)
        .op("bir", &Pump::bir)
        .op("iki", &Pump::iki)
        .op("uc", &Pump::uc);
}

}  // namespace

void registerFuelPumps(tb::Registry& r) {
    fuelPump<FuelStation>(r);
    fuelPump<fueloyun>(r);
}

}  // namespace game
