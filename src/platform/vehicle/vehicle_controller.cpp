/*
 * Keeps a truck's fuel and engine state and turns driver inputs into wheel torques and steering.
 * Inputs arrive through SetInputs(), from update() when useKeyboard is on or from other code, and
 * stay in force until replaced. Each fixed update burns fuel first and drives the wheels after, so
 * a tank that runs dry cuts the motor in that same step.
 */
#include "platform/vehicle/vehicle_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/scenes/registry.h"
#include "platform/vehicle/trailer.h"

namespace tb {

void VehicleController::awake() {
    // Written as a negation so that NaN, which fails every comparison, also counts as an empty
    // tank.
    if (!(fuel > 0)) {
        fuel = 0;
        engineRunning = false;
    }
}

Trailer* VehicleController::trailer() const { return trailer_.get(); }
void VehicleController::setTrailer(Trailer* t) { trailer_ = t; }

// Looked up on each call, so no pointer to the body is kept here.
Rigidbody* VehicleController::body() const { return getComponentInParent<Rigidbody>(); }

float VehicleController::speed() const {
    Rigidbody* b = body();
    if (!b) return 0;
    // Only motion along the truck's nose counts; sliding sideways reads as zero.
    return dot(b->velocity(), b->transform().forward());
}

void VehicleController::SetInputs(float throttle, float steer, float brake, bool hand) {
    // NaN and infinities become 0, not the nearest limit, since clamping would let NaN through to
    // the wheels; a finite 1.7 becomes 1.
    auto clean = [](float v, float lo, float hi) { return std::isfinite(v) ? std::clamp(v, lo, hi) : 0.0f; };
    throttleInput = clean(throttle, -1, 1);
    steerInput = clean(steer, -1, 1);
    brakeInput = clean(brake, 0, 1);
    handBrake = hand;
}

void VehicleController::StartEngine() {
    if (fuel > 0) engineRunning = true;
}

void VehicleController::StopEngine() { engineRunning = false; }

void VehicleController::AddFuel(float litres) {
    if (std::isfinite(litres) && litres > 0) fuel += litres;
}

void VehicleController::Teleport(Vec3 position, Quat rotation) {
    if (Rigidbody* b = body())
        b->teleport(position, rotation);
    else
        transform().setPositionAndRotation(position, rotation);
}

void VehicleController::update() {
    if (!useKeyboard) return;
    const Input& in = input();
    // With useKeyboard on, this overwrites inputs set elsewhere on every update.
    SetInputs(in.axis(Axis::Drive), in.axis(Axis::Steer), 0, in.held(Action::Brake));
}

void VehicleController::fixedUpdate() {
    Rigidbody* b = body();
    double dt = time().deltaTime;
    if (b && engineRunning) {
        // The absolute value makes reversing use fuel too. At 20 m/s a 0.02 s step drives 0.4 m,
        // which at 0.5 litres per km burns 0.0002 litres.
        float driven = std::fabs(dot(b->velocity(), b->transform().forward())) * float(dt);
        distance_ += driven;
        // A negative fuelPerKm counts as zero, so driving cannot fill the tank.
        fuel = std::max(0.0f, fuel - driven / 1000.0f * std::max(0.0f, fuelPerKm));
        if (fuel <= 0) engineRunning = false;
    }
    driveWheels();
}

void VehicleController::driveWheels() {
    if (frontWheels.empty() && rearWheels.empty()) return;
    float motor = engineRunning ? throttleInput * maxMotorTorque : 0.0f;
    float brake = brakeInput * maxBrakeTorque;
    for (auto& ref : frontWheels)
        if (WheelCollider* w = ref.get()) {
            w->steerAngle = steerInput * maxSteerAngle;
            w->brakeTorque = brake;
        }
    for (auto& ref : rearWheels)
        if (WheelCollider* w = ref.get()) {
            // Written even when zero, so a stopped engine clears the torque left from the step
            // before.
            w->motorTorque = motor;
            // The stronger brake wins and the two are not added: full pedal at 8000 with the hand
            // brake at 12000 gives 12000.
            w->brakeTorque = handBrake ? std::max(brake, handBrakeTorque) : brake;
        }
}

void registerVehicleController(Registry& r) {
    r.add<VehicleController>()
        .field("fuel", &VehicleController::fuel)
        .field("tankCapacity", &VehicleController::tankCapacity)
        .field("fuelPerKm", &VehicleController::fuelPerKm)
        .field("engineRunning", &VehicleController::engineRunning)
        .field("frontWheels", &VehicleController::frontWheels)
        .field("rearWheels", &VehicleController::rearWheels)
        .field("maxMotorTorque", &VehicleController::maxMotorTorque)
        .field("maxBrakeTorque", &VehicleController::maxBrakeTorque)
        .field("maxSteerAngle", &VehicleController::maxSteerAngle)
        .field("handBrakeTorque", &VehicleController::handBrakeTorque)
        .field("useKeyboard", &VehicleController::useKeyboard)
        .field("hitch", &VehicleController::hitch)
        .field("throttleInput", &VehicleController::throttleInput)
        .field("steerInput", &VehicleController::steerInput)
        .field("brakeInput", &VehicleController::brakeInput)
        .field("handBrake", &VehicleController::handBrake)
        .op("StartEngine", &VehicleController::StartEngine)
        .op("StopEngine", &VehicleController::StopEngine)
        .op("AddFuel", &VehicleController::AddFuel);
}

}  // namespace tb
