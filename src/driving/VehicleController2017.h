#pragma once
// The truck's own driving model: throttle, steering and hand brake become motor torque on the
// rear wheels, steering on the front ones and brake torque on all four, with body drag, an
// automatic gearbox, a revs figure for the engine sound, and brake lights.
//
// Wheels 0 and 1 steer, 2 and 3 drive; further wheels only carry their visuals along. A truck
// template with fewer than four wheels, or without a gear power for every gear, is reported
// once and stays inert.
//
// It is the only writer of its wheels' torques. The vehicle package's controller on the same
// truck keeps the fuel tank and the engine: while that engine is not running (an empty tank),
// the driven wheels get no motor torque.
#include <vector>

#include "platform/builtin/render_components.h"
#include "platform/core/component.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/vehicle/vehicle_controller.h"

namespace tb {
class Registry;
}

namespace game {

class VehicleAudio2017;

class VehicleController2017 : public tb::Component {
public:
    bool canControll = false;
    std::vector<tb::Ref<tb::WheelCollider>> Wheel_Colliders;
    std::vector<tb::Ref<tb::Transform>> Wheel_Transforms;
    tb::Ref<tb::Transform> steeringWheel;
    float currentSpeed = 0;  // mph
    float enginePower = 1400;
    float brakePower = 1400;
    std::vector<float> gearsPower;
    float maxSteer = 43;  // degrees
    float maxSpeed = 74;  // mph
    float throttleInput = 0;
    float steerInput = 0;
    bool handBrake = false;
    tb::Vec3 velocity{};
    tb::Vec3 localVel{};
    bool reversing = false;
    tb::Ref<tb::Rigidbody> rigid;
    int numberOfGears = 10;
    int currentGear = 0;
    float GearFactor = 0;
    float Revs = 0;
    float GearShiftDelay = 0.3f;
    tb::Ref<VehicleAudio2017> audioTruck;
    std::vector<tb::Ref<tb::Light>> brakeLights;
    std::vector<tb::Ref<tb::Light>> reverseLights;
    bool isMobile = false;
    float nextGearSpeed = 300;  // mph

    void start() override;
    void update() override;

    void Move(float motor, float steer, bool hand);
    void LightIntensity(int type, float value);

    // False once the template was found unfit to drive.
    bool drivable() const { return drivable_; }

private:
    bool checkTemplate();
    void engineStep();
    void updateRevs();
    void reversingBeeper();
    void followWheels();
    void setEngineVolume(float volume);
    tb::Sequence gearbox();

    bool drivable_ = true;
    bool visualsReported_ = false;
    tb::Ref<tb::VehicleController> vehicle_;  // the package's, with the fuel tank; may be absent
};

void registerVehicleController2017(tb::Registry& registry);

}  // namespace game
