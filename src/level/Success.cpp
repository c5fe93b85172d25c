#include "level/Success.h"

#include <algorithm>
#include <string>

#include "career/LevelLoader.h"
#include "game/common/scene_lookup.h"
#include "platform/core/engine.h"
#include "platform/scenes/registry.h"
#include "state/keys.h"

namespace game {

void Success::start() { startSequence(findManager()); }

tb::Sequence Success::findManager() {
    co_await tb::EndOfFrame{};
    tb::GameObject* holder = engine().findWithTag("Manager");
    manager = holder ? holder->getComponent<ParkingManager>() : nullptr;
    if (manager) helper_ = manager->Helper;
}

// The panels can be paused over (the back key pauses at any time): whatever they load starts
// at normal speed, since only a level scene puts the time scale back by itself.
void Success::load(const std::string& scene) {
    engine().setTimeScale(1);
    engine().loadScene(scene);
}

void Success::reload() {
    engine().setTimeScale(1);
    engine().reloadActiveScene();
}

void Success::moveLevels(int by) {
    // Never below the first level, which is always unlocked: ten back from level 3 is level 0.
    int level = std::max(0, state::saturatingAdd(state::get(prefs(), state::kTruckLevelId), by));
    int unlocked = std::max(1, state::saturatingAdd(state::get(prefs(), state::kTruckLevelNum), by));
    state::set(prefs(), state::kTruckLevelId, level);
    state::set(prefs(), state::kTruckLevelNum, unlocked);
    // The load happens at the end of the frame: this line is written in the old scene.
    reload();
    log().info("levelsuan" + std::to_string(unlocked));
}

void Success::Continue() {
    // After the scene's last layout there is no next level to reload into: back to the main
    // menu's level select instead, the keys still on the level just played.
    if (const LevelLoader* loader = findInScene<LevelLoader>(*this)) {
        int level = state::get(prefs(), state::kTruckLevelId);
        if (static_cast<long long>(level) + 1 >= static_cast<long long>(loader->Levels.size())) {
            log().info("Success: level " + std::to_string(level) + " is the last of " +
                       std::to_string(loader->Levels.size()) + " layouts; back to the level select");
            load("giris");
            return;
        }
    }
    moveLevels(1);
}

void Success::Continueson() { moveLevels(-10); }

void Success::Retry() {
    LoadingTXT->text = "Loading...";
    reload();
}

void Success::giris() { load("giris"); }
void Success::Exit() { load("giris"); }
void Success::GARAJ() { load("garaj"); }

void Success::highs() { engine().app().setQualityLevel(2); }
void Success::med() { engine().app().setQualityLevel(1); }
void Success::low() { engine().app().setQualityLevel(0); }

void Success::ActiveHelper() {
    tb::Ref<tb::GameObject> target = manager ? manager->Helper : helper_;
    target->setActive(!target->activeSelf());
}

void registerSuccess(tb::Registry& r) {
    r.add<Success>()
        .field("LoadingTXT", &Success::LoadingTXT)
        .field("manager", &Success::manager)
        .op("Continue", &Success::Continue)
        .op("Continueson", &Success::Continueson)
        .op("Retry", &Success::Retry)
        .op("giris", &Success::giris)
        .op("Exit", &Success::Exit)
        .op("GARAJ", &Success::GARAJ)
        .op("highs", &Success::highs)
        .op("med", &Success::med)
        .op("low", &Success::low)
        .op("ActiveHelper", &Success::ActiveHelper);
}

}  // namespace game
