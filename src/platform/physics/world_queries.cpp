/*
 * Answers two read-only questions about the physics world: what a ray hits first, and where a body
 * should be drawn between steps. A ray query syncs the world, lets Bullet find the nearest hit
 * through a filtering callback, then turns the hit object's user index and pointer back into
 * components. The drawing pose comes from the object's Rigidbody and needs no sync.
 */
#include <cmath>

#include "platform/physics/world_impl.h"

namespace tb {

using namespace physics;

namespace {
struct QueryCallback : btCollisionWorld::ClosestRayResultCallback {
    QueryCallback(const btVector3& from, const btVector3& to, bool triggers)
        : ClosestRayResultCallback(from, to), hitTriggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!hitTriggers && !obj->hasContactResponse()) return false;
        return ClosestRayResultCallback::needsCollision(proxy);
    }
    // Bullet reports successively closer hits, so the last child stored belongs to the hit that is
    // kept.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Which child of a compound was hit.
        child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    bool hitTriggers;
    int child = -1;
};
}  // namespace

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
                           bool hitTriggers) {
    Impl& w = *impl_;
    w.sync();
    Vec3 d = direction.normalized();
    // Written as a negation so that a NaN distance is refused too. On any false return hit keeps
    // its old contents.
    if (d.sqrLength() == 0 || !(maxDistance > 0)) return false;
    btVector3 from = bt(origin), to = bt(origin + d * maxDistance);
    QueryCallback cb(from, to, hitTriggers);
    w.world->rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    const btCollisionObject* o = cb.m_collisionObject;
    hit = RaycastHit{};
    hit.point = physics::tb(cb.m_hitPointWorld);
    hit.normal = physics::tb(cb.m_hitNormalWorld.normalized());
    // The fraction runs along the whole ray: 0.25 of a maxDistance of 20 gives 5.
    hit.distance = maxDistance * float(cb.m_closestHitFraction);
    switch (ObjectKind(o->getUserIndex())) {
        case ObjectKind::Body: {
            auto* b = static_cast<BodyEntry*>(o->getUserPointer());
            hit.rigidbody = b->comp;
            // Compound children and solids share one order, so the child index picks the collider;
            // an index out of range falls back to the first solid.
            if (cb.child >= 0 && size_t(cb.child) < b->solids.size())
                hit.collider = b->solids[size_t(cb.child)]->comp;
            else if (!b->solids.empty())
                hit.collider = b->solids.front()->comp;
            break;
        }
        case ObjectKind::Static:
        case ObjectKind::Trigger: {
            auto* c = static_cast<ColliderEntry*>(o->getUserPointer());
            hit.collider = c->comp;
            hit.rigidbody = c->owner ? c->owner->comp : nullptr;
            break;
        }
    }
    return true;
}

bool PhysicsWorld::renderPose(const GameObject& object, Pose& out) const {
    // The first Rigidbody with an entry decides; without one, out is left untouched.
    for (const auto& c : object.components())
        if (auto* rb = dynamic_cast<const Rigidbody*>(c.get()); rb && rb->entry_) {
            out = rb->interpolatedPose(interpolationAlpha());
            return true;
        }
    return false;
}

}  // namespace tb
