/*
 * Keeps a camera behind and above its target, looking at a point over the target's origin. Each
 * late update reads the camera's own heading and height back from its transform, eases them
 * towards the target's and rebuilds the position, so the transform carries the state between
 * frames. The distance is not eased.
 */
#include "platform/vehicle/chase_camera.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/scenes/registry.h"
#include "platform/vehicle/vehicle_controller.h"

namespace tb {

void ChaseCamera::lateUpdate() {
    // Until a vehicle is found the camera stays where it is and searches again at the next late
    // update.
    if (!target) {
        VehicleController* v = engine().findObjectOfType<VehicleController>();
        if (!v) return;
        target = &v->transform();
    }
    Transform& t = *target;
    Transform& self = transform();
    float dt = float(time().deltaTime);
    Vec3 lookAt = t.position() + Vec3::up() * lookAtHeight;
    float wantedHeading = t.eulerAngles().y;
    float wantedHeight = t.position().y + height;
    float heading = self.eulerAngles().y;
    float y = self.position().y;
    if (!placed_) {
        // The first frame puts the camera in place; from then on it follows smoothly.
        heading = wantedHeading;
        y = wantedHeight;
        placed_ = true;
    } else {
        // With a damping of 3 and a 1/60 s frame this closes 0.05 of the remaining angle.
        heading = lerpAngle(heading, wantedHeading, rotationDamping * dt);
        y = lerp(y, wantedHeight, heightDamping * dt);
    }
    // This offset points ahead along the eased heading; subtracting it puts the camera behind.
    Vec3 back = Quat::angleAxis(heading, Vec3::up()) * Vec3::forward() * distance;
    Vec3 p = t.position() - back;
    p.y = y;
    self.setPosition(p);
    self.lookAt(lookAt);
}

void registerChaseCamera(Registry& r) {
    r.add<ChaseCamera>()
        .field("target", &ChaseCamera::target)
        .field("distance", &ChaseCamera::distance)
        .field("height", &ChaseCamera::height)
        .field("heightDamping", &ChaseCamera::heightDamping)
        .field("rotationDamping", &ChaseCamera::rotationDamping)
        .field("lookAtHeight", &ChaseCamera::lookAtHeight)
        .op("SetDistance", &ChaseCamera::SetDistance)
        .op("SetHeight", &ChaseCamera::SetHeight);
}

}  // namespace tb
