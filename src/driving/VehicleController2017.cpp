/*
 * Runs the truck: inputs stored by Move become wheel torque, steering and braking on each update,
 * and the measured motion is then stored for the next one. start first checks the setup, and a
 * truck that fails gets neither updates nor a gearbox. The gearbox runs beside update as an
 * endless sequence and shares currentSpeed, reversing and currentGear with it, so a gear it picks
 * shows in the torque and revs of the following update. Lights, beeper, wheel visuals and engine
 * volume follow from the same state.
 */
#include "driving/VehicleController2017.h"

#include <cmath>
#include <string>

#include "driving/VehicleAudio2017.h"
#include "driving/driving_model.h"
#include "platform/core/engine.h"
#include "platform/scenes/registry.h"

namespace game {

using namespace driving;

namespace {
constexpr float kStandingSpeed = 0.05f;  // m/s along the heading, either way
}  // namespace

// Reports only the first fault found. The later code indexes wheels 0 to 3 and reads a power for
// each gear without checking again, so this must pass before anything else runs.
bool VehicleController2017::checkTemplate() {
    std::string fault;
    int wheels = 0;
    // Empty slots do not count, nor do wheels past the fourth: a list of six with slot 1 empty
    // counts three and fails.
    for (size_t i = 0; i < Wheel_Colliders.size() && i < 4; ++i) wheels += Wheel_Colliders[i] ? 1 : 0;
    if (wheels < 4)
        fault = "needs four wheel colliders (0, 1 steered, 2, 3 driven), has " + std::to_string(wheels);
    else if (numberOfGears < 1 || gearsPower.size() < size_t(numberOfGears))
        fault = "needs a gear power for each of its " + std::to_string(numberOfGears) + " gears, has " +
                std::to_string(gearsPower.size());
    else if (!getComponentInParent<tb::Rigidbody>())
        fault = "has no rigid body";
    if (fault.empty()) return true;
    log().error("VehicleController2017 on " + gameObject().path() + ": " + fault +
                "; the truck is left inert");
    return false;
}

void VehicleController2017::start() {
    drivable_ = checkTemplate();
    if (!drivable_) return;
    // Nothing in the sequence touches the rigid body, so it can start before rigid is set below.
    startSequence(gearbox());
    if (tb::Rigidbody* body = Wheel_Colliders[0]->attachedRigidbody()) body->setCenterOfMass({0, 0, 0});
    rigid = getComponentInParent<tb::Rigidbody>();
    vehicle_ = getComponentInParent<tb::VehicleController>();
}

// Only stores the inputs; they take effect at the next update and hold until the next call.
void VehicleController2017::Move(float motor, float steer, bool hand) {
    throttleInput = motor;
    steerInput = steer;
    handBrake = hand;
}

void VehicleController2017::LightIntensity(int type, float value) {
    // Type 0 means the brake lights, and any other value the reverse lights.
    for (auto& light : type == 0 ? brakeLights : reverseLights)
        if (light) light->intensity = value;
}

void VehicleController2017::update() {
    if (!drivable_) return;
    // Runs before the motion is measured below, so it works with the speed, local velocity and
    // direction of the previous update.
    engineStep();
    reversingBeeper();
    velocity = rigid->velocity();
    // The length of the whole velocity, so sliding sideways or falling counts too. It is in miles
    // per hour, which makes maxSpeed and the speeds handed to the driving model miles per hour as
    // well.
    currentSpeed = velocity.length() * kMetresPerSecondToMph;
    localVel = transform().inverseTransformDirection(velocity);
    // Any backward motion counts, however slow, and a dead stop does not; engineStep treats
    // near-standstill separately for that reason.
    reversing = localVel.z < 0;
    followWheels();
    // Built from the truck's rotation each time, so no error adds up: a fixed 34 degree tilt, then
    // six degrees of turn the other way for each degree of wheel steer, so 10 gives -60.
    if (steeringWheel)
        steeringWheel->setRotation(transform().rotation() *
                                   tb::Quat::euler(34, 0, -6 * Wheel_Colliders[0]->steerAngle));
}

void VehicleController2017::updateRevs() {
    float f = gearRangePosition(currentSpeed, nextGearSpeed);
    float target = gearFactorTarget(f, currentGear, numberOfGears);
    // GearFactor is both input and output: it moves from its last value towards the target, so the
    // revs glide after a gear change instead of jumping.
    GearFactor = smoothGearFactor(GearFactor, target, float(time().deltaTime));
    Revs = revs(GearFactor, currentGear, numberOfGears);
}

void VehicleController2017::engineStep() {
    updateRevs();
    // The revs are updated before this test, so the engine sound keeps following the speed while
    // control is off. The wheel settings below then stay as last written.
    if (!canControll) return;

    // Top speed is a soft limit: the drag triples from 0.1 to 0.3, but the drive torque is not cut
    // here.
    rigid->drag = currentSpeed >= maxSpeed ? 0.3f : 0.1f;

    float torque = motorTorque(enginePower, throttleInput, tb::at(gearsPower, currentGear, "gearsPower"));
    // The vehicle component can veto the drive; a truck without one always drives.
    if (vehicle_ && !vehicle_->givesTorque()) torque = 0;
    Wheel_Colliders[2]->motorTorque = torque;
    Wheel_Colliders[3]->motorTorque = torque;

    float steer = steerAngle(maxSteer, steerInput, currentSpeed);
    Wheel_Colliders[0]->steerAngle = steer;
    Wheel_Colliders[1]->steerAngle = steer;

    // A truck standing still has no motion for the pedal to push against: it drives off the way
    // the pedal asks. Taken as "not reversing", a truck at rest would brake against its own reverse
    // drive and never back away.
    bool backwards = std::fabs(localVel.z) < kStandingSpeed ? throttleInput < 0 : reversing;
    // At 0.02 m/s forward with the throttle at -1, backwards is true, so the truck is judged as
    // driving off in reverse, not as braking.
    Brakes b = brakes(brakeSituation(throttleInput, backwards, handBrake), throttleInput, brakePower);
    // An empty front value means leave the front brakes as they are; the rear value is always
    // written.
    if (b.front) {
        Wheel_Colliders[0]->brakeTorque = *b.front;
        Wheel_Colliders[1]->brakeTorque = *b.front;
    }
    Wheel_Colliders[2]->brakeTorque = b.rear;
    Wheel_Colliders[3]->brakeTorque = b.rear;
    LightIntensity(0, b.lightsOn ? 1.0f : 0.0f);
}

void VehicleController2017::reversingBeeper() {
    // A truck without an engine-sound component simply has no beeper.
    tb::AudioSource* beeper = audioTruck ? audioTruck->vehicleBackingUp.get() : nullptr;
    if (!beeper) return;
    // Needs both backward motion and a negative throttle, so rolling back with the pedal released
    // is silent. The isPlaying tests keep the sound from being restarted every frame.
    if (reversing && throttleInput < 0) {
        if (!beeper->isPlaying()) beeper->Play();
    } else if (beeper->isPlaying()) {
        beeper->Stop();
    }
}

void VehicleController2017::followWheels() {
    size_t n = Wheel_Colliders.size();
    if (Wheel_Transforms.size() < n) {
        if (!visualsReported_)
            log().error("VehicleController2017 on " + gameObject().path() + ": " + std::to_string(n) +
                        " wheel colliders but " + std::to_string(Wheel_Transforms.size()) +
                        " wheel visuals; the wheels without one are not drawn turning");
        // Set on the first mismatch so that the error is logged once and not every frame.
        visualsReported_ = true;
        n = Wheel_Transforms.size();
    }
    for (size_t i = 0; i < n; ++i) {
        // Colliders and visuals are paired by index, so an empty slot on either side skips that
        // pair without shifting the rest.
        if (!Wheel_Colliders[i] || !Wheel_Transforms[i]) continue;
        tb::Vec3 p;
        tb::Quat q;
        Wheel_Colliders[i]->GetWorldPose(p, q);
        Wheel_Transforms[i]->setPositionAndRotation(p, q);
    }
}

void VehicleController2017::setEngineVolume(float volume) {
    // Does nothing without a sound component or source, so the gearbox shifts the same on a silent
    // truck.
    if (audioTruck && audioTruck->audioSource) audioTruck->audioSource->volume = volume;
}

tb::Sequence VehicleController2017::gearbox() {
    for (;;) {
        // Every pass waits first, including those that end in continue; without a wait the endless
        // loop would never hand control back.
        co_await tb::WaitSeconds(0.01);
        if (reversing) {
            // Reversing drops straight to gear 0 with no volume dip. It is tested only at the
            // start of a pass, so a shift already under way finishes first.
            currentGear = 0;
            continue;
        }
        float f = gearRangePosition(currentSpeed, nextGearSpeed);
        bool up = wantsUpShift(f, currentGear, numberOfGears);
        if (wantsDownShift(f, currentGear, numberOfGears)) {
            setEngineVolume(0.7f);
            co_await tb::NextFrame();
            setEngineVolume(1.0f);
            // The gear changes only after the wait, so until then update still uses the old gear
            // for torque and revs.
            --currentGear;
        }
        // Judged on the speed and gear the pass began with.
        if (up) {
            setEngineVolume(0.3f);
            // The quiet engine lasts for the whole GearShiftDelay, and no other shift can be
            // judged meanwhile because the same sequence is waiting here.
            co_await tb::WaitSeconds(GearShiftDelay);
            setEngineVolume(1.0f);
            ++currentGear;
        }
    }
}

void registerVehicleController2017(tb::Registry& r) {
    using C = VehicleController2017;
    r.add<C>()
        .field("canControll", &C::canControll)
        .field("Wheel_Colliders", &C::Wheel_Colliders)
        .field("Wheel_Transforms", &C::Wheel_Transforms)
        .field("steeringWheel", &C::steeringWheel)
        .field("currentSpeed", &C::currentSpeed)
        .field("enginePower", &C::enginePower)
        .field("brakePower", &C::brakePower)
        .field("gearsPower", &C::gearsPower)
        .field("maxSteer", &C::maxSteer)
        .field("maxSpeed", &C::maxSpeed)
        .field("throttleInput", &C::throttleInput)
        .field("steerInput", &C::steerInput)
        .field("handBrake", &C::handBrake)
        .field("velocity", &C::velocity)
        .field("localVel", &C::localVel)
        .field("reversing", &C::reversing)
        .field("rigid", &C::rigid)
        .field("numberOfGears", &C::numberOfGears)
        .field("currentGear", &C::currentGear)
        .field("GearFactor", &C::GearFactor)
        .field("Revs", &C::Revs)
        .field("GearShiftDelay", &C::GearShiftDelay)
        .field("audioTruck", &C::audioTruck)
        .field("brakeLights", &C::brakeLights)
        .field("reverseLights", &C::reverseLights)
        .field("isMobile", &C::isMobile)
        .field("nextGearSpeed", &C::nextGearSpeed);
}

}  // namespace game
