#pragma once
// The driving controls of a level: gathers throttle, steering (wheel, arrow buttons or tilt) and
// hand brake from the on-screen controls and hands them to the truck's driving model every
// frame. The axes "Horizontal" and "Vertical" (keyboard or game controller) work the same
// throttle, brake and steering as the buttons do.
#include <string>

#include "driving/CameraManager.h"
#include "driving/SteeringWheel.h"
#include "driving/VehicleController2017.h"
#include "driving/VehicleHorn.h"
#include "platform/builtin/widgets.h"
#include "platform/core/component.h"

namespace tb {
class Registry;
}

namespace game {

enum class InputType { Keyboard = 0, Mobile = 1 };

class InputSystem : public tb::Component {
public:
    InputType controllType = InputType::Keyboard;
    tb::Ref<VehicleController2017> controller;
    float motorInput = 0;
    float steerInput = 0;
    bool handBrake = false;
    bool reversing = false;
    tb::Ref<tb::Image> reverseImage;
    std::string reverseOffSprite, reverseOnSprite;
    tb::Ref<SteeringWheel> steeringWheel;
    bool sWheelControl = false;
    tb::Ref<tb::GameObject> sWheel;
    tb::Ref<tb::GameObject> arrowKeys;
    float accelSensibility = 10.0f;
    float accelSmooth = 0.5f;
    tb::Vec3 curAc{};
    float GetAxisH = 0;
    bool accelInput = false;
    tb::Ref<VehicleHorn> hornComponent;
    tb::Ref<CameraManager> camManager;

    void start() override;
    void update() override;

    void Throttle();
    void ThrottleRelease();
    void Steer(bool state);
    void SteerRelease();
    void Brake(bool state);
    void ToggleReversing();

private:
    tb::Sequence findController();
    // The axes as held controls. True while steering is held, so that the wheel or tilt, which
    // would read straight, does not undo it.
    bool axes();

    int axisDrive_ = 0;  // the Vertical axis last frame: 1 throttle, -1 brake, 0 neither
    int axisSteer_ = 0;
    float axisSteerInput_ = 0;
};

void registerInputSystem(tb::Registry& registry);

}  // namespace game
