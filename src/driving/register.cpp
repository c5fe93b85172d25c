#include "driving/register.h"

#include "driving/CameraManager.h"
#include "driving/ControllSelection.h"
#include "driving/HoldButton.h"
#include "driving/InputSystem.h"
#include "driving/SmoothFollow.h"
#include "driving/SmoothFollow2.h"
#include "driving/SteeringWheel.h"
#include "driving/TrailerCamera.h"
#include "driving/VehicleAudio2017.h"
#include "driving/VehicleController2017.h"
#include "driving/VehicleHorn.h"
#include "platform/scenes/registry.h"

namespace game {

namespace {

void registerTruck(tb::Registry& r) {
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

    using A = VehicleAudio2017;
    r.add<A>()
        .field("EngineSound", &A::EngineSound)
        .field("gearSource", &A::gearSource)
        .field("gearShiftClip", &A::gearShiftClip)
        .field("gearVolume", &A::gearVolume)
        .field("pitchMultiplier", &A::pitchMultiplier)
        .field("PitchMin", &A::PitchMin)
        .field("PitchMax", &A::PitchMax)
        .field("audioSource", &A::audioSource)
        .field("vehicleBackingUp", &A::vehicleBackingUp)
        .field("m_TruckController", &A::m_TruckController)
        .field("crashVelocity", &A::crashVelocity)
        .field("garageSceneName", &A::garageSceneName)
        .field("crashSound", &A::crashSound)
        .op("ChangeGear", &A::ChangeGear);
}

void registerControls(tb::Registry& r) {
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

    using W = SteeringWheel;
    r.add<W>()
        .field("UI_Element", &W::UI_Element)
        .field("rectT", &W::rectT)
        .field("centerPoint", &W::centerPoint)
        .field("maximumSteeringAngle", &W::maximumSteeringAngle)
        .field("wheelReleasedSpeed", &W::wheelReleasedSpeed)
        .field("wheelAngle", &W::wheelAngle)
        .field("wheelPrevAngle", &W::wheelPrevAngle)
        .field("wheelBeingHeld", &W::wheelBeingHeld)
        .op("UpdateRect", &W::UpdateRect);
    r.add<SteeringWheelHook>().field("wheel", &SteeringWheelHook::wheel);

    r.add<VehicleHorn>()
        .field("hornSource", &VehicleHorn::hornSource)
        .field("horn", &VehicleHorn::horn)
        .field("airBrake", &VehicleHorn::airBrake)
        .op("HornOn", &VehicleHorn::HornOn)
        .op("HornOff", &VehicleHorn::HornOff);

    r.add<CameraManager>()
        .field("Cams", &CameraManager::Cams)
        .field("camerasName", &CameraManager::camerasName)
        .field("canChangeCamera", &CameraManager::canChangeCamera)
        .field("CameraID", &CameraManager::CameraID)
        .op("NextCam", &CameraManager::NextCam)
        .op("ActivateCam", &CameraManager::ActivateCam);

    r.add<ControllSelection>()
        .op("SelectControl", &ControllSelection::SelectControl)
        .op("SetFalse", &ControllSelection::SetFalse);

    r.add<HoldButton>()
        .field("onPress", &HoldButton::onPress)
        .field("whileHeld", &HoldButton::whileHeld)
        .field("onRelease", &HoldButton::onRelease);
}

void registerCameras(tb::Registry& r) {
    r.enumeration<CameraMode>({"NonTrailer", "WithTrailer"});
    using S = SmoothFollow;
    r.add<S>()
        .field("cameraMode", &S::cameraMode)
        .field("target", &S::target)
        .field("distance", &S::distance)
        .field("height", &S::height)
        .field("heightDamping", &S::heightDamping)
        .field("rotationDamping", &S::rotationDamping)
        .field("offset", &S::offset)
        .field("CarRigidBody", &S::CarRigidBody)
        .field("nonTrailerHeight", &S::nonTrailerHeight)
        .field("withTrailerHeight", &S::withTrailerHeight)
        .field("nonTrailerDistance", &S::nonTrailerDistance)
        .field("withTrailerDistance", &S::withTrailerDistance)
        .op("UpdateCameraMode", &S::UpdateCameraMode);

    using F = SmoothFollow2;
    r.add<F>()
        .field("target", &F::target)
        .field("distance", &F::distance)
        .field("height", &F::height)
        .field("damping", &F::damping)
        .field("smoothRotation", &F::smoothRotation)
        .field("followBehind", &F::followBehind)
        .field("rotationDamping", &F::rotationDamping)
        .field("offset", &F::offset);

    r.add<TrailerCamera>()
        .field("manager", &TrailerCamera::manager)
        .field("cameraIndex", &TrailerCamera::cameraIndex)
        .field("helpArrow", &TrailerCamera::helpArrow)
        .field("checkPoints", &TrailerCamera::checkPoints);
}

}  // namespace

void registerDriving(tb::Registry& r) {
    registerTruck(r);
    registerControls(r);
    registerCameras(r);
}

}  // namespace game
