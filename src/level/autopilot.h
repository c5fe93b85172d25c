#pragma once
// The autopilot: drives a level along its drive (game/common/drive.h) the way a player would,
// through the actions a controller gives — Throttle, Brake (the hand brake), Reverse and the
// Steer axis — written into the engine's input before each frame, as a device writes them. It
// never moves the truck itself nor touches the level's sensors: it reads where the truck is and
// how fast it goes, and steers by pure pursuit towards a point a little ahead on the path, with
// speed kept by throttle and hand brake, slowing to stop at a gear change, at the king pin and in
// the bay, where it holds still for the parked countdown.
//
// It follows the truck across the scene's reloads (the chase camera reloads the level once on
// entry, a retry reloads it): a new truck starts the drive again from its first pose.
#include <string>

#include "game/common/drive.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace tb {
class Engine;
class GameObject;
}  // namespace tb

namespace game {

class Autopilot {
public:
    explicit Autopilot(LevelDrive drive) : drive_(std::move(drive)) {}

    // Before a frame: what to press for it. Call after the input's beginFrame.
    void control(tb::Engine& engine);

    // Holding still at the last pose (parked, waiting for the level to finish).
    bool holding() const { return holding_; }
    // The pose being driven to, from 0; equal to the path's size once at the end.
    size_t poseIndex() const { return next_; }
    // Why it gave up, empty while it drives (stuck, no truck).
    const std::string& problem() const { return problem_; }

private:
    void restart(tb::GameObject* truck);
    void beginLeg(tb::Engine& engine, tb::Vec2 from);
    tb::Vec2 where(tb::Engine& engine, size_t pose);
    void press(tb::Engine& engine, float throttle, bool handBrake, float steer, bool toggleReverse);

    LevelDrive drive_;
    tb::Ref<tb::GameObject> truck_;
    size_t next_ = 0;
    tb::Vec2 legFrom_{}, legTo_{};
    double standingSince_ = -1;  // game time the truck came to rest at a stop pose
    double lastProgressAt_ = 0;
    float bestRemaining_ = 1e9f;
    int reversePulse_ = 0;  // frames left before another Reverse press may be made
    bool holding_ = false;
    std::string problem_;
};

}  // namespace game
