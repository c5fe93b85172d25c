/*
 * Component side of a raycast wheel: it registers itself with the physics world and reads back
 * what the world stores in the shared WheelEntry. awake has to find the world first, since
 * enabling does nothing without it. The queries trust the entry only while it has an owning body,
 * and otherwise return defaults or an estimate made from the transform.
 */
#include "platform/physics/wheel_collider.h"

#include "platform/core/engine.h"
#include "platform/physics/world_impl.h"
#include "platform/scenes/registry.h"

namespace tb {

void WheelCollider::awake() { world_ = &engine().service<PhysicsWorld>(); }
void WheelCollider::onEnable() {
    if (world_) world_->addWheel(*this);
}
void WheelCollider::onDisable() {
    if (world_) world_->removeWheel(*this);
}
void WheelCollider::onDestroy() {
    if (world_) world_->removeWheel(*this);
}

bool WheelCollider::isGrounded() const { return entry_ && entry_->owner && entry_->grounded; }
float WheelCollider::rpm() const { return entry_ && entry_->owner ? entry_->rpm : 0.0f; }

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    // `hit` is left untouched when the wheel is off the ground, so the caller must check the
    // result.
    if (!isGrounded()) return false;
    hit = entry_->hit;
    return true;
}

void WheelCollider::GetWorldPose(Vec3& position, Quat& rotation) const {
    // The index is -1 from a change of body until that body's vehicle is built, and the entry's
    // pose is not used in that time.
    if (entry_ && entry_->owner && entry_->index >= 0) {
        position = entry_->worldPosition;
        rotation = entry_->worldRotation;
        return;
    }
    // Not on a vehicle (yet): hanging at full travel below its centre.
    position = transform().transformPoint(center) - transform().up() * suspensionDistance;
    // Multiplied on the right, so the wheel steers about its object's own up axis.
    rotation = transform().rotation() * Quat::angleAxis(steerAngle, Vec3::up());
}

Rigidbody* WheelCollider::attachedRigidbody() const {
    // The recorded owner comes first; before it is assigned, the world's search among registered
    // bodies answers, and before awake a plain walk up the parents.
    if (entry_ && entry_->owner) return entry_->owner->comp;
    if (world_) {
        physics::BodyEntry* b = world_->impl().ownerOf(*this);
        return b ? b->comp : nullptr;
    }
    return getComponentInParent<Rigidbody>();
}

void registerWheelCollider(Registry& r) {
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
}

}  // namespace tb
