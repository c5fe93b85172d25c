#pragma once
// "Watch that hit again": the truck's last poses kept in a ring allocated once, and at each
// counted hit the last six seconds before it, with where it struck and how fast. Watching
// plays them on a display-only truck (`model`: a drawing with no collider or body) from a
// camera circling the contact point, in unscaled time since the level is usually paused,
// looping until Close puts the camera and the panels back. The real truck is never touched.
#include <string>
#include <vector>

#include "platform/builtin/widgets.h"
#include "platform/core/component.h"
#include "platform/core/recording.h"

namespace tb {
class Registry;
}

namespace game {

class HitReplay : public tb::Component {
public:
    tb::Ref<tb::GameObject> model;   // the display truck, shown while watching
    tb::Ref<tb::GameObject> camera;  // a camera deeper than the level's, active while watching
    tb::Ref<tb::GameObject> marker;  // stands at the contact point while watching
    tb::Ref<tb::GameObject> panel;   // the overlay with the speed and Close
    tb::Ref<tb::Text> speedText;     // "Hit at 12 km/h"
    std::vector<tb::Ref<tb::GameObject>> watchButtons;  // shown once there is a hit to watch
    std::vector<tb::Ref<tb::GameObject>> panels;        // hidden while watching, when they were up
    float seconds = 6.0f;
    float orbitRadius = 14.0f;
    float orbitHeight = 7.0f;
    float orbitSpeed = 0.35f;  // radians per second

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void update() override;

    // A counted hit at `point`, the truck striking at `speed` metres per second.
    void hit(tb::Vec3 point, float speed);
    void Watch();
    void Close();

    bool watching() const { return watching_; }
    const std::vector<tb::Recording::Pose>& snapshot() const { return snapshot_; }
    tb::Vec3 contactPoint() const { return point_; }
    float impactSpeed() const { return speed_; }

private:
    void show(double at);

    tb::Ref<tb::GameObject> truck_;
    std::vector<tb::Recording::Pose> ring_;  // sized once; `next_` is where the next pose goes
    size_t next_ = 0, count_ = 0;
    std::vector<tb::Recording::Pose> snapshot_;  // reserved to the ring's size
    tb::Vec3 point_{};
    float speed_ = 0;
    bool watching_ = false;
    double playedFor_ = 0, angle_ = 0;
    std::vector<tb::Ref<tb::GameObject>> hidden_;
};

void registerHitReplay(tb::Registry& registry);

}  // namespace game
