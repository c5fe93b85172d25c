#pragma once
// Bullet shapes for the collider components, and the inertia of a compound of them.
#include <btBulletDynamicsCommon.h>

#include <memory>

#include "platform/physics/collider.h"

namespace tb::physics {

// The shape of a collider at its object's scale.
std::unique_ptr<btCollisionShape> makeShape(const Collider& c, Vec3 lossyScale);
// Volume of a shape, for sharing a body's mass among its colliders.
float shapeVolume(const btCollisionShape& s);
// Diagonal inertia of a compound whose children share `mass` by volume, about its origin (the
// centre of mass), in its own axes. Bullet's own estimate boxes the whole compound, which puts a
// truck's low cab and high load on the same footing.
btVector3 compoundInertia(const btCompoundShape& compound, float mass);

}  // namespace tb::physics
