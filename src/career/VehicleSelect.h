#pragma once
// The truck showroom: one truck on display at a time, browsed, priced, bought and confirmed.
// Browsing stores the truck at once, so the truck on display is the current truck for the
// garage and the next level, owned or not.
#include <memory>
#include <string>
#include <vector>

#include "game/common/current_truck.h"
#include "garage/T_Money.h"
#include "platform/builtin/widgets.h"
#include "platform/core/component.h"
#include "platform/core/prefab.h"

namespace tb {
class Registry;
}

namespace game {

class VehicleSelect : public tb::Component, public TruckList {
public:
    std::vector<std::shared_ptr<const tb::Prefab>> vehicles;
    tb::Ref<tb::Transform> point;
    std::vector<int> Values;
    tb::Ref<tb::GameObject> Lock;
    tb::Ref<tb::GameObject> Shop;
    tb::Ref<tb::GameObject> Buy;
    int ID = 0;
    tb::Ref<tb::Text> vehiclePriceText;
    tb::Ref<tb::GameObject> Loading;
    std::string levelName = "Day_Scene";
    tb::Ref<T_Money> tMoney;
    tb::Ref<tb::GameObject> modsec;
    tb::Ref<tb::GameObject> bir;
    tb::Ref<tb::GameObject> iki;
    tb::Ref<tb::GameObject> uc;
    tb::Ref<tb::GameObject> dort;
    tb::Ref<tb::GameObject> bes;
    tb::Ref<tb::GameObject> alti;
    tb::Ref<tb::GameObject> mainMenu;
    tb::Ref<tb::GameObject> customizeMenu;
    tb::Ref<tb::GameObject> selectButtons;
    // Shown instead of the price while the truck on display is owned (the price label keeps its
    // text, hidden). A scene without it shows the price for every truck.
    tb::Ref<tb::GameObject> Owned;

    size_t truckCount() const override { return vehicles.size(); }
    void start() override;
    void NextCar();
    void PrevCar();
    void SelectCar();
    void BuyCar();
    void buyFromShop();
    void hoems();
    void OpenCustomizeMenu();
    void GoToCustomize(tb::Ref<tb::GameObject> target);

    // Whether the truck on display is owned, read from the save at the moment of asking.
    bool displayedTruckOwned() const;

private:
    void browsed();
    void showTruck();
    void showPrice();
    void showLockAndBuy(bool owned);
};

void registerVehicleSelect(tb::Registry& registry);

}  // namespace game
