#include "platform/physics/physics_world.h"

#include <algorithm>

#include "platform/physics/bullet_memory.h"
#include "platform/physics/vehicle_model.h"
#include "platform/physics/world_impl.h"

namespace tb {

using namespace physics;

namespace {
[[maybe_unused]] const bool bulletMemoryInstalled = installBulletMemory();
}  // namespace

void PhysicsWorld::Impl::makeWorld() {
    raycaster.reset();
    world.reset();
    solver.reset();
    broadphase.reset();
    dispatcher.reset();
    dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                      config.get());
    world->setGravity(btVector3(0, -9.81f, 0));
    // Bullet refreshes the bounding box of the awake objects only: whatever the game moves by
    // hand gets its box refreshed where it is moved (pushPoses, teleport, a rebuild), and sleeping
    // props and static colliders then cost nothing per step.
    world->setForceUpdateAllAabbs(false);
    // Identical runs are identical without Bullet's sorted pair walk (a fresh world per engine and
    // the same creation order are enough); that walk would allocate on every step.
    raycaster = std::make_unique<FilteringRaycaster>(*world);
}

PhysicsWorld::Impl::Impl(Engine& e) : engine(&e) {
    config = std::make_unique<btDefaultCollisionConfiguration>();
    makeWorld();
    bodies.reserve(64);
    colliders.reserve(256);
    triggerPairs.reserve(64);
    triggerScratch.reserve(64);
    contactPairs.reserve(128);
    contactScratch.reserve(128);
    contactCurrent.reserve(256);
    reports.reserve(128);
}

PhysicsWorld::Impl::~Impl() {
    // Bullet objects out of the world before they go.
    for (auto& j : joints) releaseJoint(*j);
    for (auto& b : bodies) removeFromWorld(*b);
    for (auto& c : colliders) releaseCollider(*c);
    for (auto& b : bodies) b->comp->entry_ = nullptr;
    for (auto& c : colliders) c->comp->entry_ = nullptr;
    for (auto& w : wheels) w->comp->entry_ = nullptr;
    for (auto& j : joints) j->comp->entry_ = nullptr;
}

PhysicsWorld::PhysicsWorld(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}
PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::gravity() const { return physics::tb(impl_->world->getGravity()); }
void PhysicsWorld::setGravity(Vec3 g) { impl_->world->setGravity(bt(g)); }
long long PhysicsWorld::stepCount() const { return impl_->steps; }
int PhysicsWorld::bodyCount() const { return int(impl_->bodies.size()); }
int PhysicsWorld::colliderCount() const { return int(impl_->colliders.size()); }
void PhysicsWorld::sync() { impl_->sync(); }

// One fixed step; the engine calls it after the components' fixedUpdate.
void PhysicsWorld::fixedStep(double dt) {
    Impl& w = *impl_;
    if (!(dt > 0)) return;
    long long frame = w.engine->time().frameCount;
    if (w.stepFrame != frame) {
        w.stepFrame = frame;
        w.stepsThisFrame = 0;
    }
    ++w.stepsThisFrame;

    w.sync();
    w.pushPoses();
    w.applyWheelInputs();
    // Wheels act before the step rather than as Bullet's action after it: their impulses then
    // go through the same integration as gravity, so a car at rest reads no velocity, and their
    // rays see the poses the step's collisions see.
    for (auto& b : w.bodies)
        if (b->vehicleAdded) b->vehicle->updateVehicle(btScalar(dt));
    for (auto& b : w.bodies) {
        if (!b->added) continue;
        b->preLinear = b->body->getLinearVelocity();
        b->preAngular = b->body->getAngularVelocity();
        b->preCom = b->body->getCenterOfMassPosition();
    }
    w.world->stepSimulation(btScalar(dt), 0, btScalar(dt));
    ++w.steps;
    w.readBack();
    w.scanTriggers();
    w.scanContacts();
    w.deliver();
}

