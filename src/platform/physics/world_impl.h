#pragma once
// The physics world's insides: one entry per registered component, the Bullet objects built for
// them, and the bookkeeping of trigger overlaps and touching pairs between steps.
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/bullet_math.h"
#include "platform/physics/collider.h"
#include "platform/physics/joints.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"

namespace tb::physics {

class TruckVehicle;
class FilteringRaycaster;
struct BodyEntry;

// Collision filter groups. Static colliders never pair with each other nor with static
// triggers, so the ground does not fill the pair cache with pairs nobody reports.
enum Group : int {
    kBodyGroup = 1,
    kStaticGroup = 2,
    kStaticTriggerGroup = 4,
    kBodyTriggerGroup = 8,
};

// What a Bullet collision object stands for (its user pointer is the entry, user index the kind).
enum class ObjectKind : int { Body = 1, Static = 2, Trigger = 3 };

struct ColliderEntry {
    Collider* comp = nullptr;
    uint32_t id = 0;
    size_t slot = 0;             // in the world's list
    BodyEntry* owner = nullptr;  // the body it moves with, or null
    int child = -1;              // index in the owner's compound (solid colliders)
    bool trigger = false;        // as built
    bool dirty = true;           // ownership or shape to be rebuilt
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // static solid or trigger ghost; null in a compound
    btTransform localToBody = btTransform::getIdentity();  // collider frame in the body object's frame
    uint64_t poseVersion = ~0ull;  // Transform version last pushed (static and body-less triggers)
    // The component's values at the last build, to notice changes.
    Collider::Shape builtShape{};
    Vec3 builtDims{}, builtCenter{};
    float builtFriction = 0, builtBounce = 0;
};

struct WheelEntry {
    WheelCollider* comp = nullptr;
    uint32_t order = 0;  // of registration, which is the order of the owner's wheels
    size_t slot = 0;
    BodyEntry* owner = nullptr;
    int index = -1;  // in the owner's vehicle
    bool dirty = true;
    // Results of the last step.
    Vec3 worldPosition{};
    Quat worldRotation = Quat::identity();
    bool grounded = false;
    float rpm = 0;
    WheelHit hit;
    // Values at the last build.
    float builtRadius = 0, builtTravel = 0, builtSpring = 0, builtDamper = 0, builtGrip = 0, builtRoll = 0,
          builtMaxForce = 0;
    Vec3 builtCenter{};
};

struct JointEntry {
    Joint* comp = nullptr;
    uint32_t id = 0;
    size_t slot = 0;
    BodyEntry* a = nullptr;
    BodyEntry* b = nullptr;  // null: the world
    Rigidbody* builtConnected = nullptr;
    bool dirty = true;
    std::unique_ptr<btTypedConstraint> constraint;
};

class BodyMotionState : public btMotionState {
public:
    btTransform pose = btTransform::getIdentity();
    void getWorldTransform(btTransform& t) const override { t = pose; }
    void setWorldTransform(const btTransform& t) override { pose = t; }
};

struct BodyEntry {
    Rigidbody* comp = nullptr;
    uint32_t id = 0;
    size_t slot = 0;
    bool dirty = true;   // shape, mass or wheels to be rebuilt
    bool added = false;  // in the Bullet world
    BodyMotionState motion;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> placeholder;  // for a body without solid colliders
    std::unique_ptr<btRigidBody> body;
    std::vector<std::unique_ptr<btCollisionShape>> retired;  // old child shapes, freed after a rebuild
    // Every collider and wheel whose owner this is, in the order of registration, rebuilt or not.
    std::vector<ColliderEntry*> owned;
    std::vector<WheelEntry*> ownedWheels;
    // As built: compound children in child order, ghosts that ride along, the vehicle's wheels.
    std::vector<ColliderEntry*> solids;
    std::vector<ColliderEntry*> triggers;
    std::vector<WheelEntry*> wheels;
    std::unique_ptr<TruckVehicle> vehicle;
    bool vehicleAdded = false;        // the wheels take part in the steps (a dynamic, added chassis)
    std::vector<JointEntry*> joints;  // every joint touching this body
    // Values at the last apply.
    float mass = 0, drag = -1, angularDrag = -1;
    double dragDt = 0;
    Vec3 com{};
    bool kinematic = false, gravity = true;
    // Transform bookkeeping.
    uint64_t writtenVersion = ~0ull;
    Pose previous, current;
    // Velocities before the step, for the impact speed of new contacts.
    btVector3 preLinear{0, 0, 0}, preAngular{0, 0, 0}, preCom{0, 0, 0};

