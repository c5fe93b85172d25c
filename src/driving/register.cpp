/*
 * Hands one registry to the registration function of each driving component in turn, so a new
 * component needs both its include and its call here.
 */
#include "driving/register.h"

#include "driving/CameraManager.h"
#include "driving/ControllSelection.h"
#include "driving/ControlsFade.h"
#include "driving/ControlsHint.h"
#include "driving/HoldButton.h"
#include "driving/InputSystem.h"
#include "driving/LookAheadCamera.h"
#include "driving/ReversingPath.h"
#include "driving/SmoothFollow.h"
#include "driving/SmoothFollow2.h"
#include "driving/SteeringWheel.h"
#include "driving/TopDownCamera.h"
#include "driving/TrailerCamera.h"
#include "driving/VehicleAudio2017.h"
#include "driving/VehicleController2017.h"
#include "driving/VehicleHorn.h"

namespace game {

void registerDriving(tb::Registry& r) {
    // The truck's driving model and its engine sound.
    registerVehicleController2017(r);
    registerVehicleAudio2017(r);
    // The driving controls, the horn and camera switching.
    registerInputSystem(r);
    registerSteeringWheel(r);
    // Registers the type together with its clips, its audio source and the HornOn and HornOff
    // operations under their names; a renamed member there leaves the registered name as it was,
    // since the name is a separate string.
    registerVehicleHorn(r);
    registerCameraManager(r);
    registerControllSelection(r);
    registerHoldButton(r);
    registerControlsFade(r);
    // The follow and trailer cameras.
    registerSmoothFollow(r);
    registerSmoothFollow2(r);
    registerTrailerCamera(r);
    registerLookAheadCamera(r);
    registerTopDownCamera(r);
    registerReversingPath(r);
    registerControlsHint(r);
}

}  // namespace game