// The engine's accumulator, mirrored: what each frame added, less the steps it ran; the engine
// drops the rest when it falls too far behind.
void PhysicsWorld::Impl::accountFrame() {
    const Time& t = engine->time();
    if (accountedFrame == t.frameCount) return;
    accountedFrame = t.frameCount;
    int ran = stepFrame == t.frameCount ? stepsThisFrame : 0;
    double dt = t.fixedDeltaTime;
    remainder += t.deltaTime - ran * dt;
    if (ran >= Engine::kMaxFixedStepsPerFrame && remainder >= dt) remainder = 0;
    remainder = std::clamp(remainder, 0.0, dt);
}

void PhysicsWorld::render() { impl_->accountFrame(); }

float PhysicsWorld::interpolationAlpha() const {
    impl_->accountFrame();
    double dt = impl_->engine->time().fixedDeltaTime;
    return dt > 0 ? float(std::clamp(impl_->remainder / dt, 0.0, 1.0)) : 1.0f;
}

void PhysicsWorld::sceneUnloading(Scene& scene) {
    Impl& w = *impl_;
    auto inScene = [&](const Component* c) { return &c->gameObject().scene() == &scene; };
    // Silently: the scene's objects are going, nobody in it is told anything more. Bodies before
    // wheels and colliders, so that no compound or vehicle is rebuilt for each part that leaves.
    for (size_t i = w.joints.slots(); i-- > 0;)
        if (JointEntry* j = w.joints.at(i); j && inScene(j->comp)) removeJoint(*j->comp);
    w.dropPairsIn(scene);
    w.dropBroadphasePairsIn(scene);
    // Bullet finds a moving body it removes by a search from the front of its list of them: in
    // that list's order each is found at once, where any other order searches the whole list.
    auto& moving = w.world->getNonStaticRigidBodies();
    for (int i = 0; i < moving.size();) {
        btRigidBody* rb = moving[i];
        auto* e = rb->getUserIndex() == int(ObjectKind::Body) ? static_cast<BodyEntry*>(rb->getUserPointer())
                                                              : nullptr;
        if (e && inScene(e->comp)) removeBody(*e->comp);  // the list's last body takes its place
        if (i < moving.size() && moving[i] == rb) ++i;
    }
    for (size_t i = w.bodies.slots(); i-- > 0;)
        if (BodyEntry* b = w.bodies.at(i); b && inScene(b->comp)) removeBody(*b->comp);
    for (size_t i = w.wheels.slots(); i-- > 0;)
        if (WheelEntry* e = w.wheels.at(i); e && inScene(e->comp)) removeWheel(*e->comp);
    for (size_t i = w.colliders.slots(); i-- > 0;)
        if (ColliderEntry* c = w.colliders.at(i); c && inScene(c->comp)) removeCollider(*c->comp);
    w.compactLists();
    // With nothing left in it, the next scene gets a world as fresh as the first: Bullet's
    // broadphase and pair cache keep a history that would make the same run of a level end a
    // little differently after another scene than after none (a replay starts after none).
    if (w.bodies.size() == 0 && w.colliders.size() == 0 && w.wheels.size() == 0 && w.joints.size() == 0) {
        Vec3 g = physics::tb(w.world->getGravity());
        w.makeWorld();
        w.world->setGravity(bt(g));
        w.nextId = 1;
        w.nextWheelOrder = 0;
    }
}

// --- registration ------------------------------------------------------------------------------

void PhysicsWorld::addBody(Rigidbody& rb) {
    Impl& w = *impl_;
    if (rb.entry_) return;
    auto e = std::make_unique<BodyEntry>();
    e->comp = &rb;
    e->id = w.nextId++;
    e->placeholder = std::make_unique<btSphereShape>(0.05f);
    btRigidBody::btRigidBodyConstructionInfo info(1, &e->motion, e->placeholder.get(),
                                                  btVector3(0.1f, 0.1f, 0.1f));
    e->body = std::make_unique<btRigidBody>(info);
    e->body->setUserPointer(e.get());
    e->body->setUserIndex(int(ObjectKind::Body));
    e->body->setLinearVelocity(bt(rb.pendingVelocity_));
    e->body->setAngularVelocity(bt(rb.pendingAngularVelocity_));
    rb.entry_ = e.get();
    w.bodies.add(std::move(e));
    // Colliders, wheels and joints below may now belong to this body.
    w.markSubtreeDirty(rb.gameObject());
    w.structureDirty = true;
}

