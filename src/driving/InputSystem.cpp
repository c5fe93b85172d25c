#include "driving/InputSystem.h"

#include "platform/core/engine.h"
#include "platform/scenes/registry.h"
#include "state/keys.h"

namespace game {

namespace {
constexpr float kAxisHeld = 0.5f;
int heldDirection(float v) { return v > kAxisHeld ? 1 : v < -kAxisHeld ? -1 : 0; }
}  // namespace

void InputSystem::start() {
    hornComponent = getComponent<VehicleHorn>();
    camManager = getComponent<CameraManager>();
    switch (state::get(prefs(), state::kControll)) {
        case 0:
            sWheel->setActive(true);
            arrowKeys->setActive(false);
            sWheelControl = true;
            break;
        case 1:
            sWheel->setActive(false);
            arrowKeys->setActive(true);
            break;
        case 3:
            sWheel->setActive(false);
            arrowKeys->setActive(false);
            accelInput = true;
            break;
        default:
            break;
    }
    startSequence(findController());
}

tb::Sequence InputSystem::findController() {
    co_await tb::EndOfFrame();
    controller = engine().findObjectOfType<VehicleController2017>();
    controllType = InputType::Mobile;
}

void InputSystem::update() {
    if (!controller) return;
    bool keySteering = axes();
    float dt = float(time().deltaTime);
    if (accelInput) {
        curAc = tb::lerp(curAc, input().acceleration(), tb::clamp01(dt / accelSmooth));
        GetAxisH = std::clamp(curAc.x * accelSensibility, -1.0f, 1.0f);
        if (!keySteering) steerInput = GetAxisH;
    }
    if (!keySteering && sWheelControl) steerInput = steeringWheel->GetClampedValue();
    controller->Move(motorInput, steerInput, handBrake);
}

bool InputSystem::axes() {
    const tb::Input& in = input();
    // The windowed game also presses the on-screen controls for these keys; the operations
    // below only set levels, so meeting both in one frame does no harm.
    int drive = heldDirection(in.axis("Vertical"));
    if (drive != axisDrive_) {
        if (axisDrive_ > 0) ThrottleRelease();
        if (axisDrive_ < 0) Brake(false);
        if (drive < 0) Brake(true);
    }
    if (drive > 0) Throttle();  // again each frame: the reverse toggle may have flipped
    axisDrive_ = drive;

    int steer = heldDirection(in.axis("Horizontal"));
    if (steer != 0) {
        // Eased by the arrow buttons' rule, but once per frame however many sources steer.
        axisSteerInput_ = tb::lerp(axisSteerInput_, float(steer), float(time().deltaTime) * 10);
        steerInput = axisSteerInput_;
    } else if (axisSteer_ != 0) {
        axisSteerInput_ = 0;
        SteerRelease();
    }
    axisSteer_ = steer;
    return steer != 0;
}

void InputSystem::Throttle() { motorInput = reversing ? -1.0f : 1.0f; }

void InputSystem::ThrottleRelease() {
    if (controllType == InputType::Mobile) motorInput = 0;
}

void InputSystem::Steer(bool state) {
    steerInput = tb::lerp(steerInput, state ? 1.0f : -1.0f, float(time().deltaTime) * 10);
}

void InputSystem::SteerRelease() {
    if (controllType == InputType::Mobile) steerInput = 0;
}

void InputSystem::Brake(bool state) { handBrake = state; }

void InputSystem::ToggleReversing() {
    reversing = !reversing;
    reverseImage->sprite = reversing ? reverseOnSprite : reverseOffSprite;
}

void registerInputSystem(tb::Registry& r) {
    r.enumeration<InputType>({"Keyboard", "Mobile"});
    using I = InputSystem;
    r.add<I>()
        .field("controllType", &I::controllType)
        .field("controller", &I::controller)
        .field("motorInput", &I::motorInput)
        .field("steerInput", &I::steerInput)
        .field("handBrake", &I::handBrake)
        .field("reversing", &I::reversing)
        .field("reverseImage", &I::reverseImage)
        .field("reverseOffSprite", &I::reverseOffSprite)
        .field("reverseOnSprite", &I::reverseOnSprite)
        .field("steeringWheel", &I::steeringWheel)
        .field("sWheelControl", &I::sWheelControl)
        .field("sWheel", &I::sWheel)
        .field("arrowKeys", &I::arrowKeys)
        .field("accelSensibility", &I::accelSensibility)
        .field("accelSmooth", &I::accelSmooth)
        .field("curAc", &I::curAc)
        .field("GetAxisH", &I::GetAxisH)
        .field("accelInput", &I::accelInput)
        .field("hornComponent", &I::hornComponent)
        .field("camManager", &I::camManager)
        .op("Throttle", &I::Throttle)
        .op("ThrottleRelease", &I::ThrottleRelease)
        .op("Steer", &I::Steer)
        .op("SteerRelease", &I::SteerRelease)
        .op("Brake", &I::Brake)
        .op("ToggleReversing", &I::ToggleReversing);
}

}  // namespace game
