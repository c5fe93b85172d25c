#pragma once
// What the two kinds of fuel station share: the truck at the station (the first vehicle
// controller to enter and not yet gone), and the three fuel sizes charged on "Coins" directly.
// FuelStation also opens a fuel menu while something is in its area, and its middle size gives
// as much fuel as the large one.
#include <string>

#include "platform/builtin/audio_source.h"
#include "platform/core/component.h"
#include "platform/vehicle/vehicle_controller.h"
#include "state/keys.h"

namespace tb {
class Registry;
}

namespace game {

class FuelPump : public tb::Component {
public:
    tb::Ref<tb::VehicleController> targetVehicle;
    float refillSpeed = 1.0f;
    tb::Ref<tb::GameObject> fuelmenu;
    tb::Ref<tb::AudioSource> cash;
    int totalMoney = 0;
    std::string totalMoneyKey{state::kCoins.text()};

    void start() override;
    void onTriggerEnter(tb::Component& other) override;
    void onTriggerExit(tb::Component& other) override;

    void bir();
    void iki();
    void uc();

protected:
    FuelPump(bool opensMenu, float middleLitres) : opensMenu_(opensMenu), middleLitres_(middleLitres) {}

private:
    void buy(int price, float litres);
    bool opensMenu_;
    float middleLitres_;
};

// Both kinds of station: FuelStation and fueloyun.
void registerFuelPumps(tb::Registry& registry);

}  // namespace game
