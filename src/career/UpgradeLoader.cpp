/*
 * Turns the current truck's stored upgrade levels into engine, speed and brake figures and writes
 * them to its controller when a scene starts. Each level is an index into a table set in the
 * scene. A level with no table entry yields no figure, and that property of the controller is left
 * alone.
 */
#include "career/UpgradeLoader.h"

#include <string_view>

#include "game/common/current_truck.h"
#include "game/common/table_guard.h"
#include "platform/core/engine.h"
#include "platform/scenes/registry.h"
#include "state/keys.h"

namespace game {

namespace {
constexpr const char* kOwner = "UpgradeLoader";

// Returns a copy of the table's value, or nothing when the level lies outside the table.
std::optional<float> entry(tb::Log& log, std::vector<float>& table, int level, const char* name) {
    if (float* v = entryOrSkip(log, table, level, kOwner, name)) return *v;
    return std::nullopt;
}
}  // namespace

// The three levels are stored per truck and looked up independently, so one missing entry does not
// affect the other two.
UpgradeSettings UpgradeLoader::settingsForStoredLevels() {
    const tb::PreferenceStore& store = prefs();
    int truckId = currentTruck(*this);
    UpgradeSettings s;
    s.enginePower =
        entry(log(), enginePower, storedUpgradeLevel(store, state::engineKey(truckId)), "enginePower");
    s.maxSpeed = entry(log(), maxSpeed, storedUpgradeLevel(store, state::speedKey(truckId)), "maxSpeed");
    s.brakePower =
        entry(log(), brakeUpgrade, storedUpgradeLevel(store, state::brakeKey(truckId)), "brakeUpgrade");
    return s;
}

void UpgradeLoader::start() {
    std::string_view scene = engine().activeSceneName();
    // Matches part of the name, with case: "MainMenu" is skipped, "garage" is not. In a skipped
    // scene no settings are recorded or applied.
    if (scene.find("Garage") != std::string_view::npos || scene.find("Menu") != std::string_view::npos)
        return;
    applied = settingsForStoredLevels();
    applyToTruck(*applied);
}

void UpgradeLoader::applyToTruck(const UpgradeSettings& s) {
    // Searches from the top of this object's hierarchy, so the controller may sit on a different
    // branch from the loader.
    auto* model = transform().root().gameObject().getComponentInChildren<VehicleController2017>(true);
    if (!model) return;  // driven by another controller, which takes no upgrades
    truck = model;
    // An unset figure keeps the value the controller already has, rather than writing zero.
    if (s.enginePower) model->enginePower = *s.enginePower;
    if (s.maxSpeed) model->maxSpeed = *s.maxSpeed;
    if (s.brakePower) model->brakePower = *s.brakePower;
}

void registerUpgradeLoader(tb::Registry& r) {
    // `truck` stays out of the table: no scene sets it, the loader finds it on the truck.
    r.add<UpgradeLoader>()
        .field("enginePower", &UpgradeLoader::enginePower)
        .field("maxSpeed", &UpgradeLoader::maxSpeed)
        .field("brakeUpgrade", &UpgradeLoader::brakeUpgrade);
}

}  // namespace game
