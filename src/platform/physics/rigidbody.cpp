/*
 * Gives game code its handle on a Bullet body, which exists only while the component is registered
 * with the physics world. Without an entry, velocities are kept in pending fields, forces are
 * dropped and poses come from the Transform. With one, calls go straight to Bullet, except that a
 * dirty entry is not yet trusted for poses or settings and waits for the world's sync.
 */
#include "platform/physics/rigidbody.h"

#include "platform/core/engine.h"
#include "platform/physics/world_impl.h"
#include "platform/scenes/registry.h"

namespace tb {

using physics::bt;

void Rigidbody::awake() { world_ = &engine().service<PhysicsWorld>(); }
void Rigidbody::onEnable() {
    if (world_) world_->addBody(*this);
}
void Rigidbody::onDisable() {
    if (world_) world_->removeBody(*this);
}
void Rigidbody::onDestroy() {
    if (world_) world_->removeBody(*this);
}

Vec3 Rigidbody::velocity() const {
    return entry_ ? physics::tb(entry_->body->getLinearVelocity()) : pendingVelocity_;
}

// A velocity set before registration is handed to the new body by addBody. removeBody zeroes the
// pending values, so motion does not survive a disable and enable.
void Rigidbody::setVelocity(Vec3 v) {
    if (!entry_) {
        pendingVelocity_ = v;
        return;
    }
    if (entry_->kinematic) return;
    entry_->body->setLinearVelocity(bt(v));
    // Bullet does not integrate a sleeping body, so without this the new velocity would have no
    // effect until something else woke it.
    entry_->body->activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
    return entry_ ? physics::tb(entry_->body->getAngularVelocity()) : pendingAngularVelocity_;
}

void Rigidbody::setAngularVelocity(Vec3 w) {
    if (!entry_) {
        pendingAngularVelocity_ = w;
        return;
    }
    if (entry_->kinematic) return;
    entry_->body->setAngularVelocity(bt(w));
    entry_->body->activate(true);
}

// While the entry is dirty its Bullet body may still be addBody's placeholder, so the centre is
// worked out from the Transform, without its scale.
Vec3 Rigidbody::worldCenterOfMass() const {
    if (entry_ && !entry_->dirty) return physics::tb(entry_->body->getCenterOfMassPosition());
    return transform().position() + transform().rotation() * centerOfMass;
}

// Adds the spin's share, angular velocity cross lever arm, to the linear velocity: spin (0,2,0) at
// offset (0,0,3) contributes (6,0,0). Without an entry the pending spin is ignored.
Vec3 Rigidbody::getPointVelocity(Vec3 worldPoint) const {
    if (!entry_) return pendingVelocity_;
    const btRigidBody& b = *entry_->body;
    return physics::tb(b.getVelocityInLocalPoint(bt(worldPoint) - b.getCenterOfMassPosition()));
}

// The field changes at once in every case; a missing or dirty entry takes it up when the body is
// next built.
void Rigidbody::setKinematic(bool kinematic) {
    isKinematic = kinematic;
    if (entry_ && !entry_->dirty) world_->impl().setKinematicNow(*entry_, kinematic);
}

void Rigidbody::setMass(float kg) {
    mass = kg;
    if (entry_ && !entry_->dirty) world_->impl().applyBodySettings(*entry_, false);
}

void Rigidbody::setDrag(float d) {
    drag = d;
    if (entry_ && !entry_->dirty) world_->impl().applyBodySettings(*entry_, false);
}

void Rigidbody::setAngularDrag(float d) {
    angularDrag = d;
    if (entry_ && !entry_->dirty) world_->impl().applyBodySettings(*entry_, false);
}

// Syncs the whole world, not just this body, so other pending changes take effect here too.
void Rigidbody::setCenterOfMass(Vec3 local) {
    centerOfMass = local;
    if (entry_) world_->sync();
}

namespace {
bool canPush(const physics::BodyEntry* e) { return e && !e->kinematic; }
// Acceleration and velocity change are per unit of mass (of inertia, for torque); impulse and
// velocity change act at once, force and acceleration over the step.
bool perUnitMass(ForceMode mode) {
    return mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
}
bool atOnce(ForceMode mode) { return mode == ForceMode::Impulse || mode == ForceMode::VelocityChange; }
}  // namespace

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    if (!canPush(entry_)) return;
    btRigidBody& b = *entry_->body;
    // Bullet takes forces and impulses, so per-mass modes are multiplied up: acceleration 2 on
    // mass 1200 becomes force 2400. The floor keeps the factor positive for a zero or negative
    // mass.
    btVector3 f = bt(perUnitMass(mode) ? force * std::max(mass, 1e-3f) : force);
    if (atOnce(mode))
        b.applyCentralImpulse(f);
    else
        b.applyCentralForce(f);
    b.activate(true);
}

