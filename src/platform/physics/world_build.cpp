// Building Bullet objects for the components and keeping them in step with their fields.
#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics/shapes.h"
#include "platform/physics/vehicle_model.h"
#include "platform/physics/world_helpers.h"
#include "platform/physics/world_impl.h"

namespace tb {

using namespace physics;

namespace {
// Calls `f` on every component of `o` and of the objects below it.
template <class F>
void forEachComponentBelow(const GameObject& o, F& f) {
    // Parents come before children, and the walk does not stop at a nested body.
    for (const auto& c : o.components()) f(*c);
    for (const auto& kid : o.children()) forEachComponentBelow(*kid, f);
}
template <class List, class Entry>
void insertInOrder(List& list, Entry* e, uint32_t Entry::*key) {
    // upper_bound puts an equal key after those already there: 5 goes into 1, 4, 9 between 4 and
    // 9.
    auto at = std::upper_bound(list.begin(), list.end(), e,
                               [key](const Entry* a, const Entry* b) { return a->*key < b->*key; });
    list.insert(at, e);
}
template <class List, class Entry>
void eraseFrom(List& list, const Entry* e) {
    // Does nothing if the entry is absent; the order of the others is kept.
    auto it = std::find(list.begin(), list.end(), e);
    if (it != list.end()) list.erase(it);
}
// Game-engine drag (v *= 1 - drag·dt per step) as Bullet's damping (v *= (1 - d)^dt).
float bulletDamping(float drag, double dt) {
    // Written as negated tests so that NaN also ends up as no damping.
    if (!(drag > 0) || !(dt > 0)) return 0;
    double x = drag * dt;
    if (x >= 1) return 1;
    // Drag 0.5 at dt 0.02 gives x = 0.01 and d = 1 - 0.99^50, about 0.395; Bullet's (1 - d)^0.02
    // then returns the wanted factor 0.99 per step. From x = 1 on, the body would stop within one
    // step, hence the full damping above.
    return float(1 - std::pow(1 - x, 1 / dt));
}
void recordBuilt(ColliderEntry& c) {
    // These are the same fields that changedSinceBuilt compares; a new collider field that affects
    // the built object has to go into both.
    c.builtShape = c.comp->shape();
    c.builtDims = c.comp->dimensions();
    c.builtCenter = c.comp->center;
    c.builtFriction = c.comp->friction;
    c.builtBounce = c.comp->bounciness;
    c.trigger = c.comp->isTrigger;
}
// A body without solid colliders still needs some inertia: a small ball's.
btVector3 inertiaOf(const BodyEntry& b, float mass) {
    // Without solids the compound is not consulted at all; otherwise its children must already be
    // in place.
    return b.solids.empty() ? btVector3(0.1f, 0.1f, 0.1f) * mass : compoundInertia(*b.compound, mass);
}
bool changedSinceBuilt(const ColliderEntry& c) {
    const Collider& k = *c.comp;
    return k.shape() != c.builtShape || !(k.dimensions() == c.builtDims) || !(k.center == c.builtCenter) ||
           k.friction != c.builtFriction || k.bounciness != c.builtBounce || k.isTrigger != c.trigger;
}
}  // namespace

BodyEntry* PhysicsWorld::Impl::ownerOf(const Component& c) const {
    // The search starts at the component's own object. A body without an entry, or one being
    // destroyed, is passed over and the next one further up is taken. Null means the collider
    // stands in the world by itself.
    for (const GameObject* o = &c.gameObject(); o; o = o->parent())
        for (const auto& comp : o->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->entry_ && !rb->destroyed())
                return rb->entry_;
    return nullptr;
}

void PhysicsWorld::Impl::setOwner(ColliderEntry& c, BodyEntry* owner) {
    // Keeps both sides of the link in agreement: the entry's owner and the owner's list. It marks
    // nothing dirty; the caller must do that for the old and the new body. The list stays sorted
    // by id, which later decides the order of the compound's children.
    if (c.owner == owner) return;
    if (c.owner) eraseFrom(c.owner->owned, &c);
    c.owner = owner;
    if (owner) insertInOrder(owner->owned, &c, &ColliderEntry::id);
}

void PhysicsWorld::Impl::setOwner(WheelEntry& w, BodyEntry* owner) {
    if (w.owner == owner) return;
    if (w.owner) eraseFrom(w.owner->ownedWheels, &w);
    w.owner = owner;
    // The sorted order becomes the wheel's index in the vehicle when buildVehicle copies this
    // list.
    if (owner) insertInOrder(owner->ownedWheels, &w, &WheelEntry::order);
}

void PhysicsWorld::Impl::markSubtreeDirty(GameObject& root) {
    // What is registered below the body is found from its objects, so that a body costs its own
    // subtree rather than a look at every collider of the world.
    auto mark = [](Component& c) {
        // Entries of nested bodies are marked too; sync looks up their owner again and finds the
        // nearer body.
        if (auto* k = dynamic_cast<Collider*>(&c); k && k->entry_)
            k->entry_->dirty = true;
        else if (auto* w = dynamic_cast<WheelCollider*>(&c); w && w->entry_)
            w->entry_->dirty = true;
        else if (auto* j = dynamic_cast<Joint*>(&c); j && j->entry_)
            j->entry_->dirty = true;
    };
    forEachComponentBelow(root, mark);
    // Joints elsewhere that name this body (a trailer's coupling names the truck): few.
    for (auto& j : joints)
        if (j->comp->connectedBody.get() && &j->comp->connectedBody.get()->gameObject() == &root)
            j->dirty = true;
    // Without this flag sync would return before looking at the marks.
    structureDirty = true;
}

void PhysicsWorld::Impl::compactLists() {
    bodies.compact();
    colliders.compact();
    wheels.compact();
    joints.compact();
}

// --- the pass before every step ----------------------------------------------------------------

void PhysicsWorld::Impl::sync() {
    compactLists();
    // Changed fields are looked for first, because they may themselves ask for a rebuild in this
    // same pass. Bodies already dirty are skipped, as buildBody applies all their settings anyway.
    for (auto& b : bodies)
        if (!b->dirty) applyBodySettings(*b, false);
    for (auto& c : colliders)
        if (!c->dirty && changedSinceBuilt(*c)) {
            c->dirty = true;
            structureDirty = true;
        }
    for (auto& j : joints)
        if (!j->dirty && j->comp->connectedBody.get() != j->builtConnected) {
            j->dirty = true;
            structureDirty = true;
        }
    if (!structureDirty) return;
    // Cleared before the work, because buildBody sets it again when it has to release joints.
    structureDirty = false;

    // Colliders and wheels go before bodies, so that every body is marked and its lists are
    // complete by the time it is built. Joints go last, since their frames are measured from the
    // bodies' final centres of mass.
    for (auto& cp : colliders) {
        ColliderEntry& c = *cp;
        if (!c.dirty) continue;
        c.dirty = false;
        BodyEntry* owner = ownerOf(*c.comp);
        if (c.owner) {
            // The old owner's compound may still use the shape: retire it there.
            if (c.object) {
                world->removeCollisionObject(c.object.get());
                c.object.reset();
            }
            // The old owner is marked dirty and rebuilt later in this pass, and frees the shape
            // once its new compound is in use.
            if (c.shape) c.owner->retired.push_back(std::move(c.shape));
            c.owner->dirty = true;
        } else {
            releaseCollider(c);
        }
        setOwner(c, owner);
        c.child = -1;
        // A collider on a body gets no shape here; buildBody makes it together with the rest of
        // the compound. One without a body is complete after this block.
        if (owner) {
            owner->dirty = true;
        } else {
            c.shape = makeShape(*c.comp, c.comp->transform().lossyScale());
            recordBuilt(c);
            if (c.trigger)
                buildTriggerGhost(c);
            else
                buildStatic(c);
        }
    }
    for (auto& w : wheels) {
        if (!w->dirty) continue;
        w->dirty = false;
        BodyEntry* owner = ownerOf(*w->comp);
        // With the same body as before, the wheel keeps its index and asks for no rebuild.
        if (owner == w->owner) continue;
        // Both vehicles change their set of wheels, so the body that loses the wheel is rebuilt as
        // well as the one that gains it.
        if (w->owner) w->owner->dirty = true;
        if (owner) owner->dirty = true;
        setOwner(*w, owner);
        w->index = -1;
    }
    for (auto& b : bodies)
        if (b->dirty) buildBody(*b);
    for (auto& j : joints)
        if (j->dirty) buildJoint(*j);
}

void PhysicsWorld::Impl::applyBodySettings(BodyEntry& b, bool force) {
    Rigidbody& r = *b.comp;
    btRigidBody& rb = *b.body;
    double dt = engine->time().fixedDeltaTime;
    // The step length is compared too, because the damping is derived from it. With `force` set,
    // each setting is written whether it changed or not, as a freshly built body needs.
    if (force || r.drag != b.drag || r.angularDrag != b.angularDrag || dt != b.dragDt) {
        rb.setDamping(bulletDamping(r.drag, dt), bulletDamping(r.angularDrag, dt));
        b.drag = r.drag;
        b.angularDrag = r.angularDrag;
        b.dragDt = dt;
    }
    // Bullet treats zero mass as static, so a dynamic body keeps at least a gram.
    float mass = std::max(r.mass, 1e-3f);
    if (mass != b.mass || force) {
        b.mass = mass;
        // For a kinematic body or one outside the world the mass is only remembered; addToWorld
        // uses it when the body next goes in as dynamic.
        if (!b.kinematic && b.added) {
            rb.setMassProps(mass, inertiaOf(b, mass));
            rb.updateInertiaTensor();
        }
    }
    if (force || r.useGravity != b.gravity) {
        b.gravity = r.useGravity;
        if (r.useGravity) {
            rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            if (!b.kinematic) rb.setGravity(world->getGravity());
        } else {
            // The flag keeps Bullet from handing the body the world's gravity again when it is
            // added; clearing the current gravity alone would not last.
            rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            rb.setGravity(btVector3(0, 0, 0));
        }
        // A sleeping body would hang in place after gravity is switched on, so it is woken.
        rb.activate(true);
    }
    // The compound's children are placed relative to the centre of mass, so moving it means a
    // rebuild rather than a setting.
    if (!force && !(r.centerOfMass == b.com)) {
        b.dirty = true;
        structureDirty = true;
    }
    // Left out when forced: buildBody has already copied isKinematic and added the body
    // accordingly.
    if (!force && r.isKinematic != b.kinematic) setKinematicNow(b, r.isKinematic);
}

// --- building ----------------------------------------------------------------------------------

void PhysicsWorld::Impl::buildBody(BodyEntry& b) {
    Rigidbody& r = *b.comp;
    // Iterates over a copy, because releaseJoint erases from b.joints. The joints are marked so
    // that sync builds them again against the new centre of mass.
    for (JointEntry* j : std::vector<JointEntry*>(b.joints)) {
        releaseJoint(*j);
        j->dirty = true;
        structureDirty = true;
    }
    // The body leaves the world before its shape and mass change, and addToWorld enters it again
    // with the new ones.
    removeFromWorld(b);

    b.solids.clear();
    b.triggers.clear();
    // The split keeps the id order of `owned`, so the first solid is the one with the lowest id.
    for (ColliderEntry* c : b.owned) (c->comp->isTrigger ? b.triggers : b.solids).push_back(c);

    const btTransform objPose = objectWorld(r.gameObject());
    const btTransform toBody = objPose.inverse();
    b.com = r.centerOfMass;
    // Takes a pose in the object's axes to one measured from the centre of mass. With the centre
    // at (0, -0.5, 0), a collider at the object's origin lands at (0, 0.5, 0) in the compound.
    const btTransform comToChild = b.objectToCom().inverse();
    // A collider of the body gets a new shape at its present scale and place on the body; the
    // old shape waits in `retired` until nothing uses it.
    auto reshape = [&](ColliderEntry& c) {
        if (c.object) {
            world->removeCollisionObject(c.object.get());
            c.object.reset();
        }
        if (c.shape) b.retired.push_back(std::move(c.shape));
        c.shape = makeShape(*c.comp, c.comp->transform().lossyScale());
        c.localToBody = toBody * colliderFrame(*c.comp);
        recordBuilt(c);
    };

    auto compound = std::make_unique<btCompoundShape>(true, int(b.solids.size()));
    for (size_t i = 0; i < b.solids.size(); ++i) {
        ColliderEntry& c = *b.solids[i];
        reshape(c);
        // The compound keeps a plain pointer; the collider entry goes on owning the shape and has
        // to outlive its use here.
        compound->addChildShape(comToChild * c.localToBody, c.shape.get());
        c.child = int(i);
    }
    // A Bullet body needs some shape even without solids; addToWorld gives such a body an empty
    // collision mask, so the placeholder touches nothing.
    b.body->setCollisionShape(b.solids.empty() ? static_cast<btCollisionShape*>(b.placeholder.get())
                                               : compound.get());
    std::swap(b.compound, compound);  // the old one goes at the end of this scope
    if (!b.solids.empty()) {
        // A Bullet body has one friction and one restitution, so the first solid's values stand
        // for the whole compound.
        b.body->setFriction(b.solids.front()->comp->friction);
        b.body->setRestitution(b.solids.front()->comp->bounciness);
    }

    btTransform comPose = objPose * b.objectToCom();
    b.motion.pose = comPose;
    b.body->setCenterOfMassTransform(comPose);
    // setCenterOfMassTransform leaves the old pose here for a kinematic body, and Bullet would
    // derive a velocity from the difference.
    b.body->setInterpolationWorldTransform(comPose);
    Pose now = physics::tb(objPose);
    // An all-ones version marks a body that has never been placed. Only then are both
    // interpolation poses filled; a later rebuild keeps them, so drawing between steps does not
    // jump.
    if (b.writtenVersion == ~0ull) b.previous = b.current = now;
    b.writtenVersion = r.transform().version();
    b.kinematic = r.isKinematic;
    b.mass = std::max(r.mass, 1e-3f);

    // Comes after the body's pose is set, because an owned trigger is placed from it.
    for (ColliderEntry* c : b.triggers) {
        reshape(*c);
        c->child = -1;
        buildTriggerGhost(*c);
    }

    // The order matters: the forced settings write mass only to a body already in the world, and
    // buildVehicle reads `added` to decide whether the vehicle takes part.
    addToWorld(b);
    applyBodySettings(b, true);
    buildVehicle(b);
    // The body and its triggers now use new shapes, so the old ones can be freed.
    b.retired.clear();
    b.dirty = false;
}

void PhysicsWorld::Impl::addToWorld(BodyEntry& b) {
    if (b.added) return;
    btRigidBody& rb = *b.body;
    if (b.kinematic) {
        // Zero mass alone leaves the static flag set; the solver must see a kinematic body.
        rb.setMassProps(0, btVector3(0, 0, 0));
        // The flags have to be right before addRigidBody, which sorts bodies into static and
        // non-static by them.
        rb.setCollisionFlags((rb.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                             btCollisionObject::CF_KINEMATIC_OBJECT);
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
        // A sleeping kinematic body would not take its poses.
        rb.setActivationState(DISABLE_DEACTIVATION);
    } else {
        // Uses the remembered b.mass, so a mass written while the body was kinematic takes effect
        // here.
        rb.setMassProps(b.mass, inertiaOf(b, b.mass));
        rb.setCollisionFlags(rb.getCollisionFlags() &
                             ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT));
    }
    rb.updateInertiaTensor();
    world->addRigidBody(&rb, kBodyGroup, b.solids.empty() ? 0 : kAllGroups);
    if (!b.kinematic) {
        // Forced, because the plain setter refuses to leave DISABLE_DEACTIVATION, which a body
        // that was kinematic still carries.
        rb.forceActivationState(b.vehicle ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        rb.activate(true);
    }
    // Follows addRigidBody, which may have given the body the world's gravity on its own.
    if (b.gravity && !b.kinematic)
        rb.setGravity(world->getGravity());
    else
        rb.setGravity(btVector3(0, 0, 0));
    b.added = true;
    // A kinematic chassis has no inverse mass for the suspension to divide by.
    b.vehicleAdded = b.vehicle && !b.kinematic;
}

void PhysicsWorld::Impl::removeFromWorld(BodyEntry& b) {
    // The vehicle object itself is kept, so that addToWorld can bring it back with the body.
    b.vehicleAdded = false;
    if (b.added) {
        world->removeRigidBody(b.body.get());
        b.added = false;
    }
}

void PhysicsWorld::Impl::setKinematicNow(BodyEntry& b, bool kinematic) {
    if (b.kinematic == kinematic) return;
    b.kinematic = kinematic;
    // Outside the world the flag is enough; the next addToWorld acts on it.
    if (!b.added) return;
    btRigidBody& rb = *b.body;
    // Taking the body out and adding it again lets addToWorld set mass, flags and activation for
    // the new kind in one place.
    removeFromWorld(b);
    const btTransform& pose = rb.getCenterOfMassTransform();
    // Start from where it stands, so that Bullet reads no motion into the switch.
    b.motion.pose = pose;
    rb.setInterpolationWorldTransform(pose);
    stopMotion(rb);
    b.writtenVersion = b.comp->transform().version();
    addToWorld(b);
    // The suspension state dates from before the body was kinematic, so the wheels start afresh.
    if (!kinematic && b.vehicle) b.vehicle->resetSuspension();
}

void PhysicsWorld::Impl::buildStatic(ColliderEntry& c) {
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(c.shape.get());
    obj->setWorldTransform(colliderFrame(*c.comp));
    obj->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    obj->setFriction(c.comp->friction);
    obj->setRestitution(c.comp->bounciness);
    // Points back at the entry, which must therefore keep its address while the object is in the
    // world.
    obj->setUserPointer(&c);
    obj->setUserIndex(int(ObjectKind::Static));
    // Asleep, as Bullet puts its own static bodies: a pair of it and a sleeping body is then
    // skipped by the narrowphase, so props resting on the ground cost nothing while they rest.
    // Anything awake that touches it is still tested, and triggers never sleep.
    obj->setActivationState(ISLAND_SLEEPING);
    world->addCollisionObject(obj.get(), kStaticGroup, kMovingGroups);
    // The box Bullet gives a new object is the bare shape's; every later refresh widens it by the
    // contact margin, and a wheel's ray grazing the top of a road box without that margin misses.
    // Nothing refreshes a sleeping static collider's box again until it moves.
    world->updateSingleAabb(obj.get());
    // Remembers which version of the transform the object's pose was taken from.
    c.poseVersion = c.comp->transform().version();
    c.object = std::move(obj);
}

void PhysicsWorld::Impl::buildTriggerGhost(ColliderEntry& c) {
    auto ghost = std::make_unique<btGhostObject>();
    ghost->setCollisionShape(c.shape.get());
    ghost->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
    ghost->setUserPointer(&c);
    ghost->setUserIndex(int(ObjectKind::Trigger));
    ghost->setActivationState(DISABLE_DEACTIVATION);
    if (c.owner) {
        // Needs localToBody, so an owned trigger must go through buildBody's reshape first.
        ghost->setWorldTransform(c.owner->objectPose() * c.localToBody);
        // The trigger lies on this body and would otherwise be tested against it all the time.
        ghost->setIgnoreCollisionCheck(c.owner->body.get(), true);
        world->addCollisionObject(ghost.get(), kBodyTriggerGroup, kAllGroups);
    } else {
        ghost->setWorldTransform(colliderFrame(*c.comp));
        world->addCollisionObject(ghost.get(), kStaticTriggerGroup, kMovingGroups);
        // Only a trigger without a body records its transform's version; an owned one is placed
        // from its body's pose.
        c.poseVersion = c.comp->transform().version();
    }
    c.object = std::move(ghost);
}

void PhysicsWorld::Impl::releaseCollider(ColliderEntry& c) {
    // The object refers to the shape, so it leaves the world before the shape may be freed below.
    if (c.object) {
        world->removeCollisionObject(c.object.get());
        c.object.reset();
    }
    // A solid child's shape belongs to its owner's compound until that is rebuilt.
    if (!c.owner || c.trigger) c.shape.reset();
}

void PhysicsWorld::Impl::buildVehicle(BodyEntry& b) {
    b.vehicleAdded = false;
    b.vehicle.reset();
    b.wheels = b.ownedWheels;
    if (b.wheels.empty()) {
        // Undoes the no-sleep state left from earlier wheels, so that a body that lost its last
        // wheel can come to rest.
        if (b.added && !b.kinematic) b.body->forceActivationState(ACTIVE_TAG);
        return;
    }
    btRaycastVehicle::btVehicleTuning tuning;
    b.vehicle = std::make_unique<TruckVehicle>(tuning, b.body.get(), raycaster.get());
    // Right, up and forward are x, y and z of the chassis; updateFriction reads its axes through
    // this choice.
    b.vehicle->setCoordinateSystem(0, 1, 2);
    for (size_t i = 0; i < b.wheels.size(); ++i) {
        WheelEntry& w = *b.wheels[i];
        const WheelCollider& k = *w.comp;
        // Suspension direction and axle are given in the chassis's axes. A negative travel becomes
        // 0 and the radius stays at 1 cm or more.
        btWheelInfo& info = b.vehicle->addWheel(connectionPoint(b, k), btVector3(0, -1, 0),
                                                btVector3(-1, 0, 0), std::max(0.0f, k.suspensionDistance),
                                                std::max(0.01f, k.radius), tuning, false);
        // From here on GetWorldPose answers from the entry instead of its estimate.
        w.index = int(i);
        w.builtCenter = k.center;
        applyWheelParams(b, w, info);
    }
    b.vehicle->drive.assign(b.wheels.size(), WheelDrive{});
    // A truck creeping at parking speed must not fall asleep.
    b.body->forceActivationState(DISABLE_DEACTIVATION);
    b.vehicleAdded = b.added && !b.kinematic;
    b.vehicle->resetSuspension();
    // Places the wheels from the reset suspension without waiting for a step.
    for (int i = 0; i < b.vehicle->getNumWheels(); ++i) b.vehicle->updateWheelTransform(i, false);
    b.vehicle->ignored.clear();
    // Covers the joints attached at this moment; buildJoint and releaseJoint keep the list right
    // afterwards. A joint to the world has no other body to skip.
    for (JointEntry* j : b.joints) {
        BodyEntry* other = j->a == &b ? j->b : j->a;
        if (other) b.vehicle->ignored.push_back(other->body.get());
    }
    updateWheelOutputs(b, engine->time().fixedDeltaTime);
}

void PhysicsWorld::Impl::buildJoint(JointEntry& j) {
    releaseJoint(j);
    // Cleared even if the joint cannot be built below; it then waits until something marks it
    // again.
    j.dirty = false;
    Joint& k = *j.comp;
    BodyEntry* a = ownerOf(k);
    Rigidbody* connected = k.connectedBody.get();
    j.builtConnected = connected;
    BodyEntry* b = connected ? connected->entry_ : nullptr;
    // No constraint is made without a body above the joint, with a connected body that is not in
    // the world, or between a body and itself.
    if (!a || (connected && !b) || a == b) return;

    const Transform& t = k.transform();
    btTransform frameWorld(bt(t.rotation()), bt(t.transformPoint(k.anchor)));
    // Bullet wants frames relative to the centre of mass: an anchor at (0, 1, 5) on an unrotated
    // body centred at (0, 1, 3) becomes (0, 0, 2).
    btTransform inA = a->body->getCenterOfMassTransform().inverse() * frameWorld;
    btRigidBody& bodyB = b ? *b->body : btTypedConstraint::getFixedBody();
    btTransform frameWorldB = frameWorld;
    // Only the origin is replaced, so the bodies' present relative rotation remains the joint's
    // zero. The anchor is in the connected object's axes, or in world axes without one.
    if (!k.autoConfigureConnectedAnchor)
        frameWorldB.setOrigin(b ? bt(connected->transform().transformPoint(k.connectedAnchor))
                                : bt(k.connectedAnchor));
    btTransform inB = b ? b->body->getCenterOfMassTransform().inverse() * frameWorldB : frameWorldB;

    switch (k.kind()) {
        case Joint::Kind::Fixed:
        case Joint::Kind::Configurable: {
            // Z in the middle of the rotation order: roll is the axis that stays small, so yaw
            // and pitch keep their full range.
            auto c = std::make_unique<btGeneric6DofSpring2Constraint>(*a->body, bodyB, inA, inB, RO_XZY);
            c->setLinearLowerLimit(btVector3(0, 0, 0));
            c->setLinearUpperLimit(btVector3(0, 0, 0));
            // Equal limits of 0 lock an axis, which is how a Fixed joint leaves all three.
            btVector3 lo(0, 0, 0), hi(0, 0, 0);
            if (k.kind() == Joint::Kind::Configurable) {
                const auto& cj = static_cast<const ConfigurableJoint&>(k);
                float lim[3] = {cj.angularXLimit, cj.angularYLimit, cj.angularZLimit};
                for (int i = 0; i < 3; ++i) {
                    // A limit of 180 or more, or NaN, frees the axis; 45 becomes plus and minus
                    // 0.785 radians.
                    if (!(lim[i] < 180)) {
                        lo[i] = 1;  // lower above upper: free
                        hi[i] = -1;
                    } else {
                        float r = std::max(0.0f, lim[i]) * kDeg2Rad;
                        lo[i] = -r;
                        hi[i] = r;
                    }
                }
            }
            c->setAngularLowerLimit(lo);
            c->setAngularUpperLimit(hi);
            j.constraint = std::move(c);
            break;
        }
        case Joint::Kind::Hinge: {
            const auto& h = static_cast<const HingeJoint&>(k);
            // A zero axis cannot be normalized, so the joint's right axis takes its place.
            btVector3 axisWorld =
                frameWorld.getBasis() * bt(h.axis.sqrLength() > 0 ? h.axis.normalized() : Vec3::right());
            // The transpose of a rotation is its inverse, so this turns the world axis into the
            // body's own axes.
            btVector3 axisA = a->body->getCenterOfMassTransform().getBasis().transpose() * axisWorld;
            std::unique_ptr<btHingeConstraint> c;
            if (b) {
                btVector3 axisB = b->body->getCenterOfMassTransform().getBasis().transpose() * axisWorld;
                c = std::make_unique<btHingeConstraint>(*a->body, *b->body, inA.getOrigin(), inB.getOrigin(),
                                                        axisA, axisB);
            } else {
                c = std::make_unique<btHingeConstraint>(*a->body, inA.getOrigin(), axisA);
            }
            if (h.useLimits) c->setLimit(h.minAngle * kDeg2Rad, h.maxAngle * kDeg2Rad);
            j.constraint = std::move(c);
            break;
        }
    }
    // Joined bodies pass through each other unless asked; the world's fixed body is left alone.
    world->addConstraint(j.constraint.get(), b ? !k.enableCollision : false);
    // Both bodies record the joint, so that rebuilding either one finds and releases it.
    j.a = a;
    j.b = b;
    a->joints.push_back(&j);
    if (b) b->joints.push_back(&j);
    for (BodyEntry* e : {a, b}) {
        if (!e) continue;
        if (e->vehicle) {
            BodyEntry* other = e == a ? b : a;
            // One entry is added per joint, so two joints between the same pair list the body
            // twice.
            if (other) e->vehicle->ignored.push_back(other->body.get());
        }
        // A sleeping body would not respond to its new constraint.
        e->body->activate(true);
    }
}

void PhysicsWorld::Impl::releaseJoint(JointEntry& j) {
    if (j.constraint) {
        // The world holds a plain pointer to the constraint, so it is removed there before being
        // freed.
        world->removeConstraint(j.constraint.get());
        j.constraint.reset();
    }
    // Both ends are null for a joint that was never built, and the loop then does nothing.
    for (BodyEntry* e : {j.a, j.b}) {
        if (!e) continue;
        e->joints.erase(std::remove(e->joints.begin(), e->joints.end(), &j), e->joints.end());
        BodyEntry* other = e == j.a ? j.b : j.a;
        if (e->vehicle && other) {
            auto& ig = e->vehicle->ignored;
            auto it = std::find(ig.begin(), ig.end(), other->body.get());
            // Removes a single entry, so another joint to the same body still keeps the wheels'
            // rays off it.
            if (it != ig.end()) ig.erase(it);
        }
        // What the joint held up has to start falling, so both bodies are woken.
        e->body->activate(true);
    }
    j.a = j.b = nullptr;
}

}  // namespace tb
