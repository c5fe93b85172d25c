#include "platform/vehicle/register.h"

#include "platform/scenes/registry.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/trailer.h"
#include "platform/vehicle/vehicle_controller.h"

namespace tb {

void registerVehicle(Registry& r) {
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
    r.add<ChaseCamera>()
        .field("target", &ChaseCamera::target)
        .field("distance", &ChaseCamera::distance)
        .field("height", &ChaseCamera::height)
        .field("heightDamping", &ChaseCamera::heightDamping)
        .field("rotationDamping", &ChaseCamera::rotationDamping)
        .field("lookAtHeight", &ChaseCamera::lookAtHeight)
        .op("SetDistance", &ChaseCamera::SetDistance)
        .op("SetHeight", &ChaseCamera::SetHeight);
    r.add<Trailer>()
        .field("hitch", &Trailer::hitch)
        .field("yawLimit", &Trailer::yawLimit)
        .field("pitchLimit", &Trailer::pitchLimit)
        .field("rollLimit", &Trailer::rollLimit)
        .field("cameraDistance", &Trailer::cameraDistance)
        .field("cameraHeight", &Trailer::cameraHeight)
        .op("AttachTrailer", &Trailer::AttachTrailer)
        .op("Detach", &Trailer::Detach);
}

}  // namespace tb
