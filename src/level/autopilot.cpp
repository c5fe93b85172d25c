#include "level/autopilot.h"

#include <algorithm>
#include <cmath>

#include "career/LevelLoader.h"
#include "driving/InputSystem.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/trailer.h"

namespace game {

namespace {

using tb::Vec2;

constexpr float kStopDeceleration = 0.9f;  // m/s², how hard it plans to slow for a stop
constexpr float kArrived = 0.35f;          // metres short of a stop pose that count as there
constexpr float kAtRest = 0.12f;           // m/s
constexpr double kStuckAfter = 8.0;        // seconds without getting closer to the next pose
constexpr double kHitchPatience = 6.0;     // seconds of creeping back at the king pin

Vec2 flat(tb::Vec3 v) { return {v.x, v.z}; }
float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
float length(Vec2 a) { return std::sqrt(dot(a, a)); }
Vec2 unit(Vec2 a) {
    float l = length(a);
    return l > 1e-6f ? a * (1 / l) : Vec2{0, 1};
}

// The level's bay: the active level's child named "Bay".
tb::GameObject* findBay(tb::Engine& engine) {
    auto* loader = engine.findObjectOfType<LevelLoader>();
    if (!loader) return nullptr;
    for (const auto& level : loader->Levels) {
        tb::GameObject* l = level.get();
        if (!l || !l->activeInHierarchy()) continue;
        for (const auto& child : l->children())
            if (child->name() == "Bay") return child.get();
    }
    return nullptr;
}

tb::GameObject* hitchOf(tb::GameObject& truck) {
    for (const auto& child : truck.children())
        if (child->compareTag("joint")) return child.get();
    return nullptr;
}

bool trailerCoupled(tb::Engine& engine) {
    for (tb::Trailer* t : engine.findObjectsOfType<tb::Trailer>())
        if (t->attached()) return true;
    return false;
}

bool stopsAt(const LevelDrive& drive, size_t i) {
    const DrivePose& p = drive.path[i];
    if (i + 1 >= drive.path.size() || p.hitch || p.wait > 0) return true;
    return drive.path[i + 1].gear != p.gear;
}

}  // namespace

void Autopilot::restart(tb::GameObject* truck) {
    truck_ = truck;
    next_ = 0;
    holding_ = false;
    standingSince_ = -1;
    reversePulse_ = 0;
    legFrom_ = flat(truck->transform().position());
    legTo_ = {};
    bestRemaining_ = 1e9f;
}

Vec2 Autopilot::where(tb::Engine& engine, size_t i) {
    const DrivePose& pose = drive_.path[i];
    if (!pose.fromBay) return pose.at;
    // Read each time: a bay may move while the truck drives (it shows once the trailer is on).
    if (tb::GameObject* bay = findBay(engine))
        return flat(bay->transform().transformPoint({pose.at.x, 0, pose.at.y}));
    problem_ = "pose " + std::to_string(i + 1) + " is from the bay, and the level has no \"Bay\"";
    return pose.at;
}

void Autopilot::beginLeg(tb::Engine& engine, Vec2 from) {
    legFrom_ = from;
    legTo_ = where(engine, next_);
    standingSince_ = -1;
    bestRemaining_ = 1e9f;
    lastProgressAt_ = engine.time().time;
}

void Autopilot::press(tb::Engine& engine, float throttle, bool handBrake, float steer, bool toggleReverse) {
    tb::Input& in = engine.input();
    in.setStrength(tb::Action::Throttle, throttle);
    in.setStrength(tb::Action::Brake, handBrake ? 1.0f : 0.0f);
    in.setStrength(tb::Action::Reverse, toggleReverse ? 1.0f : 0.0f);
    in.setAxis(tb::Axis::Steer, std::clamp(steer, -1.0f, 1.0f));
}

void Autopilot::control(tb::Engine& engine) {
    tb::GameObject* truck = engine.findWithTag("Player");
    auto* controls = engine.findObjectOfType<InputSystem>();
    if (!truck || !controls || !controls->controller) return;  // nothing to drive yet
    if (truck != truck_.get()) restart(truck);
    if (!problem_.empty() || drive_.path.empty()) return;
    if (next_ == 0 && legTo_.x == 0 && legTo_.y == 0) beginLeg(engine, flat(truck->transform().position()));

    const double now = engine.time().time;
    const tb::Transform& body = truck->transform();
    Vec2 forward = unit(flat(body.forward()));
    Vec2 right = unit(flat(body.right()));
    auto* rigid = truck->getComponent<tb::Rigidbody>();
    float speed = rigid ? dot(flat(rigid->velocity()), forward) : 0.0f;  // forward positive
    if (reversePulse_ > 0) --reversePulse_;

    if (holding_) {
        press(engine, 0, true, 0, false);
        return;
    }

    const DrivePose& pose = drive_.path[next_];
    if (pose.fromBay) legTo_ = where(engine, next_);
    const bool reverse = pose.gear == DriveGear::Reverse;
    const float travel = reverse ? -speed : speed;  // along the way it should go
    tb::GameObject* hitch = pose.hitch ? hitchOf(*truck) : nullptr;
    Vec2 at = flat((hitch ? hitch->transform() : body).position());

    Vec2 leg = legTo_ - legFrom_;
    Vec2 along = length(leg) > 0.5f ? unit(leg) : unit(legTo_ - at);
    float remaining = dot(legTo_ - at, along);
    bool stop = stopsAt(drive_, next_);

    if (remaining < bestRemaining_ - 0.25f) {
        bestRemaining_ = remaining;
        lastProgressAt_ = now;
    } else if (now - lastProgressAt_ > kStuckAfter && standingSince_ < 0) {
        problem_ = "stuck before pose " + std::to_string(next_ + 1);
        press(engine, 0, true, 0, false);
        return;
    }

    // In the right gear before anything else: stand, then press Reverse once.
    if (controls->reversing != reverse) {
        bool still = std::fabs(speed) < kAtRest;
        press(engine, 0, !still || reversePulse_ > 0, 0, still && reversePulse_ == 0);
        if (still && reversePulse_ == 0) reversePulse_ = 10;
        return;
    }

    // Pure pursuit: aim at the point a little ahead on the leg, past its end on the same line,
    // so that the truck arrives lined up with the leg.
    float lookahead = std::clamp(2.5f + std::fabs(speed) * 0.8f, 3.0f, 7.0f);
    float u = dot(at - legFrom_, along);
    Vec2 aim = legFrom_ + along * (std::max(u, 0.0f) + lookahead);
    if (!stop && remaining < lookahead && next_ + 1 < drive_.path.size()) {
        // Blend into the next leg so that a corner is cut as a driver cuts it.
        const DrivePose& after = drive_.path[next_ + 1];
        Vec2 nextTo = after.fromBay ? where(engine, next_ + 1) : after.at;
        aim = legTo_ + unit(nextTo - legTo_) * (lookahead - std::max(remaining, 0.0f));
    }
    Vec2 toAim = aim - at;
    float lateral = dot(toAim, right);
    float ahead = dot(toAim, forward) * (reverse ? -1.0f : 1.0f);
    float alpha = std::atan2(lateral, std::max(ahead, 0.1f));
    float steer = std::clamp(alpha * 2.2f, -1.0f, 1.0f);

    float target = pose.speed;
    if (stop)
        target =
            std::min(target, std::sqrt(2 * kStopDeceleration * std::max(remaining - kArrived, 0.0f)) + 0.25f);
    target *= 1.0f - 0.45f * std::fabs(steer);
    target = std::max(target, 0.5f);

    bool arrived = stop ? remaining < kArrived : remaining < 0.5f;
    if (!arrived) {
        float throttle = travel < target - 0.15f ? 1.0f : 0.0f;
        bool brake = travel > target + 0.6f;
        press(engine, throttle, brake, steer, false);
        return;
    }
    if (!stop) {
        ++next_;
        beginLeg(engine, legTo_);
        press(engine, 1, false, steer, false);
        return;
    }

    // At a stop pose: come to rest, then do what the pose asks.
    press(engine, 0, true, steer * 0.5f, false);
    if (std::fabs(speed) >= kAtRest) return;
    if (standingSince_ < 0) standingSince_ = now;
    double standing = now - standingSince_;
    if (pose.hitch && !trailerCoupled(engine)) {
        // Short of the pin: creep back a little, gently.
        if (standing > kHitchPatience) {
            problem_ = "the trailer did not couple at pose " + std::to_string(next_ + 1);
            return;
        }
        press(engine, std::fmod(standing, 0.6) < 0.15 ? 1.0f : 0.0f, false, steer, false);
        return;
    }
    if (standing < pose.wait + 0.2) return;
    if (next_ + 1 >= drive_.path.size()) {
        holding_ = true;
        return;
    }
    ++next_;
    beginLeg(engine, legTo_);
}

}  // namespace game
