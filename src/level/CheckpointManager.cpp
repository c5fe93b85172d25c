/*
 * Walks an index along a list of objects, showing the one it reaches and aiming the truck's
 * signals at it. Start hides the whole list, then waits for the end of the frame before it finds
 * the truck and switches its signals on. Later steps come from outside through NextCheckpoint.
 */
#include "level/CheckpointManager.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/scenes/registry.h"

namespace game {

void CheckpointManager::hideAll() {
    for (auto& c : checkpoints)
        if (c) c->setActive(false);
}

void CheckpointManager::start() {
    hideAll();
    startSequence(takeSignals());
}

tb::Sequence CheckpointManager::takeSignals() {
    // The truck may be created during the first frame.
    co_await tb::EndOfFrame();
    tb::GameObject* truck = engine().findWithTag("Player");
    if (!truck) throw tb::ScriptError("no object tagged \"Player\" to take the turn signals of");
    fLight = truck->getComponent<FlashLight>();
    if (!fLight) throw tb::ScriptError("the truck " + truck->path() + " has no FlashLight");
    if (currentCheckpoint >= 0 && size_t(currentCheckpoint) < checkpoints.size() &&
        checkpoints[size_t(currentCheckpoint)])
        fLight->tTarget = &checkpoints[size_t(currentCheckpoint)]->transform();
    else
        log().error("route " + gameObject().path() + ": no checkpoint " + std::to_string(currentCheckpoint) +
                    " to point the turn signals at");
    fLight->isActive = true;
}

void CheckpointManager::NextCheckpoint() {
    // The index moves before the range check: with three checkpoints, the step from 2 gives 3, so
    // everything is hidden and nothing new is shown.
    ++currentCheckpoint;
    hideAll();
    // Past the last checkpoint the route is done: nothing shown, the signals keep their target.
    if (currentCheckpoint < 0 || size_t(currentCheckpoint) >= checkpoints.size()) return;
    tb::GameObject& next = *checkpoints[size_t(currentCheckpoint)];
    next.setActive(true);
    // A step taken before the signals are found is not lost, because takeSignals reads the index
    // as it stands when it resumes.
    if (fLight) fLight->tTarget = &next.transform();
}

void registerCheckpointManager(tb::Registry& r) {
    r.add<CheckpointManager>()
        .field("currentCheckpoint", &CheckpointManager::currentCheckpoint)
        .field("checkpoints", &CheckpointManager::checkpoints)
        .field("fLight", &CheckpointManager::fLight)
        .op("NextCheckpoint", &CheckpointManager::NextCheckpoint);
}

}  // namespace game
