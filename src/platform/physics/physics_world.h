#pragma once
// The engine's physics service: one Bullet world per engine (so two engines can run side by
// side), created on first use by `engine.service<PhysicsWorld>()`.
//
// Each fixed step (the engine runs the 50 Hz accumulator with the time scale; time scale 0 runs
// no step):
//   1. bodies, colliders, wheels and joints that changed since the last step are (re)built;
//      field changes (mass, drag, kinematic, sizes, wheel settings) are applied;
//   2. kinematic bodies take their Transform's pose, and so does any body whose Transform was
//      moved by game code since physics last wrote it (a teleport that keeps its velocity);
//   3. wheel inputs are applied and Bullet runs one step of exactly dt;
//   4. dynamic bodies write their poses back to their Transforms;
//   5. reports are delivered, each group sorted by stable collider ids so that identical runs
//      report identically: trigger enters, trigger stays (every step while overlapping, the
//      entering step included), trigger exits, then collision enters (once per new touching
//      pair of bodies, with the largest relative speed at impact).
// Reports go to every component of the objects involved — the collider's own object and, when
// different, its body's object — enabled or not, as long as the object is active. A collider
// that is disabled or destroyed while inside a trigger sends its exits at that moment.
#include <cstdint>
#include <memory>

#include "platform/core/engine.h"
#include "platform/physics/pose.h"

namespace tb {

class Rigidbody;
class Collider;
class WheelCollider;
class Joint;

struct RaycastHit {
    Vec3 point{};
    Vec3 normal{};
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
};

class PhysicsWorld : public EngineService {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    void fixedStep(double dt) override;
    void render() override;
    void sceneUnloading(Scene& scene) override;

    Vec3 gravity() const;
    void setGravity(Vec3 g);

    // How far the frame has got past the last step, 0..1: draw bodies at
    // Pose::lerp(previousPose(), currentPose(), interpolationAlpha()).
    float interpolationAlpha() const;
    // The interpolated pose of an object that carries a Rigidbody; false for any other object.
    bool renderPose(const GameObject& object, Pose& out) const;

    // The nearest solid collider along a ray (triggers too when asked).
    bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, bool hitTriggers = false);

    long long stepCount() const;
    int bodyCount() const;
    int colliderCount() const;

    // Registration, called by the components themselves.
    void addBody(Rigidbody& body);
    void removeBody(Rigidbody& body);
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void addWheel(WheelCollider& wheel);
    void removeWheel(WheelCollider& wheel);
    void addJoint(Joint& joint);
    void removeJoint(Joint& joint);
    // Makes pending changes take effect now (a body just enabled gets its Bullet body).
    void sync();

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace tb
