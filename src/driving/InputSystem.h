#pragma once
// The driving controls of a level: reads the player's actions once a frame, whatever device
// gave them (the on-screen controls, keys, a controller, a script), and hands throttle, steering
// and hand brake to the truck's driving model.
//
// The actions call the operations the on-screen controls have always called, so every device
// drives alike: Throttle held is Throttle() (all or nothing, backwards in reverse gear) and its
// release ThrottleRelease(); Brake is Brake(true/false); Reverse toggles; the Steer axis at full
// lock is Steer(right) each frame (easing as the arrow buttons do), part way (a stick) eases to
// that value, and straight again is SteerRelease(); Horn is HornOn/HornOff, Camera NextCam.
// BrakeReverse (S or Down) pushes the throttle against forward motion: the truck brakes and, once
// it stands still, backs up while held; letting go stops the drive. The on-screen steering
// wheel, or tilting, steer as before when no device steers.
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
    void drive(const tb::Input& in);
    // True while a device steers, so that the wheel or tilt, which would read straight, does
    // not undo it.
    bool steer(const tb::Input& in);
    void showOnWheel(bool deviceSteers);

    bool deviceSteered_ = false;  // last frame
};

void registerInputSystem(tb::Registry& registry);

}  // namespace game
