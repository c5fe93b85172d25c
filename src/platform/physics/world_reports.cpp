// Trigger and collision reports: found by scanning Bullet's contact manifolds after each step
// and comparing with the step before.
#include <algorithm>

#include "platform/core/engine.h"
#include "platform/physics/world_impl.h"

namespace tb {

using namespace physics;

namespace {

// The user index carries the ObjectKind and the user pointer the matching entry: a BodyEntry for
// Body, a ColliderEntry for Static and Trigger. The casts in both scans rely on that pairing.
ObjectKind kindOf(const btCollisionObject* o) { return ObjectKind(o->getUserIndex()); }

// The collider a manifold point touches on one side: a compound child, or the object itself.
ColliderEntry* colliderAt(const btCollisionObject* o, int childIndex) {
    switch (kindOf(o)) {
        case ObjectKind::Body: {
            auto* b = static_cast<BodyEntry*>(o->getUserPointer());
            // Bullet's child index is taken as an index into solids, so the two lists must keep
            // the same order.
            if (childIndex >= 0 && size_t(childIndex) < b->solids.size())
                return b->solids[size_t(childIndex)];
            // Without a usable index the choice is clear only when the body has exactly one solid.
            // With none or several the result is null, and the scans drop a pair with an
            // unresolved side.
            return b->solids.size() == 1 ? b->solids.front() : nullptr;
        }
        case ObjectKind::Static:
        case ObjectKind::Trigger:
            return static_cast<ColliderEntry*>(o->getUserPointer());
    }
    return nullptr;
}

// The first id fills the high half: (3, 7) gives 0x0000000300000007, while (7, 3) gives another
// key. Callers must therefore settle the order of the two sides before they build a key.
uint64_t pairKey(uint32_t a, uint32_t b) { return (uint64_t(a) << 32) | b; }

// Both entries must be non-null. The bodies come from the colliders' owners and stay unset for a
// collider without one; relative and point are left for the caller to fill.
Report makeReport(ReportKind kind, ColliderEntry* a, ColliderEntry* b) {
    Report r;
    r.kind = kind;
    r.a = a->comp;
    r.b = b->comp;
    if (a->owner) r.bodyA = a->owner->comp;
    if (b->owner) r.bodyB = b->owner->comp;
    return r;
}

}  // namespace

// Builds this step's sorted list of overlapping pairs, then compares it with triggerPairs from the
// scan before. A pair found for the first time gets an enter and a stay in the same scan; one that
// is gone gets an exit only.
void PhysicsWorld::Impl::scanTriggers() {
    triggerScratch.clear();
    const int n = dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        if (kindOf(o0) != ObjectKind::Trigger && kindOf(o1) != ObjectKind::Trigger) continue;
        // Overlap means real depth: points also stand at small distances outside.
        int found = -1;
        for (int p = 0; p < m->getNumContacts(); ++p)
            if (m->getContactPoint(p).getDistance() < 0) {
                found = p;
                break;
            }
        if (found < 0) continue;
        const btManifoldPoint& pt = m->getContactPoint(found);
        ColliderEntry* c0 = colliderAt(o0, pt.m_index0);
        ColliderEntry* c1 = colliderAt(o1, pt.m_index1);
        if (!c0 || !c1 || c0 == c1) continue;
        // A body's trigger does not report the body's own colliders. The null test comes first so
        // that two colliders without an owner are not taken for parts of one body.
        if (c0->owner && c0->owner == c1->owner) continue;
        TriggerPair tp;
        bool t0 = kindOf(o0) == ObjectKind::Trigger, t1 = kindOf(o1) == ObjectKind::Trigger;
        if (t0 && t1) {
            // With a trigger on both sides the lower id takes the trigger role. Bullet may list
            // the two objects in either order, and without a fixed rule the key could change
            // between steps and look like an exit followed by an enter.
            tp.trigger = c0->id < c1->id ? c0 : c1;
            tp.other = c0->id < c1->id ? c1 : c0;
        } else {
            tp.trigger = t0 ? c0 : c1;
            tp.other = t0 ? c1 : c0;
        }
        // The key is ordered by role, not by size: trigger 9 with other 4 is stored as (9, 4).
        tp.key = pairKey(tp.trigger->id, tp.other->id);
        triggerScratch.push_back(tp);
    }
    // One pair can come from several manifolds, for instance when a compound overlaps with more
    // than one child. Sorting puts equal keys side by side, which std::unique needs to remove the
    // repeats.
    std::sort(triggerScratch.begin(), triggerScratch.end());
    triggerScratch.erase(
        std::unique(triggerScratch.begin(), triggerScratch.end(),
                    [](const TriggerPair& a, const TriggerPair& b) { return a.key == b.key; }),
        triggerScratch.end());

