#pragma once
// Conversions between the engine's math types and Bullet's. Both use x right, y up, z forward
// and the same rotation sense, so the mapping is one to one.
#include <btBulletDynamicsCommon.h>

#include "platform/core/math.h"
#include "platform/physics/pose.h"

namespace tb::physics {

inline btVector3 bt(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion bt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform bt(const Pose& p) { return btTransform(bt(p.rotation), bt(p.position)); }
inline Vec3 tb(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
inline Quat tb(const btQuaternion& q) {
    return Quat{float(q.x()), float(q.y()), float(q.z()), float(q.w())}.normalized();
}
inline Pose tb(const btTransform& t) { return {tb(t.getOrigin()), tb(t.getRotation())}; }

}  // namespace tb::physics
