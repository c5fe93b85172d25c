/*
 * Turns the frame's actions into motorInput, steerInput and handBrake and passes the three to the
 * truck's Move. start picks the steering source from the stored choice, and findController looks
 * for the truck at the end of the frame. Once there is a truck, update runs drive, steer and
 * showOnWheel in that order, then lets tilt or the on-screen wheel set steerInput if no device
 * did. The three values persist between frames, so the release branches are what brings them back
 * to rest.
 */
#include "driving/InputSystem.h"

#include "platform/core/engine.h"
#include "platform/scenes/registry.h"
#include "state/keys.h"

namespace game {

void InputSystem::start() {
    hornComponent = getComponent<VehicleHorn>();
    camManager = getComponent<CameraManager>();
    // The stored choice picks what is shown and which flag update obeys: sWheelControl for the
    // wheel, accelInput for tilt. Any other id leaves the objects and flags as the scene set them.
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
    // ThrottleRelease and SteerRelease zero their values only in Mobile mode, so without this line
    // letting go would leave the last throttle and steering in force.
    controllType = InputType::Mobile;
}

void InputSystem::update() {
    const tb::Input& in = input();
    // The horn and the cameras need no truck to drive.
    if (in.pressed(tb::Action::Horn) && hornComponent) hornComponent->HornOn();
    if (in.released(tb::Action::Horn) && hornComponent) hornComponent->HornOff();
    if (in.pressed(tb::Action::Camera) && camManager) camManager->NextCam();
    if (!controller) return;
    drive(in);
    bool deviceSteers = steer(in);
    // Before the wheel is read below: it must already show a device's release as straight.
    showOnWheel(deviceSteers);
    float dt = float(time().deltaTime);
    if (accelInput) {
        // Closes dt / accelSmooth of the gap each frame: 0.02 s over 0.5 s is 4 percent. The clamp
        // stops a frame longer than accelSmooth from overshooting. It runs even while a device
        // steers, so tilt is up to date when that device lets go.
        curAc = tb::lerp(curAc, in.acceleration(), tb::clamp01(dt / accelSmooth));
        // At a sensibility of 10 a smoothed x of 0.05 gives half lock, and 0.1 or more gives full
        // lock.
        GetAxisH = std::clamp(curAc.x * accelSensibility, -1.0f, 1.0f);
        if (!deviceSteers) steerInput = GetAxisH;
    }
    if (!deviceSteers && sWheelControl) steerInput = steeringWheel->GetClampedValue();
    controller->Move(motorInput, steerInput, handBrake);
}

// The order settles conflicts: BrakeReverse comes after Throttle and its release, so with both
// held motorInput ends at -1.
void InputSystem::drive(const tb::Input& in) {
    using tb::Action;
    // Again each frame while held: the reverse toggle may have flipped.
    if (in.held(Action::Throttle) || in.pressed(Action::Throttle)) Throttle();
    if (in.released(Action::Throttle)) ThrottleRelease();
    if (in.held(Action::BrakeReverse) || in.pressed(Action::BrakeReverse)) motorInput = -1;
    // If Throttle is still held it has already set motorInput this frame, and a release here would
    // wipe that out.
    if (in.released(Action::BrakeReverse) && !in.held(Action::Throttle)) ThrottleRelease();
    if (in.pressed(Action::Brake)) Brake(true);
    if (in.released(Action::Brake)) Brake(false);
    if (in.pressed(Action::Reverse)) ToggleReversing();
}

// Steers only from input that did not come from the screen, and returns whether there was any.
// deviceSteered_ remembers the last frame, so SteerRelease runs once when the axis returns to zero
// and not on every idle frame, which would fight the other steering sources.
bool InputSystem::steer(const tb::Input& in) {
    // The on-screen wheel holds the axis while dragged; it steers through the wheel's own rule.
    float s = in.axisFromScreen(tb::Axis::Steer) ? 0.0f : in.axis(tb::Axis::Steer);
    if (std::fabs(s) >= 1) {
        Steer(s > 0);
    } else if (s != 0) {
        steerInput = tb::lerp(steerInput, s, float(time().deltaTime) * 10);
    } else if (deviceSteered_) {
        SteerRelease();
    }
    deviceSteered_ = s != 0;
    return deviceSteered_;
}

void InputSystem::showOnWheel(bool deviceSteers) {
    SteeringWheel* wheel = steeringWheel.get();
    if (!wheel) return;
    if (deviceSteers)
        wheel->follow(steerInput);
    else if (wheel->following()) {
        // One last follow hands the wheel the released value before it stops following; update may
        // read the wheel straight afterwards.
        wheel->follow(steerInput);
        wheel->stopFollowing();
    }
}

void InputSystem::Throttle() { motorInput = reversing ? -1.0f : 1.0f; }

void InputSystem::ThrottleRelease() {
    if (controllType == InputType::Mobile) motorInput = 0;
}

void InputSystem::Steer(bool state) {
    // Moves a share of the remaining way, not a fixed step: at 0.02 s a frame, steering right from
    // 0 gives 0.2, then 0.36.
    steerInput = tb::lerp(steerInput, state ? 1.0f : -1.0f, float(time().deltaTime) * 10);
}

void InputSystem::SteerRelease() {
    if (controllType == InputType::Mobile) steerInput = 0;
}

void InputSystem::Brake(bool state) { handBrake = state; }

// Changes only the gear flag and its picture; motorInput follows when Throttle next runs, which is
// each frame while the action is held.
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
