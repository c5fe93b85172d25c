#pragma once
// Small helpers shared by the world's building and stepping code.
#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics/world_impl.h"

namespace tb::physics {

constexpr int kAllGroups = kBodyGroup | kStaticGroup | kStaticTriggerGroup | kBodyTriggerGroup;
constexpr int kMovingGroups = kBodyGroup | kBodyTriggerGroup;

inline btTransform objectWorld(const GameObject& o) {
    return btTransform(bt(o.transform().rotation()), bt(o.transform().position()));
}
inline btTransform colliderFrame(const Collider& c) {
    const Transform& t = c.transform();
    return btTransform(bt(t.rotation()), bt(t.transformPoint(c.center)));
}

// No velocity, none to interpolate and no forces waiting: the body stands where it was put.
inline void stopMotion(btRigidBody& rb) {
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
    rb.setInterpolationLinearVelocity(btVector3(0, 0, 0));
    rb.setInterpolationAngularVelocity(btVector3(0, 0, 0));
    rb.clearForces();
}

// A wheel component's settings on its Bullet wheel.
inline void applyWheelParams(const BodyEntry& b, const WheelEntry& w, btWheelInfo& info) {
    const WheelCollider& k = *w.comp;
    float chassisMass = std::max(b.comp->mass, 1e-3f);
    info.m_wheelsRadius = std::max(0.01f, k.radius);
    info.m_suspensionRestLength1 = std::max(0.0f, k.suspensionDistance);
    info.m_maxSuspensionTravelCm = std::max(0.0f, k.suspensionDistance) * 100.0f;
    // Bullet's suspension works per kilogram of chassis.
    info.m_suspensionStiffness = std::max(0.0f, k.spring) / chassisMass;
    info.m_wheelsDampingCompression = info.m_wheelsDampingRelaxation = std::max(0.0f, k.damper) / chassisMass;
    info.m_frictionSlip = std::max(0.0f, k.forwardFriction);
    info.m_rollInfluence = std::clamp(k.rollInfluence, 0.0f, 1.0f);
    info.m_maxSuspensionForce = k.maxSuspensionForce > 0 ? k.maxSuspensionForce : 1e30f;
}
// Where a wheel hangs from, in the chassis (centre-of-mass) frame.
inline btVector3 connectionPoint(const BodyEntry& b, const WheelCollider& k) {
    btVector3 world = bt(k.transform().transformPoint(k.center));
    return b.objectPose().inverse() * world - bt(b.com);
}

}  // namespace tb::physics
