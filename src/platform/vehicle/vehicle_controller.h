#pragma once
// The vehicle package's controller: sits on a truck's Rigidbody object and owns its fuel tank
// and engine; it can teleport the truck (with its coupled trailer) and, for truck templates that
// carry no driving model of their own, drive the wheels it lists from throttle / steer / brake
// inputs. It touches no other wheel: a template with a driving model of the game's leaves the
// lists empty, and that model asks givesTorque() before it writes its motor torque.
//
// Fuel: while the engine runs, `fuelPerKm` litres are used for every kilometre the truck drives.
// An empty tank stops the engine; a stopped engine gives no motor torque.
#include <vector>

#include "platform/core/component.h"
#include "platform/physics/wheel_collider.h"

namespace tb {

class Registry;
class Rigidbody;
class Trailer;

class VehicleController : public Component {
public:
    // Fuel tank and engine.
    float fuel = 60.0f;           // litres in the tank
    float tankCapacity = 100.0f;  // the tank's size, for gauges; AddFuel does not cap at it
    float fuelPerKm = 0.5f;
    bool engineRunning = true;

    // Driving, used only when the wheel lists are filled: the front wheels steer, the rear
    // wheels take the motor, every listed wheel brakes.
    std::vector<Ref<WheelCollider>> frontWheels;
    std::vector<Ref<WheelCollider>> rearWheels;
    float maxMotorTorque = 3000.0f;  // N·m per driven wheel
    float maxBrakeTorque = 8000.0f;  // N·m per wheel
    float maxSteerAngle = 35.0f;     // degrees
    float handBrakeTorque = 12000.0f;
    // Drive from the player's actions, whatever device gives them: the Drive and Steer axes
    // (throttle forward, BrakeReverse backwards, in proportion) and Brake as the hand brake.
    bool useKeyboard = false;

    // Where a trailer's hitch couples (a fifth wheel); empty: wherever the hitch stands.
    Ref<Transform> hitch;

    // Inputs: throttle -1..1 (negative reverses), steer -1..1 (right positive), brake 0..1.
    float throttleInput = 0;
    float steerInput = 0;
    float brakeInput = 0;
    bool handBrake = false;
    void SetInputs(float throttle, float steer, float brake, bool hand = false);

    // Whether the engine gives motor torque now: the one thing a driving model that writes the
    // wheels itself needs to know of the engine.
    bool givesTorque() const { return engineRunning; }

    void StartEngine();  // runs only with fuel in the tank
    void StopEngine();
    void AddFuel(float litres);

    // Moves the truck, and its trailer with it, to a pose; velocities become zero.
    void Teleport(Vec3 position, Quat rotation);

    Rigidbody* body() const;
    float speed() const;  // m/s, signed: negative while reversing
    float distanceDriven() const { return distance_; }
    Trailer* trailer() const;

    void awake() override;
    void fixedUpdate() override;
    void update() override;

    // Called by Trailer.
    void setTrailer(Trailer* t);

private:
    void driveWheels();
    Ref<Trailer> trailer_;
    float distance_ = 0;
};

void registerVehicleController(Registry& registry);

}  // namespace tb