    btTransform objectToCom() const { return btTransform(btQuaternion::getIdentity(), bt(com)); }
    // The object's world pose from the body's centre-of-mass pose.
    btTransform objectPose() const { return body->getCenterOfMassTransform() * objectToCom().inverse(); }
};

// A trigger overlap between two colliders (the trigger first; for two triggers, the lower id).
struct TriggerPair {
    uint64_t key = 0;
    ColliderEntry* trigger = nullptr;
    ColliderEntry* other = nullptr;
    friend bool operator<(const TriggerPair& a, const TriggerPair& b) { return a.key < b.key; }
};

// One side of a touching pair: a body or a static collider.
struct ContactSide {
    BodyEntry* body = nullptr;
    ColliderEntry* collider = nullptr;  // the collider at the fastest point
};

struct ContactPair {
    uint64_t key = 0;
    ContactSide a, b;
    bool touching = false;  // reported; until then the pair is only near (points, none at depth)
    float bestSpeed = -1;
    btVector3 bestRelative{0, 0, 0};  // velocity of a relative to b at the fastest point
    btVector3 bestPoint{0, 0, 0};
    float minDistance = 0;
    int order = 0;  // manifold index, so that equal keys sort the same way every time
    friend bool operator<(const ContactPair& x, const ContactPair& y) {
        return x.key != y.key ? x.key < y.key : x.order < y.order;
    }
};

enum class ReportKind { TriggerEnter, TriggerStay, TriggerExit, Collision };

// The entries of one kind, in the order they were registered (which is the order Bullet is given
// them, and so part of what makes runs repeat). Taking one out frees it and leaves a hole that
// walks pass over; compact() closes the holes where no walk is under way, so that an unload of
// thousands costs each entry once instead of a search and a shift of the list each.
template <class Entry>
class EntryList {
public:
    class iterator {
    public:
        iterator(const std::vector<std::unique_ptr<Entry>>* items, size_t at) : items_(items), at_(at) {
            skipHoles();
        }
        const std::unique_ptr<Entry>& operator*() const { return (*items_)[at_]; }
        iterator& operator++() {
            ++at_;
            skipHoles();
            return *this;
        }
        bool operator==(const iterator& o) const { return at_ == o.at_; }

    private:
        void skipHoles() {
            while (at_ < items_->size() && !(*items_)[at_]) ++at_;
        }
        const std::vector<std::unique_ptr<Entry>>* items_;
        size_t at_;
    };
    iterator begin() const { return {&items_, 0}; }
    iterator end() const { return {&items_, items_.size()}; }
    size_t size() const { return items_.size() - holes_; }
    void reserve(size_t n) { items_.reserve(n); }

