/*
 * Records the truck's pose at every fixed step into a ring that overwrites its oldest entry. A hit
 * copies the last seconds out of the ring and offers the watch buttons; Watch then plays that copy
 * in a loop with a model while a camera circles the hit point, and Close puts the hidden panels
 * back. Recording goes on regardless, since playback reads only the copy.
 */
#include "level/HitReplay.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/scenes/registry.h"

namespace game {

void HitReplay::awake() {
    // Room for the replay's seconds at the fixed step, and a little over for a step that lags.
    double step = std::max(1e-3, time().fixedDeltaTime);
    // The lower bounds avoid a division by zero and an empty ring, which the modulo in fixedUpdate
    // could not take. For 4 s at a 0.02 s step this gives 200 + 8 slots.
    size_t size = size_t(std::ceil(std::max(0.5f, seconds) / step)) + 8;
    ring_.assign(size, {});
    snapshot_.reserve(size);
    hidden_.reserve(panels.size());
}

void HitReplay::start() {
    for (auto* o : {model.get(), camera.get(), marker.get(), panel.get()})
        if (o) o->setActive(false);
    for (auto& b : watchButtons)
        if (b) b->setActive(false);
}

void HitReplay::fixedUpdate() {
    // The level's loader may put the truck in after the scene starts, or swap it.
    if (!truck_) truck_ = engine().findWithTag("Player");
    if (!truck_) return;
    const tb::Transform& at = truck_->transform();
    ring_[next_] = {time().time, at.position(), at.rotation()};
    next_ = (next_ + 1) % ring_.size();
    count_ = std::min(count_ + 1, ring_.size());
}

void HitReplay::hit(tb::Vec3 point, float speed) {
    // The copy is being played, so it must not be replaced now.
    if (watching_) return;
    snapshot_.clear();
    double from = time().time - seconds;
    for (size_t k = 0; k < count_; ++k) {
        // Walks from oldest to newest. In a full ring of 10 with next_ at 3, k = 0 gives slot 3,
        // the one due to be overwritten; with only 3 poses stored it gives slot 0. Adding the size
        // first keeps the unsigned subtraction from wrapping.
        const tb::Recording::Pose& p = ring_[(next_ + ring_.size() - count_ + k) % ring_.size()];
        // The small margin keeps a pose exactly at the limit from being lost to rounding.
        if (p.time >= from - 1e-9) snapshot_.push_back(p);
    }
    if (snapshot_.empty()) return;
    point_ = point;
    speed_ = speed;
    for (auto& b : watchButtons)
        if (b) b->setActive(true);
}

void HitReplay::Watch() {
    if (watching_ || snapshot_.empty()) return;
    watching_ = true;
    hidden_.clear();
    for (auto& p : panels)
        if (p && p->activeSelf()) {
            // Only panels open now are remembered, so Close does not open one that was already
            // shut.
            hidden_.push_back(p);
            p->setActive(false);
        }
    for (auto* o : {model.get(), camera.get(), marker.get(), panel.get()})
        if (o) o->setActive(true);
    if (marker) marker->transform().setPosition(point_);
    // The factor 3.6 turns metres per second into km/h: 5 becomes 18.
    if (speedText) speedText->text = "Hit at " + std::to_string(int(std::lround(speed_ * 3.6f))) + " km/h";
    playedFor_ = 0;
    angle_ = 0;
    show(0);
}

void HitReplay::Close() {
    if (!watching_) return;
    watching_ = false;
    for (auto* o : {model.get(), camera.get(), marker.get(), panel.get()})
        if (o) o->setActive(false);
    for (auto& p : hidden_)
        if (p) p->setActive(true);
    hidden_.clear();
}

void HitReplay::update() {
    if (!watching_) return;
    // The level stands paused behind the replay: its clock is the real one.
    double dt = time().unscaledDeltaTime;
    playedFor_ += dt;
    angle_ += orbitSpeed * dt;
    show(playedFor_);
}

void HitReplay::show(double at) {
    // For 4 s of poses the loop is 4.5 s long: play time 4.2 shows the pose at 4 s, and 4.6 the
    // one at 0.1 s. A single pose has length 0 and stands still.
    double first = snapshot_.front().time, length = snapshot_.back().time - first;
    // The hit's last pose holds for half a second before the loop starts again.
    double t = first + (length > 0 ? std::min(std::fmod(at, length + 0.5), length) : 0);
    size_t i = 0;
    while (i + 1 < snapshot_.size() && snapshot_[i + 1].time <= t) ++i;
    const tb::Recording::Pose& a = snapshot_[i];
    const tb::Recording::Pose& b = snapshot_[std::min(i + 1, snapshot_.size() - 1)];
    // Poses with equal times give 0 instead of dividing by zero.
    float k = b.time > a.time ? float(std::clamp((t - a.time) / (b.time - a.time), 0.0, 1.0)) : 0.0f;
    if (model) {
        model->transform().setPosition(tb::lerp(a.position, b.position, k));
        model->transform().setRotation(tb::Quat::slerp(a.rotation, b.rotation, k));
    }
    if (camera) {
        // Angle 0 puts the camera on the negative z side of the hit; the angle is in radians.
        tb::Vec3 eye = point_ + tb::Vec3{float(std::sin(angle_)) * orbitRadius, orbitHeight,
                                         -float(std::cos(angle_)) * orbitRadius};
        camera->transform().setPosition(eye);
        camera->transform().setRotation(tb::Quat::lookRotation(point_ - eye));
    }
}

void registerHitReplay(tb::Registry& r) {
    r.add<HitReplay>()
        .field("model", &HitReplay::model)
        .field("camera", &HitReplay::camera)
        .field("marker", &HitReplay::marker)
        .field("panel", &HitReplay::panel)
        .field("speedText", &HitReplay::speedText)
        .field("watchButtons", &HitReplay::watchButtons)
        .field("panels", &HitReplay::panels)
        .field("seconds", &HitReplay::seconds)
        .field("orbitRadius", &HitReplay::orbitRadius)
        .field("orbitHeight", &HitReplay::orbitHeight)
        .field("orbitSpeed", &HitReplay::orbitSpeed)
        .op("Watch", &HitReplay::Watch)
        .op("Close", &HitReplay::Close);
}

}  // namespace game
