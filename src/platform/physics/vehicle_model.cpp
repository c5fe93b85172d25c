#include "platform/physics/vehicle_model.h"

#include <algorithm>
#include <cmath>

namespace tb::physics {

namespace {

// Where a segment from `from` to `to` (world) enters a box of the given half extents standing at
// `pose`, as a fraction of the segment below `closest`; the entry face's normal in `normal`. A
// segment that starts inside the box does not hit it, as Bullet's own convex cast decides.
bool segmentEntersBox(const btVector3& from, const btVector3& to, const btTransform& pose,
                      const btVector3& half, btScalar closest, btScalar& fraction, btVector3& normal) {
    const btVector3 p = pose.invXform(from);
    const btVector3 d = pose.invXform(to) - p;
    btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
    int axis = -1;
    btScalar side = 0;
    for (int a = 0; a < 3; ++a) {
        if (btFabs(d[a]) < SIMD_EPSILON) {
            if (p[a] < -half[a] || p[a] > half[a]) return false;
            continue;
        }
        btScalar t0 = (-half[a] - p[a]) / d[a], t1 = (half[a] - p[a]) / d[a];
        btScalar nearT = btMin(t0, t1), farT = btMax(t0, t1);
        if (nearT > enter) {
            enter = nearT;
            axis = a;
            side = d[a] > 0 ? btScalar(-1) : btScalar(1);
        }
        leave = btMin(leave, farT);
        if (enter > leave) return false;
    }
    if (axis < 0 || enter < 0 || enter > closest) return false;
    btVector3 local(0, 0, 0);
    local[axis] = side;
    fraction = enter;
    normal = pose.getBasis() * local;
    return true;
}

// The broadphase's candidates along a wheel's ray, filtered before any shape is tested: not the
// chassis, nothing coupled to it, nothing without contact response (a trigger lying on the road),
// nothing outside the body group's filter. Boxes (static colliders, and the boxes of a body) are
// hit analytically; any other shape goes through Bullet's own test for it.
struct WheelRay : btBroadphaseRayCallback {
    WheelRay(const btVector3& from, const btVector3& to, const FilteringRaycaster& r)
        : from(from), to(to), owner(&r), single(from, to) {
        btVector3 dir = (to - from).normalized();
        for (int a = 0; a < 3; ++a) {
            m_rayDirectionInverse[a] =
                dir[a] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[a];
            m_signs[a] = m_rayDirectionInverse[a] < 0;
        }
        m_lambda_max = dir.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (obj == owner->chassis || !obj->hasContactResponse()) return true;
        if (!(proxy->m_collisionFilterGroup & single.m_collisionFilterMask) ||
            !(single.m_collisionFilterGroup & proxy->m_collisionFilterMask))
            return true;
        if (owner->ignored &&
            std::find(owner->ignored->begin(), owner->ignored->end(), obj) != owner->ignored->end())
            return true;
        const btCollisionShape* shape = obj->getCollisionShape();
        const btTransform& pose = obj->getWorldTransform();
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            box(obj, pose, static_cast<const btBoxShape&>(*shape));
            return true;
        }
        if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
            const auto& compound = static_cast<const btCompoundShape&>(*shape);
            bool allBoxes = true;
            for (int i = 0; i < compound.getNumChildShapes() && allBoxes; ++i)
                allBoxes = compound.getChildShape(i)->getShapeType() == BOX_SHAPE_PROXYTYPE;
            if (allBoxes) {
                for (int i = 0; i < compound.getNumChildShapes(); ++i)
                    box(obj, pose * compound.getChildTransform(i),
                        static_cast<const btBoxShape&>(*compound.getChildShape(i)));
                return true;
            }
        }
        btTransform fromT(btQuaternion::getIdentity(), from), toT(btQuaternion::getIdentity(), to);
        single.m_closestHitFraction = fraction;
        btCollisionWorld::rayTestSingle(fromT, toT, const_cast<btCollisionObject*>(obj), shape, pose, single);
        if (single.hasHit() && single.m_closestHitFraction < fraction) {
            fraction = single.m_closestHitFraction;
            normal = single.m_hitNormalWorld;
            hit = obj;
        }
        return true;
    }

    void box(const btCollisionObject* obj, const btTransform& pose, const btBoxShape& shape) {
        btScalar f;
        btVector3 n;
        if (segmentEntersBox(from, to, pose, shape.getHalfExtentsWithMargin(), fraction, f, n)) {
            fraction = f;
            normal = n;
            hit = obj;
        }
    }

    btVector3 from, to;
    const FilteringRaycaster* owner;
    btCollisionWorld::ClosestRayResultCallback single;  // for shapes other than boxes
    const btCollisionObject* hit = nullptr;
    btScalar fraction = 1;
    btVector3 normal{0, 1, 0};
};

}  // namespace

void* FilteringRaycaster::castRay(const btVector3& from, const btVector3& to,
                                  btVehicleRaycasterResult& result) {
    WheelRay ray(from, to, *this);
    world_->getBroadphase()->rayTest(from, to, ray);
    if (!ray.hit) return nullptr;
    result.m_hitPointInWorld = from.lerp(to, ray.fraction);
    result.m_hitNormalInWorld = ray.normal.normalized();
    result.m_distFraction = ray.fraction;
    return const_cast<btCollisionObject*>(ray.hit);
}

