/*
 * Hands a layout's own settings to the scene and its manager once, on waking; the sky needs no
 * manager, everything after it does.
 */
#include "level/LevelRules.h"

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/scenes/registry.h"

namespace game {

void LevelRules::awake() {
    if (sky) scene().skybox = sky;
    if (!manager) {
        log().error("LevelRules on " + gameObject().path() + ": no manager; the level keeps the scene's rules");
        return;
    }
    manager->timeLimit = timeLimit;
    manager->minutes = minutes;
    // With no bay set, the manager keeps the renderer it already has and goes on colouring that
    // marking.
    if (bay) manager->ParkRenderer = bay;
    if (manager->TimeDownMenu) manager->TimeDownMenu->setActive(timeLimit);
}

void registerLevelRules(tb::Registry& r) {
    r.add<LevelRules>()
        .field("manager", &LevelRules::manager)
        .field("timeLimit", &LevelRules::timeLimit)
        .field("minutes", &LevelRules::minutes)
        .field("bay", &LevelRules::bay)
        .field("sky", &LevelRules::sky);
}

}  // namespace game
