/*
 * Enrols colliders with the physics world: awake finds the world, enabling adds an entry,
 * disabling or destroying removes it. The world sets and clears `entry_`, so a second add or
 * remove does nothing.
 */
#include "platform/physics/collider.h"

#include "platform/core/engine.h"
#include "platform/physics/world_impl.h"
#include "platform/scenes/registry.h"

namespace tb {

void Collider::awake() { world_ = &engine().service<PhysicsWorld>(); }
void Collider::onEnable() {
    if (world_) world_->addCollider(*this);
}
void Collider::onDisable() {
    if (world_) world_->removeCollider(*this);
}
void Collider::onDestroy() {
    if (world_) world_->removeCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // A clean entry already knows its owner. A dirty one may be stale, so the world searches
    // afresh; before awake there is no world to ask.
    if (entry_ && !entry_->dirty) return entry_->owner ? entry_->owner->comp : nullptr;
    if (world_) {
        physics::BodyEntry* b = world_->impl().ownerOf(*this);
        return b ? b->comp : nullptr;
    }
    return getComponentInParent<Rigidbody>();
}

}  // namespace tb

namespace tb {
Vec3 CapsuleCollider::dimensions() const {
    // Half the height less one cap: height 2 with radius 0.5 gives 0.5. Height 0.8 would give
    // -0.1, so the clamp leaves a plain sphere.
    return {radius, std::max(0.0f, height * 0.5f - radius), float(direction)};
}

namespace {
template <class C>
void colliderFields(ComponentBuilder<C>& b) {
    b.field("isTrigger", &Collider::isTrigger)
        .field("center", &Collider::center)
        .field("friction", &Collider::friction)
        .field("bounciness", &Collider::bounciness);
}
}  // namespace

void registerColliders(Registry& r) {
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
}

}  // namespace tb
