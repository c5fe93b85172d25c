/*
 * Switches to a chosen camera when the "Player" enters a trigger volume and back to camera 0 when
 * it leaves, locking camera changes in between. The checkpoints are hidden at start and stay shown
 * once the first visit has revealed them.
 */
#include "driving/TrailerCamera.h"

#include "platform/core/engine.h"
#include "platform/scenes/registry.h"

namespace game {

void TrailerCamera::start() {
    checkPoints->setActive(false);
    manager = engine().findObjectOfType<CameraManager>();
}

void TrailerCamera::onTriggerEnter(tb::Component& other) {
    if (!other.compareTag("Player")) return;
    manager->ActivateCam(cameraIndex);
    manager->canChangeCamera = false;
    checkPoints->setActive(true);
    // Gone after the first visit; driving in again must not trip over it.
    if (helpArrow) engine().destroy(*helpArrow);
}

void TrailerCamera::onTriggerExit(tb::Component& other) {
    if (!other.compareTag("Player")) return;
    // Leaving selects camera 0, whichever view was active before entering.
    manager->ActivateCam(0);
    manager->canChangeCamera = true;
}

void registerTrailerCamera(tb::Registry& r) {
    r.add<TrailerCamera>()
        .field("manager", &TrailerCamera::manager)
        .field("cameraIndex", &TrailerCamera::cameraIndex)
        .field("helpArrow", &TrailerCamera::helpArrow)
        .field("checkPoints", &TrailerCamera::checkPoints);
}

}  // namespace game