    // Both lists are sorted: a pair is looked up in the other by binary search.
    auto has = [](const std::vector<TriggerPair>& pairs, uint64_t key) {
        return std::binary_search(pairs.begin(), pairs.end(), TriggerPair{key, nullptr, nullptr});
    };
    for (const TriggerPair& p : triggerScratch)
        if (!has(triggerPairs, p.key))
            reports.push_back(makeReport(ReportKind::TriggerEnter, p.trigger, p.other));
    for (const TriggerPair& p : triggerScratch)
        reports.push_back(makeReport(ReportKind::TriggerStay, p.trigger, p.other));
    // These pairs date from the last scan, so their entries must still be alive here. That is why
    // dropPairsOf and dropPairsIn take pairs out of the list.
    for (const TriggerPair& p : triggerPairs)
        if (!has(triggerScratch, p.key))
            reports.push_back(makeReport(ReportKind::TriggerExit, p.trigger, p.other));
    // The new list becomes the reference for the next scan, and the old one lends its storage to
    // it.
    triggerPairs.swap(triggerScratch);
}

// Works in three passes: one record per manifold, then one per pair of bodies, then a comparison
// with contactPairs to decide which pairs have just begun to touch. Only that beginning is
// reported; there is no stay or exit for collisions.
void PhysicsWorld::Impl::scanContacts() {
    contactCurrent.clear();
    const int n = dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        ObjectKind k0 = kindOf(o0), k1 = kindOf(o1);
        if (k0 == ObjectKind::Trigger || k1 == ObjectKind::Trigger) continue;
        // A static side has no body entry. Its velocity then counts as zero and its id comes from
        // the collider.
        BodyEntry* b0 = k0 == ObjectKind::Body ? static_cast<BodyEntry*>(o0->getUserPointer()) : nullptr;
        BodyEntry* b1 = k1 == ObjectKind::Body ? static_cast<BodyEntry*>(o1->getUserPointer()) : nullptr;
        // Only a body that physics moves reports hits: kinematic and static ones alone do not.
        if (!(b0 && !b0->kinematic) && !(b1 && !b1->kinematic)) continue;
        // Neither side awake: the narrowphase left the manifold as it was and nothing moved, so
        // the pair stands as the last step found it (a prop asleep on the ground, say).
        if (!o0->isActive() && !o1->isActive()) {
            // These ids and their order must follow the same rule as the key built further down,
            // or the record from the last step would not be found.
            uint32_t id0 = b0 ? b0->id : static_cast<ColliderEntry*>(o0->getUserPointer())->id;
            uint32_t id1 = b1 ? b1->id : static_cast<ColliderEntry*>(o1->getUserPointer())->id;
            uint64_t key = pairKey(std::min(id0, id1), std::max(id0, id1));
            auto old = std::lower_bound(contactPairs.begin(), contactPairs.end(), key,
                                        [](const ContactPair& p, uint64_t k) { return p.key < k; });
            // The old record is reused only if both of its colliders are still known; otherwise
            // the manifold is measured again like any other.
            if (old != contactPairs.end() && old->key == key && old->a.collider && old->b.collider) {
                contactCurrent.push_back(*old);
                // The copy brings along the manifold index of the last step, so it is replaced by
                // the present one.
                contactCurrent.back().order = i;
                continue;
            }
        }
        ContactPair cp;
        // Starts far above any real distance, so the first point sets it.
        cp.minDistance = 1e30f;
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            cp.minDistance = std::min(cp.minDistance, float(pt.getDistance()));
            btVector3 at = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
            // Velocities from before the step: by now the solver has taken the impact out.
            btVector3 v0 = b0 ? b0->preLinear + b0->preAngular.cross(at - b0->preCom) : btVector3(0, 0, 0);
            // The velocity of a point on a turning body is the linear part plus angular velocity
            // cross arm: with angular (0, 0, 2) and arm (1, 0, 0) the turning adds (0, 2, 0).
            btVector3 v1 = b1 ? b1->preLinear + b1->preAngular.cross(at - b1->preCom) : btVector3(0, 0, 0);
            btVector3 rel = v0 - v1;
            float speed = float(rel.length());
            // The fastest point supplies the speed, place and colliders of the record, while
            // minDistance is taken over all points. On equal speeds the earlier point stays.
            if (speed > cp.bestSpeed) {
                cp.bestSpeed = speed;
                cp.bestRelative = rel;
                cp.bestPoint = at;
                cp.a = {b0, colliderAt(o0, pt.m_index0)};
                cp.b = {b1, colliderAt(o1, pt.m_index1)};
            }
        }
        if (!cp.a.collider || !cp.b.collider) continue;
        uint32_t id0 = b0 ? b0->id : cp.a.collider->id;
        uint32_t id1 = b1 ? b1->id : cp.b.collider->id;
        // The lower id becomes side a, so the key is the same whichever way round Bullet lists the
        // objects. The relative velocity is a minus b and must turn with the sides: ids 8 and 5
        // with (3, 0, 0) become 5 and 8 with (-3, 0, 0).
        if (id0 > id1) {
            std::swap(id0, id1);
            std::swap(cp.a, cp.b);
            cp.bestRelative = -cp.bestRelative;
        }
        cp.key = pairKey(id0, id1);
        cp.order = i;
        contactCurrent.push_back(cp);
    }
    // Equal keys must be neighbours for the merge below, and the merged list inherits the order
    // that the binary searches in contactPairs need.
    std::sort(contactCurrent.begin(), contactCurrent.end());

    // One record per pair of bodies: a compound touches through a manifold per child.
    contactScratch.clear();
    for (const ContactPair& c : contactCurrent) {
        if (!contactScratch.empty() && contactScratch.back().key == c.key) {
            ContactPair& agg = contactScratch.back();
            agg.minDistance = std::min(agg.minDistance, c.minDistance);
            if (c.bestSpeed > agg.bestSpeed) {
                // Assigning c replaces the whole record, so the smallest distance is saved first.
                // Merging speed 1 at -0.02 with speed 4 at -0.01 gives speed 4 at -0.02.
                float d = agg.minDistance;
                agg = c;
                agg.minDistance = d;
            }
        } else {
            contactScratch.push_back(c);
        }
    }
    // A pair becomes touching at its first point at depth and stays so while it has points;
    // its impact speed is the largest seen since its first point appeared.
    for (ContactPair& c : contactScratch) {
        auto old = std::lower_bound(contactPairs.begin(), contactPairs.end(), c.key,
                                    [](const ContactPair& p, uint64_t key) { return p.key < key; });
        bool had = old != contactPairs.end() && old->key == c.key;
        // A pair already touching was reported when it began. If it loses all its points for a
        // step it drops out of the list, and the next touch counts as new.
        if (had && old->touching) {
            c.touching = true;
            continue;
        }
        // A pair may have points before it has depth, and the solver can slow it meanwhile. If it
        // came in at 6 and is down to 2 when the distance reaches zero, the report still says 6.
        if (had && old->bestSpeed > c.bestSpeed) {
            c.bestSpeed = old->bestSpeed;
            c.bestRelative = old->bestRelative;
            c.bestPoint = old->bestPoint;
            if (old->a.collider) c.a.collider = old->a.collider;
            if (old->b.collider) c.b.collider = old->b.collider;
        }
        // A distance of exactly zero counts as touching here, while scanTriggers asks for a
        // negative one.
        if (c.minDistance <= 0) {
            c.touching = true;
            Report r = makeReport(ReportKind::Collision, c.a.collider, c.b.collider);
            if (c.a.body) r.bodyA = c.a.body->comp;
            if (c.b.body) r.bodyB = c.b.body->comp;
            r.relative = physics::tb(c.bestRelative);
            r.point = physics::tb(c.bestPoint);
            reports.push_back(std::move(r));
        }
    }
    // Pairs not yet touching are kept too, since their best speed is needed when they do touch.
    contactPairs.swap(contactScratch);
}

