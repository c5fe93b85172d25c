/*
 * Sells upgrade steps on three tracks through one shared purchase path. A Track bundles references
 * to this component's own fields, so the same code can load, show and raise whichever level it is
 * handed. LoadUpgrade() copies the current truck's stored levels into those fields and has to run
 * again once the truck changes, because buyStep() counts on from the fields but saves under the
 * key of the truck that is current at that moment.
 */
#include "career/UpgradeSystem.h"

#include <string>

#include "career/UpgradeLoader.h"
#include "career/VehicleSelect.h"
#include "game/common/current_truck.h"
#include "game/common/scene_lookup.h"
#include "game/common/table_guard.h"
#include "platform/scenes/registry.h"
#include "state/keys.h"

namespace game {

namespace {
constexpr const char* kOwner = "UpgradeSystem";
constexpr const char* kCompleted = "Completed";
}  // namespace

void UpgradeSystem::start() {
    // Looked up before LoadUpgrade(), which already refreshes the balance through it.
    tMoney = findInScene<T_Money>(*this);
    LoadUpgrade();
}

// The completed case is settled before the table is read, so a table of ten prices is not asked
// for index 10. Below that, level 3 shows prices[3], the cost of going from 3 to 4.
void UpgradeSystem::showPrice(Track& track) {
    if (track.level >= kCompletedLevel) {
        track.priceText->text = kCompleted;
        return;
    }
    if (int* price = entryOrSkip(log(), track.prices, track.level, kOwner, track.name))
        track.priceText->text = std::to_string(*price) + " $";
}

void UpgradeSystem::LoadUpgrade() {
    int truck = currentTruck(*this);
    Track tracks[] = {engineTrack(), speedTrack(), brakeTrack()};
    for (Track& t : tracks) {
        t.level = storedUpgradeLevel(prefs(), t.key(truck));
        t.levelText->text = std::to_string(t.level) + " /" + std::to_string(maxUpgradeLevel);
    }
    tMoney->UpdateDisplay();
    for (Track& t : tracks) showPrice(t);
}

void UpgradeSystem::EngineUpgrade() { buyStep(engineTrack()); }
void UpgradeSystem::SpeedUpgrade() { buyStep(speedTrack()); }
void UpgradeSystem::BrakeUpgrade() { buyStep(brakeTrack()); }

// The Track is a copy but its level is a reference, so raising t.level changes tEngine, tSpeed or
// tBrake itself. Each refusal returns before money or level is touched.
void UpgradeSystem::buyStep(Track t) {
    if (t.level >= maxUpgradeLevel) return;
    // A step the scene gives no price for is not sold, rather than given away.
    int* price = entryOrSkip(log(), t.prices, t.level, kOwner, t.name);
    if (!price) return;
    // The stored balance, and strictly more than the price: an exact balance is not enough.
    if (!(state::get(prefs(), state::kCoins) > *price)) {
        // With a price of 500, a balance of 500 ends here and 501 goes on to buy.
        Shop->setActive(true);
        return;
    }
    tMoney->spend(*price);
    ++t.level;
    state::set(prefs(), t.key(currentTruck(*this)), t.level);
    t.levelText->text = std::to_string(t.level) + " /10";
    showPrice(t);
    boxSound->Play();
}

void UpgradeSystem::ToggleUpgradeMenu(tb::Ref<tb::GameObject> target) {
    if (!state::isOn(state::get(prefs(), state::truckKey(currentTruck(*this))))) return;
    target->setActive(!target->activeSelf());
}

// Asks the showroom about the truck on display, so this works only in a scene that has one. Both
// panels flip their own state, so they alternate only if they start out opposite. The reload picks
// up a truck browsed to since start().
void UpgradeSystem::OpenUpgrade() {
    VehicleSelect* showroom = findInScene<VehicleSelect>(*this);
    if (!showroom) throw tb::ScriptError("UpgradeSystem.OpenUpgrade: the scene has no VehicleSelect");
    if (!showroom->displayedTruckOwned()) return;
    upgradeMenu->setActive(!upgradeMenu->activeSelf());
    controlls->setActive(!controlls->activeSelf());
    LoadUpgrade();
}

void registerUpgradeSystem(tb::Registry& r) {
    r.add<UpgradeSystem>()
        .field("tEngine", &UpgradeSystem::tEngine)
        .field("tSpeed", &UpgradeSystem::tSpeed)
        .field("tBrake", &UpgradeSystem::tBrake)
        .field("maxUpgradeLevel", &UpgradeSystem::maxUpgradeLevel)
        .field("EngineTXT", &UpgradeSystem::EngineTXT)
        .field("SpeedTXT", &UpgradeSystem::SpeedTXT)
        .field("BrakeTXT", &UpgradeSystem::BrakeTXT)
        .field("enginePrice", &UpgradeSystem::enginePrice)
        .field("speedPrice", &UpgradeSystem::speedPrice)
        .field("brakePrice", &UpgradeSystem::brakePrice)
        .field("enginePriceText", &UpgradeSystem::enginePriceText)
        .field("speedPriceText", &UpgradeSystem::speedPriceText)
        .field("brakePriceText", &UpgradeSystem::brakePriceText)
        .field("boxSound", &UpgradeSystem::boxSound)
        .field("Shop", &UpgradeSystem::Shop)
        .field("tMoney", &UpgradeSystem::tMoney)
        .field("upgradeMenu", &UpgradeSystem::upgradeMenu)
        .field("controlls", &UpgradeSystem::controlls)
        .op("LoadUpgrade", &UpgradeSystem::LoadUpgrade)
        .op("EngineUpgrade", &UpgradeSystem::EngineUpgrade)
        .op("SpeedUpgrade", &UpgradeSystem::SpeedUpgrade)
        .op("BrakeUpgrade", &UpgradeSystem::BrakeUpgrade)
        .op("ToggleUpgradeMenu", &UpgradeSystem::ToggleUpgradeMenu)
        .op("OpenUpgrade", &UpgradeSystem::OpenUpgrade);
}

}  // namespace game