TruckVehicle::TruckVehicle(const btVehicleTuning& tuning, btRigidBody* chassis, FilteringRaycaster* raycaster)
    : btRaycastVehicle(tuning, chassis, raycaster), raycaster_(raycaster) {}

void TruckVehicle::updateVehicle(btScalar step) {
    // One raycaster serves every vehicle of the world: point it at this one.
    raycaster_->chassis = getRigidBody();
    raycaster_->ignored = &ignored;
    btRaycastVehicle::updateVehicle(step);
    for (int i = 0; i < m_wheelInfo.size(); ++i)
        m_wheelInfo[i].m_rotation = std::fmod(m_wheelInfo[i].m_rotation, btScalar(2 * SIMD_PI));
}

// Tyre forces. For each wheel on the ground, the impulses are found from the velocity of the
// chassis at the contact point, shared among the wheels on the ground (they all act on the same
// velocity in the same step):
//   sideways: the impulse that cancels the contact's sideways slide;
//   along the heading: the motor's impulse, plus the brake's, which works towards stopping the
//     contact and can give at most brakeForce·dt — so a brake stronger than the motor holds the
//     wheel, a weaker one only slows what the motor does;
//   both together are limited to the tyre's grip, load · forwardFriction · dt, beyond which the
//     tyre slides.
void TruckVehicle::updateFriction(btScalar step) {
    btRigidBody* chassis = getRigidBody();
    const int n = getNumWheels();
    if (n == 0 || chassis->getInvMass() == 0) return;
    int onGround = 0;
    for (int i = 0; i < n; ++i) onGround += m_wheelInfo[i].m_raycastInfo.m_isInContact ? 1 : 0;
    if (int(drive.size()) < n) drive.resize(size_t(n));
    for (int i = 0; i < n; ++i) drive[size_t(i)].forwardSlip = drive[size_t(i)].sidewaysSlip = 0;
    if (onGround == 0) return;

    const btTransform& chassisPose = chassis->getCenterOfMassTransform();
    const btMatrix3x3& basis = chassisPose.getBasis();
    const btVector3 up = basis.getColumn(getUpAxis());
    const btVector3 chassisForward = basis.getColumn(getForwardAxis());
    const btVector3 chassisRight = basis.getColumn(getRightAxis());
    const btVector3 com = chassis->getCenterOfMassPosition();
    const btMatrix3x3& invInertia = chassis->getInvInertiaTensorWorld();
    const btScalar invMass = chassis->getInvMass();
    auto effectiveMass = [&](const btVector3& r, const btVector3& d) {
        btScalar k = invMass + d.dot((invInertia * r.cross(d)).cross(r));
        return k > SIMD_EPSILON ? 1 / k : btScalar(0);
    };
    const btScalar share = btScalar(1) / btScalar(onGround);

    // Every wheel reads the same velocities; the impulses are applied once all are known.
    impulses_.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        btWheelInfo& w = m_wheelInfo[i];
        WheelDrive& d = drive[size_t(i)];
        Impulse& out = impulses_[size_t(i)];
        out.active = false;
        w.m_skidInfo = 1;
        if (!w.m_raycastInfo.m_isInContact) continue;
        const btVector3& normal = w.m_raycastInfo.m_contactNormalWS;
        btQuaternion steer(up, w.m_steering);
        btVector3 forward = quatRotate(steer, chassisForward);
        btVector3 axle = quatRotate(steer, chassisRight);
        forward -= normal * normal.dot(forward);
        axle -= normal * normal.dot(axle);
        if (forward.length2() < SIMD_EPSILON || axle.length2() < SIMD_EPSILON) continue;
        forward.normalize();
        axle.normalize();

        const btVector3 r = w.m_raycastInfo.m_contactPointWS - com;
        const btVector3 v = chassis->getVelocityInLocalPoint(r);
        btScalar side = -v.dot(axle) * effectiveMass(r, axle) * share;
        btScalar motor = d.motorForce * step;
        btScalar stop = -v.dot(forward) * effectiveMass(r, forward) * share;
        btScalar brakeCap = std::max(btScalar(0), btScalar(d.brakeForce)) * step;
        btScalar along = motor + std::clamp(stop - motor, -brakeCap, brakeCap);

        btScalar load = std::min(w.m_wheelsSuspensionForce, w.m_maxSuspensionForce);
        btScalar grip = std::max(btScalar(0), load) * w.m_frictionSlip * step;
        btScalar total = std::sqrt(along * along + side * side);
        if (total > grip) {
            btScalar s = grip > 0 ? grip / total : 0;
            along *= s;
            side *= s;
            w.m_skidInfo = s;
        }
        d.forwardSlip = grip > 0 ? float(std::fabs(along) / grip) : 1.0f;
        d.sidewaysSlip = grip > 0 ? float(std::fabs(side) / grip) : 1.0f;

        out.active = true;
        out.forward = forward * along;
        out.forwardAt = r;
        out.side = axle * side;
        // Applied lower towards the centre of mass, so cornering rolls the body less.
        out.sideAt = r - up * (up.dot(r) * (1 - w.m_rollInfluence));
    }
    for (const Impulse& i : impulses_) {
        if (!i.active) continue;
        chassis->applyImpulse(i.forward, i.forwardAt);
        chassis->applyImpulse(i.side, i.sideAt);
    }
}

}  // namespace tb::physics
