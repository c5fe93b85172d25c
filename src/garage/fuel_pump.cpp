#include "garage/fuel_pump.h"

#include "game/common/coins.h"

namespace game {

void FuelPump::start() { totalMoney = storedCoins(prefs(), totalMoneyKey); }

void FuelPump::onTriggerEnter(tb::Component& other) {
    if (opensMenu_) fuelmenu->setActive(true);
    if (targetVehicle) return;
    if (auto* vehicle = other.getComponentInParent<tb::VehicleController>()) targetVehicle = vehicle;
}

void FuelPump::onTriggerExit(tb::Component& other) {
    // Any vehicle leaving frees the station, whichever one it was serving.
    if (other.getComponentInParent<tb::VehicleController>()) targetVehicle.reset();
    if (opensMenu_) fuelmenu->setActive(false);
}

void FuelPump::buy(int price, float litres) {
    // With no truck at the station the fuel would go nowhere: nothing is sold.
    if (!targetVehicle) return;
    int balance = storedCoins(prefs(), totalMoneyKey);
    if (balance < price) return;
    storeCoins(prefs(), totalMoneyKey, balance - price);
    targetVehicle->AddFuel(litres);
    cash->Play();
    targetVehicle->StartEngine();
}

void FuelPump::bir() { buy(100, 20); }
void FuelPump::iki() { buy(200, middleLitres_); }
void FuelPump::uc() { buy(400, 100); }

}  // namespace game
