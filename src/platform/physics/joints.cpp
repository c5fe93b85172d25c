/*
 * Enrols joints with the physics world and answers questions about them from the entry the world
 * keeps. Enabling only adds that entry; the Bullet constraint is separate state, so the queries
 * here check for both. Disabling or destroying removes the entry, and whichever comes second finds
 * it null and does nothing.
 */
#include "platform/physics/joints.h"

#include "platform/core/engine.h"
#include "platform/physics/world_impl.h"
#include "platform/scenes/registry.h"

namespace tb {

void Joint::awake() { world_ = &engine().service<PhysicsWorld>(); }
void Joint::onEnable() {
    if (world_) world_->addJoint(*this);
}
void Joint::onDisable() {
    if (world_) world_->removeJoint(*this);
}
void Joint::onDestroy() {
    if (world_) world_->removeJoint(*this);
}

Rigidbody* Joint::body() const {
    // Side `a` is the body the joint is attached to. Until it is filled in, the owner is looked up
    // through the world, or up the parents before awake.
    if (entry_ && entry_->a) return entry_->a->comp;
    if (world_) {
        physics::BodyEntry* b = world_->impl().ownerOf(*this);
        return b ? b->comp : nullptr;
    }
    return getComponentInParent<Rigidbody>();
}

bool Joint::connected() const { return entry_ && entry_->constraint; }

float HingeJoint::angle() const {
    // Reads 0 while no constraint stands. The cast below is unchecked and relies on a hinge's
    // entry holding a btHingeConstraint.
    if (!entry_ || !entry_->constraint) return 0;
    return float(static_cast<btHingeConstraint&>(*entry_->constraint).getHingeAngle()) * kRad2Deg;
}

namespace {
template <class J>
void jointFields(ComponentBuilder<J>& b) {
    b.field("connectedBody", &Joint::connectedBody)
        .field("anchor", &Joint::anchor)
        .field("autoConfigureConnectedAnchor", &Joint::autoConfigureConnectedAnchor)
        .field("connectedAnchor", &Joint::connectedAnchor)
        .field("enableCollision", &Joint::enableCollision);
}
}  // namespace

void registerJoints(Registry& r) {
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