void Rigidbody::addRelativeForce(Vec3 localForce, ForceMode mode) {
    addForce(transform().rotation() * localForce, mode);
}

void Rigidbody::addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
    if (!canPush(entry_)) return;
    btRigidBody& b = *entry_->body;
    // Bullet wants the arm from the centre of mass in world axes, not from the object's origin.
    btVector3 r = bt(worldPoint) - b.getCenterOfMassPosition();
    btVector3 f = bt(perUnitMass(mode) ? force * std::max(mass, 1e-3f) : force);
    if (atOnce(mode))
        b.applyImpulse(f, r);
    else
        b.applyForce(f, r);
    b.activate(true);
}

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
    if (!canPush(entry_)) return;
    btRigidBody& b = *entry_->body;
    btVector3 t = bt(torque);
    if (perUnitMass(mode)) {
        // Per unit of inertia: the world inertia tensor is the inverse of Bullet's.
        btMatrix3x3 inv = b.getInvInertiaTensorWorld();
        // With inertia 4 about an axis the inverse is 0.25, so a requested 2 becomes torque 8. A
        // zero determinant cannot be inverted, and the torque then goes through unscaled.
        if (inv.determinant() != 0) t = inv.inverse() * t;
    }
    if (atOnce(mode))
        b.applyTorqueImpulse(t);
    else
        b.applyTorque(t);
    b.activate(true);
}

void Rigidbody::teleport(Vec3 position, Quat rotation) {
    if (!entry_) {
        transform().setPosition(position);
        transform().setRotation(rotation);
        return;
    }
    // Pending changes are built first, so that the move applies to the finished body.
    world_->sync();
    world_->impl().teleport(*entry_, btTransform(bt(rotation.normalized()), bt(position)));
}

bool Rigidbody::isSleeping() const { return entry_ && entry_->body->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::wakeUp() {
    if (entry_) entry_->body->activate(true);
}

// This and currentPose both fall back to the Transform, so interpolating between them then yields
// a still pose.
Pose Rigidbody::previousPose() const {
    if (entry_ && !entry_->dirty) return entry_->previous;
    return {transform().position(), transform().rotation()};
}

Pose Rigidbody::currentPose() const {
    if (entry_ && !entry_->dirty) return entry_->current;
    return {transform().position(), transform().rotation()};
}

// Values written through these fields bypass setters such as setMass and reach Bullet with the
// next step's sync.
void registerRigidbody(Registry& r) {
    r.add<Rigidbody>()
        .field("mass", &Rigidbody::mass)
        .field("drag", &Rigidbody::drag)
        .field("angularDrag", &Rigidbody::angularDrag)
        .field("centerOfMass", &Rigidbody::centerOfMass)
        .field("useGravity", &Rigidbody::useGravity)
        .field("isKinematic", &Rigidbody::isKinematic)
        .op("setKinematic", &Rigidbody::setKinematic)
        .op("wakeUp", &Rigidbody::wakeUp);
}

}  // namespace tb
