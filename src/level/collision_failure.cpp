#include "level/ParkingManager.h"
#include "level/counters.h"
#include "level/truck.h"
#include "platform/core/engine.h"
#include "state/keys.h"

namespace game {

void collisionFailure(ParkingManager& manager) {
    // After a cargo delivery the truck still drives among the obstacles; the level is over all
    // the same.
    if (manager.finishShown_) return;
    manager.FailedMenu->setActive(true);
    manager.Controller->setActive(false);
    freezeTruck(manager.engine());
    addToKey(manager.prefs(), state::kTotalFailed, 1);
    // The component goes at the end of the frame. Its finish check and clock must not get a
    // last word in between (a finish paid on the frame of the failure); the rest of this frame's
    // tick still shows the fourth collision indicator.
    manager.stopAllSequences();
    manager.removed_ = true;
    // Extra time in the rest of this frame (a reward, the debug button) must find no referee,
    // as it will from the next frame on, rather than close the failure panel just shown.
    if (ParkingManager::instance.get() == &manager) ParkingManager::instance.reset();
    manager.engine().destroy(manager);
}

}  // namespace game
