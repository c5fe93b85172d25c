#pragma once
// A rigid body: the object (and the colliders on it and on its children, down to the next body)
// moves as one under Bullet. Public fields behave like an engine's inspector values: writing one
// at any time takes effect before the next physics step; the setters apply at once.
#include "platform/core/component.h"
#include "platform/physics/pose.h"

namespace tb {

class PhysicsWorld;
class Registry;
namespace physics {
struct BodyEntry;
}

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public Component {
public:
    float mass = 1.0f;          // kg
    float drag = 0.0f;          // linear: v *= 1 - drag·dt per step
    float angularDrag = 0.05f;  // the same for the spin
    Vec3 centerOfMass{};        // in the object's own axes, from its origin
    bool useGravity = true;
    bool isKinematic = false;  // moved only by its Transform; pushes others, is pushed by nothing

    // Velocity of the centre of mass, m/s, world axes. Setting it wakes the body.
    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    // Spin, radians per second, world axes.
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 w);
    // Velocity of a world point moving with the body.
    Vec3 getPointVelocity(Vec3 worldPoint) const;
    Vec3 worldCenterOfMass() const;

    // Apply now instead of before the next step.
    void setKinematic(bool kinematic);
    void setMass(float kg);
    void setDrag(float d);
    void setAngularDrag(float d);
    void setCenterOfMass(Vec3 local);

    // Forces act during the next step; impulses and velocity changes at once.
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(Vec3 localForce, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

    // Moves the body (and every body coupled to it by joints, by the same rigid motion) to a new
    // pose, with all their velocities zeroed and wheel suspensions reset.
    void teleport(Vec3 position, Quat rotation);

    bool isSleeping() const;
    void wakeUp();

    // The object's pose after the last two physics steps, for a renderer that draws between them
    // (see PhysicsWorld::interpolationAlpha).
    Pose previousPose() const;
    Pose currentPose() const;
    Pose interpolatedPose(float alpha) const { return Pose::lerp(previousPose(), currentPose(), alpha); }

    // True while the body takes part in the simulation (active object, enabled component).
    bool inWorld() const { return entry_ != nullptr; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // Physics internals.
    physics::BodyEntry* entry_ = nullptr;
    Vec3 pendingVelocity_{}, pendingAngularVelocity_{};

private:
    PhysicsWorld* world_ = nullptr;
};

void registerRigidbody(Registry& registry);

}  // namespace tb
