#include "career/MainUtility.h"

#include <array>

#include "game/common/coins.h"
#include "game/common/dev_key.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/scenes/registry.h"
#include "state/keys.h"

namespace game {

namespace {
// Trucks that start with item 0 of every part kind below owned.
constexpr int kTrucksWithDefaultParts = 10;
// Wheels and stickers have no default: a truck starts with none of them bought.
constexpr std::array<ItemType, 5> kDefaultPartKinds = {ItemType::Ring, ItemType::Exhaust, ItemType::Guard,
                                                       ItemType::Horn, ItemType::Roof};
}  // namespace

// Runs on creation, so that every other component of the first scene already sees the defaults
// when it starts.
void MainUtility::awake() { applyFirstRunDefaults(prefs(), startingScore); }

// The order of the writes is the one players' saves were made with.
void applyFirstRunDefaults(tb::PreferenceStore& store, int startingScore) {
    if (state::isOn(state::get(store, state::kFirstRun))) return;
    state::set(store, state::kFirstRun, state::kFlagOn);
    state::set(store, state::kTruckLevelNum, 1);
    state::set(store, state::truckColorKey(0), 0);
    state::set(store, state::truckColorKey(1), 1);
    state::set(store, state::kAmbientSound, state::kFlagOn);
    state::set(store, state::truckKey(0), state::kFlagOn);
    state::set(store, state::kCoins, startingScore);
    state::set(store, state::kLevelXp, 1);
    for (int truck = 0; truck < kTrucksWithDefaultParts; ++truck)
        for (ItemType kind : kDefaultPartKinds)
            state::set(store, state::itemOwnedKey(truck, kind, 0), state::kFlagOn);
}

void MainUtility::update() {
    if (input().pressed(tb::Action::Pause)) exitMenu->setActive(!exitMenu->activeSelf());
    if (devCoinKeyDown(*this))
        state::set(prefs(), state::kCoins, state::saturatingAdd(state::get(prefs(), state::kCoins), kDevGrant));
}

void MainUtility::SetTrue(tb::Ref<tb::GameObject> target) { target->setActive(true); }
void MainUtility::SetFalse(tb::Ref<tb::GameObject> target) { target->setActive(false); }
void MainUtility::ToggleObject(tb::Ref<tb::GameObject> target) { target->setActive(!target->activeSelf()); }

void MainUtility::LoadLevel(std::string name) {
    Loading->setActive(true);
    // The engine swaps scenes at the end of the frame, so the overlay is drawn meanwhile.
    engine().loadScene(name);
}

void MainUtility::OpenURL(std::string val) { engine().app().openUrl(val); }
void MainUtility::Exit() { engine().app().quit(); }

void registerMainUtility(tb::Registry& r) {
    r.add<MainUtility>()
        .field("Loading", &MainUtility::Loading)
        .field("exitMenu", &MainUtility::exitMenu)
        .field("startingScore", &MainUtility::startingScore)
        .op("SetTrue", &MainUtility::SetTrue)
        .op("SetFalse", &MainUtility::SetFalse)
        .op("ToggleObject", &MainUtility::ToggleObject)
        .op("LoadLevel", &MainUtility::LoadLevel)
        .op("OpenURL", &MainUtility::OpenURL)
        .op("Exit", &MainUtility::Exit);
}

}  // namespace game
