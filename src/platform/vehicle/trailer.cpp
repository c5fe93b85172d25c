/*
 * Couples a trailer's body to a truck's with a joint, and parts them again. AttachTrailer() picks
 * a truck and hands it to attachTo(), which for a new truck first calls Detach() to drop the
 * earlier coupling; start() instead adopts a joint that the scene already connects. A coupling is
 * recorded in vehicle_, joint_ and the truck's own trailer link, so code that changes one must
 * keep the others in step.
 */
#include "platform/vehicle/trailer.h"

#include <limits>

#include "platform/core/engine.h"
#include "platform/physics/joints.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scenes/registry.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle_controller.h"

namespace tb {

namespace {
// Searches depth first: a child's whole subtree is tried before its next sibling, and the starting
// object itself is not tested. Gives null when nothing matches.
GameObject* taggedChild(GameObject& o, std::string_view tag) {
    for (const auto& kid : o.children()) {
        if (kid->compareTag(tag)) return kid.get();
        if (GameObject* g = taggedChild(*kid, tag)) return g;
    }
    return nullptr;
}
}  // namespace

Vec3 Trailer::hitchPoint() const {
    if (hitch) return hitch->position();
    if (GameObject* j = taggedChild(gameObject(), "joint")) return j->transform().position();
    return transform().position();
}

bool Trailer::attached() const {
    ConfigurableJoint* j = joint_.get();
    return vehicle_ && j && j->connectedBody;
}

void Trailer::AttachTrailer() {
    // The message names no truck: take the controller closest to the hitch.
    Vec3 at = hitchPoint();
    VehicleController* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (VehicleController* v : engine().findObjectsOfType<VehicleController>()) {
        Rigidbody* b = v->body();
        // A controller without a body cannot be jointed, and one whose body is this object would
        // couple the trailer to itself.
        if (!b || &b->gameObject() == &gameObject()) continue;
        float d = distance(b->worldCenterOfMass(), at);
        // The strict comparison keeps the first of two equally near trucks.
        if (d < bestDistance) {
            bestDistance = d;
            best = v;
        }
    }
    if (best) attachTo(*best);
}

void Trailer::attachTo(VehicleController& vehicle) {
    Rigidbody* truck = vehicle.body();
    Rigidbody* own = getComponentInParent<Rigidbody>();
    if (!truck || !own || truck == own) return;
    // Asked again for the same truck, keep the standing joint and only renew the camera settings.
    if (attached() && vehicle_.get() == &vehicle) {
        pullCameraBack();
        return;
    }
    Detach();
    GameObject& bodyObject = own->gameObject();
    ConfigurableJoint* j = bodyObject.getComponent<ConfigurableJoint>();
    if (!j) j = &bodyObject.addComponent<ConfigurableJoint>();
    // The anchor is given in the trailer body's local space, so the hitch's world position is
    // converted first.
    j->anchor = bodyObject.transform().inverseTransformPoint(hitchPoint());
    j->angularXLimit = pitchLimit;
    j->angularYLimit = yawLimit;
    j->angularZLimit = rollLimit;
    // With a fifth wheel on the truck, the joint seats the kingpin on it.
    j->autoConfigureConnectedAnchor = !vehicle.hitch;
    if (vehicle.hitch)
        j->connectedAnchor = truck->transform().inverseTransformPoint(vehicle.hitch->position());
    j->connectedBody = truck;
    joint_ = j;
    vehicle_ = &vehicle;
    vehicle.setTrailer(this);
    // Form the joint now, so the coupling holds from the very next step.
    windLegs(true);
    engine().service<PhysicsWorld>().sync();
    pullCameraBack();
}

void Trailer::windLegs(bool up) {
    for (const auto& leg : legs)
        if (GameObject* l = leg.get()) l->setActive(!up);
}

void Trailer::Detach() {
    // Another trailer may have coupled to this truck since, overwriting the link, so clear it only
    // while it still names this one.
    if (VehicleController* v = vehicle_.get())
        if (v->trailer() == this) v->setTrailer(nullptr);
    vehicle_ = nullptr;
    // The legs come down only if there was a joint: attachTo() also calls this on a trailer that
    // was never coupled.
    if (joint_) windLegs(false);
    if (ConfigurableJoint* j = joint_.get()) {
        // Off at once: left standing until the end of the frame without its truck, it would
        // hold the trailer to the world for a step.
        j->setEnabled(false);
        engine().destroy(*j);
    }
    joint_ = nullptr;
}

void Trailer::start() {
    // A trailer placed already coupled in the scene: its joint names the truck.
    Rigidbody* own = getComponentInParent<Rigidbody>();
    // If attachTo() ran before this, the coupling is already complete and is left alone.
    if (!own || vehicle_) return;
    ConfigurableJoint* j = own->gameObject().getComponent<ConfigurableJoint>();
    Rigidbody* truck = j ? j->connectedBody.get() : nullptr;
    if (!truck) return;
    // The controller may sit on the truck's body object, below it or above it, so look downwards
    // first and then upwards.
    VehicleController* v = truck->gameObject().getComponentInChildren<VehicleController>();
    if (!v) v = truck->getComponentInParent<VehicleController>();
    if (!v) return;
    joint_ = j;
    vehicle_ = v;
    v->setTrailer(this);
    windLegs(true);
    pullCameraBack();
}

void Trailer::onDestroy() {
    if (VehicleController* v = vehicle_.get())
        if (v->trailer() == this) v->setTrailer(nullptr);
}

void Trailer::pullCameraBack() {
    // Every chase camera gets the new values; a camera already following takes the distance at its
    // next late update but eases to the height.
    for (ChaseCamera* c : engine().findObjectsOfType<ChaseCamera>()) {
        c->distance = cameraDistance;
        c->height = cameraHeight;
    }
}

void registerTrailer(Registry& r) {
    r.add<Trailer>()
        .field("hitch", &Trailer::hitch)
        .field("yawLimit", &Trailer::yawLimit)
        .field("pitchLimit", &Trailer::pitchLimit)
        .field("rollLimit", &Trailer::rollLimit)
        .field("cameraDistance", &Trailer::cameraDistance)
        .field("cameraHeight", &Trailer::cameraHeight)
        .field("legs", &Trailer::legs)
        .op("AttachTrailer", &Trailer::AttachTrailer)
        .op("Detach", &Trailer::Detach);
}

}  // namespace tb
