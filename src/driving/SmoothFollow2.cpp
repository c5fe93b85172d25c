/*
 * Eases a camera to a point fixed in the truck's own frame, then turns it to face the truck. start
 * looks up the "Player" object once, and without one lateUpdate does nothing.
 */
#include "driving/SmoothFollow2.h"

#include "platform/core/engine.h"
#include "platform/scenes/registry.h"

namespace game {

void SmoothFollow2::start() {
    tb::GameObject* player = engine().findWithTag("Player");
    target = player ? &player->transform() : nullptr;
}

void SmoothFollow2::lateUpdate() {
    if (!target) return;
    float dt = float(time().deltaTime);
    // The point is local to the truck, so it tilts and turns with it.
    tb::Vec3 wanted = target->transformPoint({0, height, followBehind ? -distance : distance});
    tb::Transform& cam = transform();
    // Clamped so that a long frame lands on the point instead of overshooting: damping 5 over 0.3
    // s would give 1.5.
    cam.setPosition(tb::lerp(cam.position(), wanted, tb::clamp01(dt * damping)));
    tb::Vec3 toTarget = target->position() - cam.position();
    // Within 0.1 mm of the target there is no usable direction to look along, so the old rotation
    // stays.
    if (toTarget.sqrLength() < 1e-8f) return;
    tb::Quat look = tb::Quat::lookRotation(toTarget, target->up());
    cam.setRotation(smoothRotation ? tb::Quat::slerp(cam.rotation(), look, dt * rotationDamping) : look);
}

void registerSmoothFollow2(tb::Registry& r) {
    using F = SmoothFollow2;
    r.add<F>()
        .field("target", &F::target)
        .field("distance", &F::distance)
        .field("height", &F::height)
        .field("damping", &F::damping)
        .field("smoothRotation", &F::smoothRotation)
        .field("followBehind", &F::followBehind)
        .field("rotationDamping", &F::rotationDamping)
        .field("offset", &F::offset);
}

}  // namespace game