    Entry& add(std::unique_ptr<Entry> e) {
        e->slot = items_.size();
        items_.push_back(std::move(e));
        return *items_.back();
    }
    void erase(const Entry* e) {
        if (e->slot < items_.size() && items_[e->slot].get() == e) {
            items_[e->slot].reset();
            ++holes_;
        }
    }
    void compact() {
        if (holes_ == 0) return;
        size_t out = 0;
        for (auto& e : items_)
            if (e) {
                e->slot = out;
                items_[out++] = std::move(e);
            }
        items_.resize(out);
        holes_ = 0;
    }
    // Slot by slot, holes included (null), for walks that take entries out as they go.
    size_t slots() const { return items_.size(); }
    Entry* at(size_t slot) const { return items_[slot].get(); }

private:
    std::vector<std::unique_ptr<Entry>> items_;
    size_t holes_ = 0;
};

// A report waiting for delivery. Refs, because a hook may destroy what a later report names.
struct Report {
    ReportKind kind{};
    Ref<Collider> a, b;
    Ref<Rigidbody> bodyA, bodyB;
    Vec3 relative{};  // of a against b
    Vec3 point{};
};

}  // namespace tb::physics

namespace tb {

struct PhysicsWorld::Impl {
    explicit Impl(Engine& e);
    ~Impl();
    // Bullet's world, empty and new (the collision configuration is kept).
    void makeWorld();

    Engine* engine;
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::unique_ptr<physics::FilteringRaycaster> raycaster;

    uint32_t nextId = 1;
    uint32_t nextWheelOrder = 0;
    physics::EntryList<physics::BodyEntry> bodies;
    physics::EntryList<physics::ColliderEntry> colliders;
    physics::EntryList<physics::WheelEntry> wheels;
    physics::EntryList<physics::JointEntry> joints;
    bool structureDirty = true;

    std::vector<physics::TriggerPair> triggerPairs, triggerScratch;
    std::vector<physics::ContactPair> contactPairs, contactScratch, contactCurrent;
    std::vector<physics::Report> reports;
    std::vector<physics::BodyEntry*> teleportGroup;
    size_t deliverIndex = 0;
    bool delivering = false;

    long long steps = 0;
    // Mirror of the engine's fixed-step remainder, for interpolation.
    double remainder = 0;
    long long accountedFrame = -1;
    int stepsThisFrame = 0;
    long long stepFrame = -1;
    void accountFrame();

    // world_build.cpp, world_step.cpp
    void sync();
    void buildBody(physics::BodyEntry& b);
    void buildStatic(physics::ColliderEntry& c);
    void buildTriggerGhost(physics::ColliderEntry& c);
    void buildVehicle(physics::BodyEntry& b);
    void buildJoint(physics::JointEntry& j);
    void releaseCollider(physics::ColliderEntry& c);
    void releaseJoint(physics::JointEntry& j);
    void removeFromWorld(physics::BodyEntry& b);
    void addToWorld(physics::BodyEntry& b);
    void applyBodySettings(physics::BodyEntry& b, bool force);
    void setKinematicNow(physics::BodyEntry& b, bool kinematic);
    void pushPoses();
    void applyWheelInputs();
    void updateWheelOutputs(physics::BodyEntry& b, double dt);
    void readBack();
    void teleport(physics::BodyEntry& root, const btTransform& objectPose);
    // After game code put a body somewhere: its pairs and bounding box follow, and it wakes.
    void reseat(btRigidBody& rb);
    physics::BodyEntry* ownerOf(const Component& c) const;
    // Keeps the owner's list of what it owns in step with the entry.
    void setOwner(physics::ColliderEntry& c, physics::BodyEntry* owner);
    void setOwner(physics::WheelEntry& w, physics::BodyEntry* owner);
    void markSubtreeDirty(GameObject& root);
    void compactLists();

    // world_reports.cpp
    void scanTriggers();
    void scanContacts();
    void deliver();
    void dropPairsOf(physics::ColliderEntry* c, bool reportExits);
    void dropContactsOf(uint32_t id);
    // Every trigger and contact pair with a side in `scene`, silently.
    void dropPairsIn(const Scene& scene);
    // The same in Bullet's pair cache, in one walk: Bullet walks every pair for each object it
    // removes, which over a whole scene of resting props would be a walk per prop.
    void dropBroadphasePairsIn(const Scene& scene);
    void deliverTo(GameObject& target, const physics::Report& r, bool sideA);
};

}  // namespace tb
