/*
 * Gathers the physics component registrations into one call, so that a registry gets all four
 * groups together.
 */
#include "platform/physics/register.h"

#include "platform/physics/collider.h"
#include "platform/physics/joints.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"

namespace tb {

void registerPhysics(Registry& r) {
    registerRigidbody(r);
    registerColliders(r);
    registerWheelCollider(r);
    registerJoints(r);
}

}  // namespace tb
