#pragma once
// A wheel on Bullet's raycast vehicle of the nearest Rigidbody above it. The wheel hangs from
// `center` (in its object's axes: the wheel's centre with the suspension fully compressed) down by
// up to `suspensionDistance`. Torques and the steering angle are read before every physics step.
//
// Motor and brake act together, as a game engine's wheel does: the motor pushes the wheel along
// its heading with motorTorque / radius, and the brake resists the wheel's rolling with up to
// brakeTorque / radius, holding it still when that is enough — whether or not the motor pushes.
#include "platform/core/component.h"

namespace tb {

class PhysicsWorld;
class Registry;
class Rigidbody;
namespace physics {
struct WheelEntry;
}

struct WheelHit {
    Vec3 point{};
    Vec3 normal{};
    float force = 0;        // suspension force, N
    float forwardSlip = 0;  // 0 rolling, 1 the tyre at its grip limit
    float sidewaysSlip = 0;
};

class WheelCollider : public Component {
public:
    float mass = 20.0f;               // kg; kept for templates, the raycast wheel has no mass of its own
    float radius = 0.5f;              // m
    float suspensionDistance = 0.3f;  // m of travel
    float spring = 35000.0f;          // N/m
    float damper = 4500.0f;           // N·s/m
    Vec3 center{};
    float forwardFriction = 1.5f;  // tyre grip: largest tyre force / load
    float rollInfluence = 0.1f;    // 0 no body roll from cornering, 1 all of it
    float maxSuspensionForce = 0;  // N; 0 means unlimited

    // Inputs, written by the driving model at any time.
    float motorTorque = 0;  // N·m, positive forward
    float brakeTorque = 0;  // N·m, ≥ 0
    float steerAngle = 0;   // degrees, positive to the right

    // Outputs of the last step.
    bool isGrounded() const;
    float rpm() const;
    bool GetGroundHit(WheelHit& hit) const;
    // The visible wheel's world position (the wheel's centre on its suspension) and rotation
    // (the body's, steered, spinning about the axle).
    void GetWorldPose(Vec3& position, Quat& rotation) const;

    Rigidbody* attachedRigidbody() const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // Physics internals.
    physics::WheelEntry* entry_ = nullptr;

private:
    PhysicsWorld* world_ = nullptr;
};

void registerWheelCollider(Registry& registry);

}  // namespace tb