// Must run while c and its partners are still alive, as exits are built from their entries. Once
// removed, a pair that still overlaps at the next scan enters again.
void PhysicsWorld::Impl::dropPairsOf(ColliderEntry* c, bool reportExits) {
    auto touches = [&](const TriggerPair& p) { return p.trigger == c || p.other == c; };
    if (reportExits)
        for (const TriggerPair& p : triggerPairs)
            if (touches(p)) reports.push_back(makeReport(ReportKind::TriggerExit, p.trigger, p.other));
    triggerPairs.erase(std::remove_if(triggerPairs.begin(), triggerPairs.end(), touches), triggerPairs.end());
    // Exits go out at once, before the caller carries on. If a delivery is already running, its
    // loop picks up the added reports instead.
    if (reportExits && !delivering) deliver();
}

// Forgets the scene's trigger and contact pairs without reporting exits. Entries are read to find
// their scene, so this has to come before they are freed.
void PhysicsWorld::Impl::dropPairsIn(const Scene& scene) {
    auto in = [&](const Component* c) { return c && &c->gameObject().scene() == &scene; };
    triggerPairs.erase(
        std::remove_if(triggerPairs.begin(), triggerPairs.end(),
                       [&](const TriggerPair& p) { return in(p.trigger->comp) || in(p.other->comp); }),
        triggerPairs.end());
    // Either the body or the collider is enough to place a side in the scene.
    auto sideIn = [&](const ContactSide& s) {
        return (s.body && in(s.body->comp)) || (s.collider && in(s.collider->comp));
    };
    contactPairs.erase(std::remove_if(contactPairs.begin(), contactPairs.end(),
                                      [&](const ContactPair& p) { return sideIn(p.a) || sideIn(p.b); }),
                       contactPairs.end());
}

