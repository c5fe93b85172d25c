#pragma once
// On every truck template: when the truck is created in a driving scene, turns the stored
// upgrade levels of the current truck into its engine power, top speed and brake power.
// Garage and menu scenes show the truck without driving it and leave it as it is.
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/transform.h"
#include "state/key.h"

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
    // The truck's driving model, once found (set by the hook below).
    tb::Ref<tb::Component> truck;

    // What start() picked; empty in garage and menu scenes.
    std::optional<UpgradeSettings> applied;

    // The driving model lives in the driving library, which builds on this one; it plugs in
    // here through connectDrivingModel<>(). Unset, the settings stay in `applied` only.
    using DrivingModelHook = std::function<void(UpgradeLoader&, const UpgradeSettings&)>;
    static DrivingModelHook applyToDrivingModel;

    void start() override;

    // Picks the settings for the current truck's stored levels.
    UpgradeSettings settingsForStoredLevels();
};

// Connects a driving model type with public float fields enginePower, maxSpeed and brakePower,
// found anywhere on the truck the loader sits on.
template <class Controller>
void connectDrivingModel() {
    UpgradeLoader::applyToDrivingModel = [](UpgradeLoader& loader, const UpgradeSettings& s) {
        Controller* model =
            loader.transform().root().gameObject().template getComponentInChildren<Controller>(true);
        if (!model) return;  // driven by another controller, which takes no upgrades
        loader.truck = model;
        if (s.enginePower) model->enginePower = *s.enginePower;
        if (s.maxSpeed) model->maxSpeed = *s.maxSpeed;
        if (s.brakePower) model->brakePower = *s.brakePower;
    };
}

}  // namespace game