void PhysicsWorld::removeBody(Rigidbody& rb) {
    Impl& w = *impl_;
    BodyEntry* e = rb.entry_;
    if (!e) return;
    rb.pendingVelocity_ = {};
    rb.pendingAngularVelocity_ = {};
    for (JointEntry* j : std::vector<JointEntry*>(e->joints)) {
        w.releaseJoint(*j);
        j->dirty = true;
    }
    w.removeFromWorld(*e);
    e->vehicle.reset();
    for (ColliderEntry* c : e->owned) {
        w.releaseCollider(*c);
        c->owner = nullptr;
        c->child = -1;
        c->dirty = true;
    }
    for (WheelEntry* wh : e->ownedWheels) {
        wh->owner = nullptr;
        wh->index = -1;
        wh->dirty = true;
    }
    w.dropContactsOf(e->id);
    rb.entry_ = nullptr;
    w.bodies.erase(e);
    w.markSubtreeDirty(rb.gameObject());
    w.structureDirty = true;
}

void PhysicsWorld::addCollider(Collider& c) {
    Impl& w = *impl_;
    if (c.entry_) return;
    auto e = std::make_unique<ColliderEntry>();
    e->comp = &c;
    e->id = w.nextId++;
    c.entry_ = e.get();
    w.colliders.add(std::move(e));
    w.structureDirty = true;
}

void PhysicsWorld::removeCollider(Collider& c) {
    Impl& w = *impl_;
    ColliderEntry* e = c.entry_;
    if (!e) return;
    // Exits first, while the collider and its pairs still stand.
    w.dropPairsOf(e, true);
    w.dropContactsOf(e->id);
    for (auto& p : w.contactPairs) {
        if (p.a.collider == e) p.a.collider = nullptr;
        if (p.b.collider == e) p.b.collider = nullptr;
    }
    BodyEntry* owner = e->owner;
    w.releaseCollider(*e);
    if (owner && e->shape) owner->retired.push_back(std::move(e->shape));
    w.setOwner(*e, nullptr);
    c.entry_ = nullptr;
    w.colliders.erase(e);
    // The owner's compound still holds the shape that just went: rebuild it at once.
    if (owner) w.buildBody(*owner);
    w.structureDirty = true;
}

void PhysicsWorld::addWheel(WheelCollider& wheel) {
    Impl& w = *impl_;
    if (wheel.entry_) return;
    auto e = std::make_unique<WheelEntry>();
    e->comp = &wheel;
    e->order = w.nextWheelOrder++;
    wheel.entry_ = e.get();
    w.wheels.add(std::move(e));
    w.structureDirty = true;
}

void PhysicsWorld::removeWheel(WheelCollider& wheel) {
    Impl& w = *impl_;
    WheelEntry* e = wheel.entry_;
    if (!e) return;
    BodyEntry* owner = e->owner;
    w.setOwner(*e, nullptr);
    wheel.entry_ = nullptr;
    w.wheels.erase(e);
    if (owner) w.buildVehicle(*owner);
    w.structureDirty = true;
}

void PhysicsWorld::addJoint(Joint& joint) {
    Impl& w = *impl_;
    if (joint.entry_) return;
    auto e = std::make_unique<JointEntry>();
    e->comp = &joint;
    e->id = w.nextId++;
    joint.entry_ = e.get();
    w.joints.add(std::move(e));
    w.structureDirty = true;
}

void PhysicsWorld::removeJoint(Joint& joint) {
    Impl& w = *impl_;
    JointEntry* e = joint.entry_;
    if (!e) return;
    w.releaseJoint(*e);
    joint.entry_ = nullptr;
    w.joints.erase(e);
}

}  // namespace tb
