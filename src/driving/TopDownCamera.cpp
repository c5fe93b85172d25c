/*
 * Keeps a camera above the truck, looking straight down, with an eased position and yaw. start
 * reads the saved turning choice and launches a sequence that looks for the truck after the first
 * frame. lateUpdate refreshes the button even without a target; the first pass that has one snaps
 * into place, and later passes ease from there.
 */
#include "driving/TopDownCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/builtin/render_components.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/scenes/registry.h"
#include "state/keys.h"

namespace game {

namespace {
constexpr float kZoomMetres = 30.0f;  // of height per zoom unit (a wheel notch is a quarter)
// The share of the remaining gap to close this frame. The exponential makes two half steps equal
// one whole step, so the motion does not depend on frame rate; rate 6 over 0.02 s closes about
// 11%.
float ease(float rate, float dt) { return 1.0f - std::exp(-rate * dt); }
}  // namespace

void TopDownCamera::start() {
    turnWithTruck = state::isOn(state::get(prefs(), state::kTopViewTurns));
    startSequence(findTruck());
}

tb::Sequence TopDownCamera::findTruck() {
    co_await tb::EndOfFrame();
    // A target that is already set is kept.
    if (!target)
        if (tb::GameObject* player = engine().findWithTag("Player")) target = &player->transform();
}

void TopDownCamera::ToggleTurn() {
    turnWithTruck = !turnWithTruck;
    state::set(prefs(), state::kTopViewTurns, turnWithTruck ? state::kFlagOn : 0);
}

void TopDownCamera::lateUpdate() {
    if (turnButton) {
        auto* cam = getComponent<tb::Camera>();
        turnButton->gameObject().setActive(cam && cam->enabled());
        turnButton->label = turnWithTruck ? "Turns with truck" : "North up";
    }
    if (!target) return;
    float dt = float(time().deltaTime);
    bool snap = !placed_;
    placed_ = true;
    // Positive zoom lowers the camera: a quarter unit takes it from 28 to 20.5 metres.
    height = std::clamp(height - input().axis(tb::Axis::Zoom) * kZoomMetres, minHeight, maxHeight);

    tb::Vec3 f = target->forward();
    // Taken from the forward vector's ground part, 0 along +z and 90 along +x.
    float truckYaw = std::atan2(f.x, f.z) * tb::kRad2Deg;
    float wantedYaw = turnWithTruck ? truckYaw : 0;
    yaw_ = snap ? wantedYaw : tb::lerpAngle(yaw_, wantedYaw, ease(turnDamping, dt));

    tb::Transform& cam = transform();
    tb::Vec3 wanted = target->position() + tb::Vec3::up() * height;
    cam.setPosition(snap ? wanted : tb::lerp(cam.position(), wanted, ease(followDamping, dt)));
    cam.setRotation(tb::Quat::euler(90, yaw_, 0));
}

void registerTopDownCamera(tb::Registry& r) {
    using C = TopDownCamera;
    r.add<C>()
        .field("target", &C::target)
        .field("height", &C::height)
        .field("minHeight", &C::minHeight)
        .field("maxHeight", &C::maxHeight)
        .field("followDamping", &C::followDamping)
        .field("turnDamping", &C::turnDamping)
        .field("turnWithTruck", &C::turnWithTruck)
        .field("turnButton", &C::turnButton)
        .op("ToggleTurn", &C::ToggleTurn);
}

}  // namespace game
