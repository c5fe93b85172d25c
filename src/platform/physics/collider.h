#pragma once
// Colliders. A collider on an object with a Rigidbody, or on a child of one (down to the next
// Rigidbody), is part of that body's compound shape; a collider with no body above it is static.
// Each collider keeps its own object's tag, and trigger reports name the collider itself, so a
// sensor can tell a truck's body ("Player") from its nose ("Front") and tail ("Back").
// Sizes are in the collider's own axes and are scaled by its object's lossy scale.
#include "platform/core/component.h"

namespace tb {

class PhysicsWorld;
class Registry;
class Rigidbody;
namespace physics {
struct ColliderEntry;
}

class Collider : public Component {
public:
    bool isTrigger = false;  // reports enter / stay / exit, pushes nothing
    Vec3 center{};           // offset in the object's own axes
    float friction = 0.6f;   // of a body, the first solid collider's values count
    float bounciness = 0.0f;

    // The body this collider moves with, or null for a static collider.
    Rigidbody* attachedRigidbody() const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // Physics internals.
    enum class Shape { Box, Sphere, Capsule };
    virtual Shape shape() const = 0;
    // Shape dimensions: box half extents; sphere (r); capsule (r, half the cylinder, axis).
    virtual Vec3 dimensions() const = 0;
    physics::ColliderEntry* entry_ = nullptr;

private:
    PhysicsWorld* world_ = nullptr;
};

class BoxCollider : public Collider {
public:
    Vec3 size{1, 1, 1};
    Shape shape() const override { return Shape::Box; }
    Vec3 dimensions() const override { return size * 0.5f; }
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    Shape shape() const override { return Shape::Sphere; }
    Vec3 dimensions() const override { return {radius, 0, 0}; }
};

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;  // end to end, caps included
    int direction = 1;    // the long axis: 0 x, 1 y, 2 z
    Shape shape() const override { return Shape::Capsule; }
    Vec3 dimensions() const override;
};

// Box, sphere and capsule colliders.
void registerColliders(Registry& registry);

}  // namespace tb
