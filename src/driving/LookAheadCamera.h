#pragma once
// The level's default camera: high and well back, so that the truck never hides what it drives
// towards. The view leans the way the truck travels (ahead of the nose when driving, behind the
// tail and from higher up when reversing); with a trailer coupled it pulls back to keep truck
// and trailer in the picture. The look actions orbit it round the truck; a second after they
// let go it swings back behind. The zoom action moves it in and out.
#include "platform/core/component.h"

namespace tb {
class Registry;
class Rigidbody;
class Trailer;
}  // namespace tb

namespace game {

class LookAheadCamera : public tb::Component {
public:
    tb::Ref<tb::Transform> target;  // the truck, found at start (tagged "Player")
    float distance = 14.0f;         // behind the truck
    float height = 8.5f;
    float lookAhead = 8.0f;         // how far past the truck, along its travel, the view centres
    float reversingRise = 2.0f;     // extra height while reversing, to see down behind the tail
    float trailerDistance = 11.0f;  // extra distance and height with a trailer coupled
    float trailerHeight = 5.0f;
    float followDamping = 5.0f;
    float headingDamping = 2.5f;
    float orbitSpeed = 150.0f;     // degrees for a full look unit
    float recentreDelay = 1.0f;    // seconds after the look actions let go
    float recentreSpeed = 120.0f;  // degrees per second
    float minDistance = 7.0f, maxDistance = 30.0f;

    void start() override;
    void lateUpdate() override;

    // -1 reversing .. 1 driving: where the view currently leans.
    float lean() const { return lean_; }
    float orbitYaw() const { return orbitYaw_; }

private:
    tb::Sequence findTruck();
    void follow(float dt, bool snap);

    tb::Ref<tb::Rigidbody> body_;
    float lean_ = 1, heading_ = 0, orbitYaw_ = 0, orbitPitch_ = 0, sinceLook_ = 0;
    bool placed_ = false;
};

void registerLookAheadCamera(tb::Registry& registry);

}  // namespace game
