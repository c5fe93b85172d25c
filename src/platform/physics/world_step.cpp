// Around each step: poses and wheel inputs in, poses and wheel results out; teleports.
#include <algorithm>
#include <cmath>

#include "platform/physics/vehicle_model.h"
#include "platform/physics/world_helpers.h"
#include "platform/physics/world_impl.h"

namespace tb {

using namespace physics;

// Copies the wheel colliders' settings into the vehicle before a step; bodies whose vehicle is not
// added are passed over.
void PhysicsWorld::Impl::applyWheelInputs() {
    for (auto& bp : bodies) {
        BodyEntry& b = *bp;
        if (!b.vehicleAdded) continue;
        for (WheelEntry* w : b.wheels) {
            btWheelInfo& info = b.vehicle->getWheelInfo(w->index);
            const WheelCollider& k = *w->comp;
            // The connection point is worked out again only when the centre has changed since it
            // was last built.
            if (!(k.center == w->builtCenter)) {
                info.m_chassisConnectionPointCS = connectionPoint(b, k);
                w->builtCenter = k.center;
            }
            applyWheelParams(b, *w, info);
            WheelDrive& d = b.vehicle->drive[size_t(w->index)];
            // Torque over radius gives the force at the tread: 400 with a radius of 0.5 gives 800.
            // A torque that is not finite counts as zero, so it cannot spread through the solver,
            // and a negative brake torque is raised to zero.
            d.motorForce = std::isfinite(k.motorTorque) ? k.motorTorque / info.m_wheelsRadius : 0.0f;
            d.brakeForce =
                std::isfinite(k.brakeTorque) ? std::max(0.0f, k.brakeTorque) / info.m_wheelsRadius : 0.0f;
            float steer = std::isfinite(k.steerAngle) ? k.steerAngle : 0.0f;
            b.vehicle->setSteeringValue(steer * kDeg2Rad, w->index);
        }
    }
}

// Works out pose, rpm and ground hit for each wheel from the body's present state. Both readBack
// and teleport call it, so it must not depend on a step having just run.
void PhysicsWorld::Impl::updateWheelOutputs(BodyEntry& b, double dt) {
    if (!b.vehicle) return;
    const btTransform& chassis = b.body->getCenterOfMassTransform();
    const Quat bodyRotation = physics::tb(chassis.getRotation());
    const btVector3 up = chassis.getBasis().getColumn(1);
    const btVector3 forward = chassis.getBasis().getColumn(2);
    const btVector3 com = b.body->getCenterOfMassPosition();
    for (WheelEntry* w : b.wheels) {
        int i = w->index;
        btWheelInfo& info = b.vehicle->getWheelInfo(i);
        // Refreshing the wheel's transform forgets its contact: keep what the last step found.
        const bool inContact = info.m_raycastInfo.m_isInContact;
        b.vehicle->updateWheelTransform(i, false);
        info.m_raycastInfo.m_isInContact = inContact;
        float steerDeg = float(info.m_steering) * kRad2Deg;
        float spinDeg = float(info.m_rotation) * kRad2Deg;
        w->worldPosition = physics::tb(b.vehicle->getWheelTransformWS(i).getOrigin());
        // Read from right to left: the wheel spins about its axle, is steered about the up axis,
        // then follows the chassis.
        w->worldRotation =
            (bodyRotation * Quat::angleAxis(steerDeg, Vec3::up()) * Quat::angleAxis(spinDeg, Vec3::right()))
                .normalized();
        w->grounded = b.vehicleAdded && inContact;
        constexpr float kRadPerSecToRpm = 60.0f / (2.0f * kPi);
        if (w->grounded) {
            // Bullet expects the point as an offset from the centre of mass, hence the
            // subtraction.
            btVector3 v = b.body->getVelocityInLocalPoint(info.m_raycastInfo.m_contactPointWS - com);
            btVector3 heading = quatRotate(btQuaternion(up, info.m_steering), forward);
            // On the ground the rpm follows from the speed along the steered heading, not from the
            // wheel's own spin: 10 with a radius of 0.5 is 20 rad/s, about 191 rpm.
            w->rpm = float(v.dot(heading)) / float(info.m_wheelsRadius) * kRadPerSecToRpm;
            const WheelDrive& d = b.vehicle->drive[size_t(i)];
            w->hit.point = physics::tb(info.m_raycastInfo.m_contactPointWS);
            w->hit.normal = physics::tb(info.m_raycastInfo.m_contactNormalWS);
            w->hit.force = float(std::min(info.m_wheelsSuspensionForce, info.m_maxSuspensionForce));
            w->hit.forwardSlip = d.forwardSlip;
            w->hit.sidewaysSlip = d.sidewaysSlip;
        } else {
            // In the air the rpm comes from the angle turned in the last step; a zero dt gives
            // zero instead of a division by zero.
            w->rpm = dt > 0 ? float(info.m_deltaRotation / dt) * kRadPerSecToRpm : 0.0f;
            w->hit = WheelHit{};
        }
    }
}

// --- around the step ---------------------------------------------------------------------------

void PhysicsWorld::Impl::reseat(btRigidBody& rb) {
    // Pairs found at the old place would be reported from there; the box goes with the body.
    broadphase->getOverlappingPairCache()->cleanProxyFromPairs(rb.getBroadphaseHandle(), dispatcher.get());
    world->updateSingleAabb(&rb);
    // A sleeping body would not be simulated and would hang where it was put. The body needs a
    // broadphase handle here, so callers check that it is added.
    rb.activate(true);
}

// Carries poses changed by game code into Bullet before the step. A version differing from
// writtenVersion marks such a change; readBack and teleport store the version after their own
// writes so that these are not mistaken for one.
void PhysicsWorld::Impl::pushPoses() {
    for (auto& bp : bodies) {
        BodyEntry& b = *bp;
        if (!b.added) continue;
        const Transform& tr = b.comp->transform();
        uint64_t v = tr.version();
        if (v != b.writtenVersion) {
            btTransform obj = objectWorld(b.comp->gameObject());
            btTransform comPose = obj * b.objectToCom();
            b.motion.pose = comPose;  // a kinematic body moves there during the step
            if (!b.kinematic) {
                // Moved by game code: it goes there and keeps its velocity.
                b.body->setCenterOfMassTransform(comPose);
                b.body->setInterpolationWorldTransform(comPose);
                reseat(*b.body);
                // Both poses are set to the new place, so no movement is left between them.
                b.previous = b.current = physics::tb(obj);
            }
            b.writtenVersion = v;
        }
        if (!b.triggers.empty()) {
            // A kinematic body has not moved yet, so its triggers are placed from the pose it is
            // heading for; others use the body's present pose.
            btTransform obj = b.kinematic ? b.motion.pose * b.objectToCom().inverse() : b.objectPose();
            for (ColliderEntry* c : b.triggers)
                if (c->object) c->object->setWorldTransform(obj * c->localToBody);
        }
    }
    for (auto& cp : colliders) {
        ColliderEntry& c = *cp;
        // Colliders owned by a body are left to the loop above; this one places only those that
        // stand alone.
        if (c.owner || !c.object) continue;
        uint64_t v = c.comp->transform().version();
        if (v == c.poseVersion) continue;
        c.object->setWorldTransform(colliderFrame(*c.comp));
        world->updateSingleAabb(c.object.get());
        c.poseVersion = v;
    }
}

void PhysicsWorld::Impl::readBack() {
    double dt = engine->time().fixedDeltaTime;
    for (auto& bp : bodies) {
        BodyEntry& b = *bp;
        if (!b.added) continue;
        // Done before current is replaced, also for sleeping bodies, whose two poses thus become
        // equal.
        b.previous = b.current;
        if (b.kinematic) {
            b.current = physics::tb(b.motion.pose * b.objectToCom().inverse());
        } else if (b.body->isActive()) {
            btTransform obj = b.objectPose();
            Pose p = physics::tb(obj);
            Transform& tr = b.comp->transform();
            tr.setPosition(p.position);
            tr.setRotation(p.rotation);
            b.current = p;
            // Read after both setters, as each may raise the version.
            b.writtenVersion = tr.version();
        }
        updateWheelOutputs(b, dt);
    }
}

void PhysicsWorld::Impl::teleport(BodyEntry& root, const btTransform& objectPose) {
    // Everything coupled to the body, however far down the chain, moves by the same motion.
    teleportGroup.clear();
    teleportGroup.push_back(&root);
    // The group grows while it is walked, so the loop goes by index. The search for duplicates
    // also ends it when joints form a ring.
    for (size_t k = 0; k < teleportGroup.size(); ++k)
        for (JointEntry* j : teleportGroup[k]->joints)
            for (BodyEntry* other : {j->a, j->b})
                if (other &&
                    std::find(teleportGroup.begin(), teleportGroup.end(), other) == teleportGroup.end())
                    teleportGroup.push_back(other);
    // Taken before any body moves, since the root's old pose is needed. With the root going from x
    // = 2 to x = 10 unturned, a coupled body at x = 3 lands at 11.
    const btTransform delta = objectPose * root.objectPose().inverse();
    for (BodyEntry* e : teleportGroup) {
        btTransform obj = e == &root ? objectPose : delta * e->objectPose();
        btTransform comPose = obj * e->objectToCom();
        btRigidBody& rb = *e->body;
        rb.setCenterOfMassTransform(comPose);
        rb.setInterpolationWorldTransform(comPose);
        // Without this a kinematic body would head back to its old target in the next step.
        e->motion.pose = comPose;
        stopMotion(rb);
        if (e->added) reseat(rb);
        if (e->vehicle) {
            e->vehicle->resetSuspension();
            updateWheelOutputs(*e, engine->time().fixedDeltaTime);
        }
        Pose p = physics::tb(obj);
        Transform& tr = e->comp->transform();
        tr.setPosition(p.position);
        tr.setRotation(p.rotation);
        e->writtenVersion = tr.version();
        e->previous = e->current = p;
        for (ColliderEntry* c : e->triggers)
            if (c->object) c->object->setWorldTransform(obj * c->localToBody);
    }
}

}  // namespace tb
