#pragma once
// On every truck template: when the truck is created in a driving scene, turns the stored
// upgrade levels of the current truck into its engine power, top speed and brake power.
// Garage and menu scenes show the truck without driving it and leave it as it is.
#include <algorithm>
#include <optional>
#include <vector>

#include "driving/VehicleController2017.h"
#include "platform/core/component.h"
#include "state/key.h"

namespace tb {
class Registry;
}

namespace game {

// A stored level of the engine, speed or brake track, as the menu and the loader read it. Below
// 0 (a damaged save) is a track never upgraded: otherwise it could never be priced or bought.
inline int storedUpgradeLevel(const tb::PreferenceStore& store, const state::IntKey& key) {
    return std::max(0, state::get(store, key));
}

// What the levels pick for the driving model. A setting whose table has no entry for the
// stored level is left out, and the driving model keeps its own value for it.
struct UpgradeSettings {
    std::optional<float> enginePower;
    std::optional<float> maxSpeed;
    std::optional<float> brakePower;
};

class UpgradeLoader : public tb::Component {
public:
    std::vector<float> enginePower;   // by engine level
    std::vector<float> maxSpeed;      // by top-speed level
    std::vector<float> brakeUpgrade;  // by brake level
    // The truck's driving model, once found.
    tb::Ref<VehicleController2017> truck;

    // What start() picked; empty in garage and menu scenes.
    std::optional<UpgradeSettings> applied;

    void start() override;

    // Picks the settings for the current truck's stored levels.
    UpgradeSettings settingsForStoredLevels();

private:
    // Hands the settings to the driving model found anywhere on the truck the loader sits on.
    void applyToTruck(const UpgradeSettings& s);
};

void registerUpgradeLoader(tb::Registry& registry);

}  // namespace game