void PhysicsWorld::Impl::dropBroadphasePairsIn(const Scene& scene) {
    struct InScene : btOverlapCallback {
        const Scene* scene;
        // The kind is checked before the user pointer is cast; an object of no known kind counts
        // as outside the scene.
        bool in(const btBroadphaseProxy* proxy) const {
            const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            const Component* c = nullptr;
            if (o->getUserIndex() == int(ObjectKind::Body))
                c = static_cast<const BodyEntry*>(o->getUserPointer())->comp;
            else if (o->getUserIndex() == int(ObjectKind::Static) ||
                     o->getUserIndex() == int(ObjectKind::Trigger))
                c = static_cast<const ColliderEntry*>(o->getUserPointer())->comp;
            return c && &c->gameObject().scene() == scene;
        }
        // True takes the pair out, with its collision algorithm and contact points.
        bool processOverlap(btBroadphasePair& pair) override {
            return in(pair.m_pProxy0) || in(pair.m_pProxy1);
        }
    } inScene;
    inScene.scene = &scene;
    broadphase->getOverlappingPairCache()->processAllOverlappingPairs(&inScene, dispatcher.get());
}

// The id may sit in either half of the key: 0x0000000500000008 goes for id 5 and for id 8. The
// touching state goes too, so a pair still at depth is reported as a new collision by the next
// scan.
void PhysicsWorld::Impl::dropContactsOf(uint32_t id) {
    contactPairs.erase(std::remove_if(contactPairs.begin(), contactPairs.end(),
                                      [&](const ContactPair& p) {
                                          return uint32_t(p.key >> 32) == id ||
                                                 uint32_t(p.key & 0xffffffffu) == id;
                                      }),
                       contactPairs.end());
}

