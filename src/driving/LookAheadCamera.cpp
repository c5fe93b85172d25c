#include "driving/LookAheadCamera.h"

#include <algorithm>
#include <cmath>

#include "driving/InputSystem.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/scenes/registry.h"
#include "platform/vehicle/trailer.h"

namespace game {

namespace {
constexpr float kTravelSpeed = 0.4f;  // m/s along the heading that counts as travelling that way
constexpr float kLookHeight = 1.2f;
constexpr float kReversingLean = 0.4f;
constexpr float kZoomMetres = 8.0f;           // per zoom unit (a wheel notch is a quarter)
constexpr float kFrameTrailerWithin = 30.0f;  // the scene's trailer stands beside every layout

// The share of the way to go in `dt` for a rate: frame-rate independent easing.
float ease(float rate, float dt) { return 1.0f - std::exp(-rate * dt); }
}  // namespace

void LookAheadCamera::start() { startSequence(findTruck()); }

tb::Sequence LookAheadCamera::findTruck() {
    // The level creates its truck in its own start: look once that has run.
    co_await tb::EndOfFrame();
    if (!target)
        if (tb::GameObject* player = engine().findWithTag("Player")) target = &player->transform();
    if (target) body_ = target->gameObject().getComponent<tb::Rigidbody>();
}

void LookAheadCamera::lateUpdate() {
    if (!target) return;
    follow(float(time().deltaTime), !placed_);
    placed_ = true;
}

void LookAheadCamera::follow(float dt, bool snap) {
    const tb::Transform& truck = *target;
    tb::Vec3 forward = truck.forward();
    forward.y = 0;
    forward = forward.sqrLength() > 1e-6f ? forward.normalized() : tb::Vec3::forward();
    float truckHeading = std::atan2(forward.x, forward.z) * tb::kRad2Deg;

    // Which way the truck goes: the gear chosen, then the way it actually moves.
    float along = body_ ? tb::dot(body_->velocity(), forward) : 0;
    auto* input = engine().findObjectOfType<InputSystem>();
    float leanTarget = lean_;
    if (along > kTravelSpeed)
        leanTarget = 1;
    else if (along < -kTravelSpeed || (input && input->reversing))
        leanTarget = -1;
    else if (input && !input->reversing && along >= 0)
        leanTarget = 1;
    lean_ = snap ? leanTarget : tb::lerp(lean_, leanTarget, ease(2.0f, dt));

    // The player looks round with the look actions, and lets the view swing back.
    const tb::Input& in = this->input();
    float lookX = in.axis(tb::Axis::LookX), lookY = in.axis(tb::Axis::LookY);
    if (lookX != 0 || lookY != 0) {
        orbitYaw_ += lookX * orbitSpeed;
        orbitYaw_ = std::remainder(orbitYaw_, 360.0f);
        orbitPitch_ = std::clamp(orbitPitch_ + lookY * orbitSpeed * 0.5f, -25.0f, 35.0f);
        sinceLook_ = 0;
    } else {
        sinceLook_ += dt;
        if (sinceLook_ > recentreDelay) {
            orbitYaw_ = tb::moveTowards(orbitYaw_, 0, recentreSpeed * dt);
            orbitPitch_ = tb::moveTowards(orbitPitch_, 0, recentreSpeed * 0.5f * dt);
        }
    }
    distance = std::clamp(distance - in.axis(tb::Axis::Zoom) * kZoomMetres, minDistance, maxDistance);

    // With a trailer coupled the view centres between the two and stands further off.
    tb::Vec3 pivot = truck.position();
    float dist = distance, high = height;
    // A trailer still waiting to be hooked counts too while the truck is near it, so that the
    // player sees what to back under.
    auto* trailer = engine().findObjectOfType<tb::Trailer>();
    if (trailer &&
        (trailer->attached() || tb::distance(trailer->transform().position(), pivot) < kFrameTrailerWithin)) {
        pivot = (pivot + trailer->transform().position()) * 0.5f;
        dist += trailerDistance;
        high += trailerHeight;
    }
    high += reversingRise * (1 - lean_) * 0.5f;

    heading_ = snap ? truckHeading : tb::lerpAngle(heading_, truckHeading, ease(headingDamping, dt));
    float yaw = (heading_ + orbitYaw_) * tb::kDeg2Rad;
    float pitchLift = std::tan(orbitPitch_ * tb::kDeg2Rad) * dist;
    tb::Vec3 back{std::sin(yaw), 0, std::cos(yaw)};
    tb::Vec3 wanted = pivot - back * dist + tb::Vec3::up() * std::max(1.5f, high + pitchLift);
    // Behind the tail the view leans less far: the camera already stands on that side.
    float leanAhead = lean_ > 0 ? lean_ : lean_ * kReversingLean;
    tb::Vec3 look = pivot + forward * (lookAhead * leanAhead) + tb::Vec3::up() * kLookHeight;

    tb::Transform& cam = transform();
    cam.setPosition(snap ? wanted : tb::lerp(cam.position(), wanted, ease(followDamping, dt)));
    cam.lookAt(look);
}

void registerLookAheadCamera(tb::Registry& r) {
    using C = LookAheadCamera;
    r.add<C>()
        .field("target", &C::target)
        .field("distance", &C::distance)
        .field("height", &C::height)
        .field("lookAhead", &C::lookAhead)
        .field("reversingRise", &C::reversingRise)
        .field("trailerDistance", &C::trailerDistance)
        .field("trailerHeight", &C::trailerHeight)
        .field("followDamping", &C::followDamping)
        .field("headingDamping", &C::headingDamping)
        .field("orbitSpeed", &C::orbitSpeed)
        .field("recentreDelay", &C::recentreDelay)
        .field("recentreSpeed", &C::recentreSpeed)
        .field("minDistance", &C::minDistance)
        .field("maxDistance", &C::maxDistance);
}

}  // namespace game
