#include "platform/physics/register.h"

#include "platform/physics/collider.h"
#include "platform/physics/joints.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/scenes/registry.h"

namespace tb {

namespace {
template <class C>
void colliderFields(ComponentBuilder<C>& b) {
    b.field("isTrigger", &Collider::isTrigger)
        .field("center", &Collider::center)
        .field("friction", &Collider::friction)
        .field("bounciness", &Collider::bounciness);
}
template <class J>
void jointFields(ComponentBuilder<J>& b) {
    b.field("connectedBody", &Joint::connectedBody)
        .field("anchor", &Joint::anchor)
        .field("autoConfigureConnectedAnchor", &Joint::autoConfigureConnectedAnchor)
        .field("connectedAnchor", &Joint::connectedAnchor)
        .field("enableCollision", &Joint::enableCollision);
}
}  // namespace

void registerPhysics(Registry& r) {
    r.add<Rigidbody>()
        .field("mass", &Rigidbody::mass)
        .field("drag", &Rigidbody::drag)
        .field("angularDrag", &Rigidbody::angularDrag)
        .field("centerOfMass", &Rigidbody::centerOfMass)
        .field("useGravity", &Rigidbody::useGravity)
        .field("isKinematic", &Rigidbody::isKinematic)
        .op("setKinematic", &Rigidbody::setKinematic)
        .op("wakeUp", &Rigidbody::wakeUp);

    auto box = r.add<BoxCollider>();
    colliderFields(box);
    box.field("size", &BoxCollider::size);
    auto sphere = r.add<SphereCollider>();
    colliderFields(sphere);
    sphere.field("radius", &SphereCollider::radius);
    auto capsule = r.add<CapsuleCollider>();
    colliderFields(capsule);
    capsule.field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction);

    r.add<WheelCollider>()
        .field("mass", &WheelCollider::mass)
        .field("radius", &WheelCollider::radius)
        .field("suspensionDistance", &WheelCollider::suspensionDistance)
        .field("spring", &WheelCollider::spring)
        .field("damper", &WheelCollider::damper)
        .field("center", &WheelCollider::center)
        .field("forwardFriction", &WheelCollider::forwardFriction)
        .field("rollInfluence", &WheelCollider::rollInfluence)
        .field("maxSuspensionForce", &WheelCollider::maxSuspensionForce)
        .field("motorTorque", &WheelCollider::motorTorque)
        .field("brakeTorque", &WheelCollider::brakeTorque)
        .field("steerAngle", &WheelCollider::steerAngle);

    auto fixed = r.add<FixedJoint>();
    jointFields(fixed);
    auto hinge = r.add<HingeJoint>();
    jointFields(hinge);
    hinge.field("axis", &HingeJoint::axis)
        .field("useLimits", &HingeJoint::useLimits)
        .field("minAngle", &HingeJoint::minAngle)
        .field("maxAngle", &HingeJoint::maxAngle);
    auto configurable = r.add<ConfigurableJoint>();
    jointFields(configurable);
    configurable.field("angularXLimit", &ConfigurableJoint::angularXLimit)
        .field("angularYLimit", &ConfigurableJoint::angularYLimit)
        .field("angularZLimit", &ConfigurableJoint::angularZLimit);
}

}  // namespace tb