// Every component of `target` (enabled or not, as a game engine does) hears of the other side.
void PhysicsWorld::Impl::deliverTo(GameObject& target, const Report& r, bool sideA) {
    // If the other collider no longer exists there is nothing to pass to the hooks, so the report
    // is dropped.
    Collider* other = sideA ? r.b.get() : r.a.get();
    if (!other) return;
    Rigidbody* otherBody = sideA ? r.bodyB.get() : r.bodyA.get();
    Collision hit;
    if (r.kind == ReportKind::Collision) {
        hit.gameObject = &other->gameObject();
        hit.collider = other;
        hit.body = otherBody ? &otherBody->gameObject() : nullptr;
        // The other side's velocity as seen from this one.
        hit.relativeVelocity = sideA ? -r.relative : r.relative;
        hit.point = r.point;
    }
    const auto& comps = target.components();
    // A hook may add components, so the size is read again each round and access goes by index
    // rather than by iterator.
    for (size_t i = 0; i < comps.size(); ++i) {
        // An earlier hook may have switched the object off, which ends the delivery to its
        // remaining components.
        if (!target.activeInHierarchy()) return;
        Component& c = *comps[i];
        if (c.destroyed() || !c.awoken()) continue;
        switch (r.kind) {
            case ReportKind::TriggerEnter:
                engine->guard(c, "onTriggerEnter", [&] { c.onTriggerEnter(*other); });
                break;
            case ReportKind::TriggerStay:
                engine->guard(c, "onTriggerStay", [&] { c.onTriggerStay(*other); });
                break;
            case ReportKind::TriggerExit:
                engine->guard(c, "onTriggerExit", [&] { c.onTriggerExit(*other); });
                break;
            case ReportKind::Collision:
                engine->guard(c, "onCollisionEnter", [&] { c.onCollisionEnter(hit); });
                break;
        }
    }
}

void PhysicsWorld::Impl::deliver() {
    if (delivering) return;
    delivering = true;
    // Hooks may add reports (a collider switched off inside a trigger): they join the queue.
    for (size_t i = 0; i < reports.size(); ++i) {
        // A copy, because a hook that adds a report can make the vector reallocate and leave a
        // reference dangling.
        Report r = reports[i];
        Collider* a = r.a.get();
        Collider* b = r.b.get();
        if (!a || !b) continue;
        // A collider switched off by an earlier hook has had its exit; nothing more of it.
        if (r.kind != ReportKind::TriggerExit && (!a->entry_ || !b->entry_)) continue;
        // Side a takes the first two places and side b the last two, which is what t < 2 tells
        // deliverTo.
        GameObject* targets[4] = {&a->gameObject(), r.bodyA ? &r.bodyA->gameObject() : nullptr,
                                  &b->gameObject(), r.bodyB ? &r.bodyB->gameObject() : nullptr};
        for (int t = 0; t < 4; ++t) {
            GameObject* o = targets[t];
            if (!o) continue;
            bool repeat = false;
            // Collider and body often sit on the same object, which would otherwise hear of the
            // report twice.
            for (int u = 0; u < t; ++u) repeat |= targets[u] == o;
            if (!repeat) deliverTo(*o, r, t < 2);
        }
    }
    reports.clear();
    delivering = false;
}

}  // namespace tb
