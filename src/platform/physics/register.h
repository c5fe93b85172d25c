#pragma once
namespace tb {
class Registry;
// Rigidbody, BoxCollider, SphereCollider, CapsuleCollider, WheelCollider, FixedJoint,
// HingeJoint, ConfigurableJoint, with their fields and operations.
void registerPhysics(Registry& registry);
}  // namespace tb
