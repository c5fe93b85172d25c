/*
 * Keeps ID, the stored current truck and the truck object in the scene in step. start() takes ID
 * from the save; NextCar() and PrevCar() move it and go through browsed(), which stores it,
 * replaces the object and refreshes lock and price. Ownership is not cached here but read from the
 * save when needed, and it gates selecting and customizing, not browsing.
 */
#include "career/VehicleSelect.h"

#include "career/MainUtility.h"
#include "career/player_lookup.h"
#include "game/common/current_truck.h"
#include "game/common/scene_lookup.h"
#include "game/common/table_guard.h"
#include "platform/core/engine.h"
#include "platform/scenes/registry.h"
#include "state/keys.h"

namespace game {

namespace {
constexpr const char* kOwner = "VehicleSelect";
}  // namespace

bool VehicleSelect::displayedTruckOwned() const {
    return state::isOn(state::get(prefs(), state::truckKey(ID)));
}

void VehicleSelect::start() {
    tMoney = findInScene<T_Money>(*this);
    // Reached before the main menu on a fresh install: the whole starting state, not only the
    // first truck, or the marker would keep the coins and the first level from ever coming.
    // The wallet's copy of the balance catches up on its next frame.
    applyFirstRunDefaults(prefs(), MainUtility::kStartingScore);
    // Replaces any ID set in the scene with the stored choice. It has to come after the first-run
    // defaults and before the calls below, which all work from ID.
    ID = currentTruckIndex(prefs(), log(), vehicles.size(), kOwner);
    showTruck();
    tMoney->UpdateDisplay();
    showPrice();
    showLockAndBuy(displayedTruckOwned());
}

void VehicleSelect::NextCar() {
    // The size is cast before 1 is subtracted: an empty list gives -1 and ID stays put, where
    // unsigned arithmetic would wrap to a huge limit. With three trucks ID stops at 2 and does not
    // wrap round to 0.
    if (ID < static_cast<int>(vehicles.size()) - 1) ++ID;
    browsed();
}

void VehicleSelect::PrevCar() {
    if (ID > 0) --ID;
    browsed();
}

// Stored even when it did not change, and owned or not: the truck on display is the current one.
void VehicleSelect::browsed() {
    state::set(prefs(), state::kTruckId, ID);
    // The old truck is looked up and destroyed before showTruck() creates the next one; in the
    // other order the lookup could return the new truck and remove that instead.
    if (tb::GameObject* shown = findPlayer(engine())) engine().destroy(*shown);
    ID = state::get(prefs(), state::kTruckId);
    showTruck();
    showLockAndBuy(displayedTruckOwned());
    showPrice();
}

void VehicleSelect::showTruck() {
    auto* truck = entryOrSkip(log(), vehicles, ID, kOwner, "vehicles");
    if (!truck) return;
    // An index outside the list is only skipped, but an entry that exists and is empty stops with
    // an error naming its position.
    if (!*truck) throw tb::ScriptError("vehicles[" + std::to_string(ID) + "] names no truck template");
    engine().instantiate(**truck, point->position(), point->rotation());
}

void VehicleSelect::showPrice() {
    if (int* price = entryOrSkip(log(), Values, ID, kOwner, "Values"))
        vehiclePriceText->text = std::to_string(*price) + " $";
}

void VehicleSelect::showLockAndBuy(bool owned) {
    Lock->setActive(!owned);
    Buy->setActive(!owned);
    // Owned is optional. Without it the price label's visibility is left alone, so only the lock
    // and the buy button follow ownership.
    if (Owned) {
        Owned->setActive(owned);
        vehiclePriceText->gameObject().setActive(!owned);
    }
}

// Browsing has already stored this truck, so what ownership decides here is whether the panels
// move on. The end state is the same whichever panel was open before: modsec and bes on, the other
// four listed off.
void VehicleSelect::SelectCar() {
    if (!displayedTruckOwned()) return;
    state::set(prefs(), state::kTruckId, ID);
    modsec->setActive(true);
    bir->setActive(false);
    iki->setActive(false);
    uc->setActive(false);
    dort->setActive(false);
    bes->setActive(true);
}

void VehicleSelect::BuyCar() {
    // A truck without a price is not for sale, rather than free.
    int* price = entryOrSkip(log(), Values, ID, kOwner, "Values");
    if (!price) return;
    // Compares with the wallet's own copy of the balance, and an exact balance is enough: a price
    // of 500 is met by 500. An upgrade step in UpgradeSystem needs more than its price.
    if (*price > tMoney->totalMoney) {
        Shop->setActive(true);
        return;
    }
    state::set(prefs(), state::truckKey(ID), state::kFlagOn);
    tMoney->spend(*price);
    // The ownership flag was stored just above, so the new state is passed directly instead of
    // being read back.
    showLockAndBuy(true);
}

void VehicleSelect::buyFromShop() {
    Loading->setActive(true);
    engine().loadScene("Shop");
}

void VehicleSelect::hoems() { engine().loadScene("giris"); }

void VehicleSelect::OpenCustomizeMenu() {
    if (!displayedTruckOwned()) return;
    mainMenu->setActive(false);
    customizeMenu->setActive(true);
    selectButtons->setActive(false);
}

void VehicleSelect::GoToCustomize(tb::Ref<tb::GameObject> target) {
    if (!displayedTruckOwned()) return;
    target->setActive(false);
}

void registerVehicleSelect(tb::Registry& r) {
    r.add<VehicleSelect>()
        .field("vehicles", &VehicleSelect::vehicles)
        .field("point", &VehicleSelect::point)
        .field("Values", &VehicleSelect::Values)
        .field("Lock", &VehicleSelect::Lock)
        .field("Shop", &VehicleSelect::Shop)
        .field("Buy", &VehicleSelect::Buy)
        .field("ID", &VehicleSelect::ID)
        .field("vehiclePriceText", &VehicleSelect::vehiclePriceText)
        .field("Loading", &VehicleSelect::Loading)
        .field("levelName", &VehicleSelect::levelName)
        .field("tMoney", &VehicleSelect::tMoney)
        .field("modsec", &VehicleSelect::modsec)
        .field("bir", &VehicleSelect::bir)
        .field("iki", &VehicleSelect::iki)
        .field("uc", &VehicleSelect::uc)
        .field("dort", &VehicleSelect::dort)
        .field("bes", &VehicleSelect::bes)
        .field("alti", &VehicleSelect::alti)
        .field("mainMenu", &VehicleSelect::mainMenu)
        .field("customizeMenu", &VehicleSelect::customizeMenu)
        .field("selectButtons", &VehicleSelect::selectButtons)
        .field("Owned", &VehicleSelect::Owned)
        .op("NextCar", &VehicleSelect::NextCar)
        .op("PrevCar", &VehicleSelect::PrevCar)
        .op("SelectCar", &VehicleSelect::SelectCar)
        .op("BuyCar", &VehicleSelect::BuyCar)
        .op("buyFromShop", &VehicleSelect::buyFromShop)
        .op("hoems", &VehicleSelect::hoems)
        .op("OpenCustomizeMenu", &VehicleSelect::OpenCustomizeMenu)
        .op("GoToCustomize", &VehicleSelect::GoToCustomize);
}

}  // namespace game
