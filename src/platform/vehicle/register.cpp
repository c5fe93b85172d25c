/*
 * Registers the vehicle package's components by passing the registry to each one's own
 * registration function.
 */
#include "platform/vehicle/register.h"

#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/trailer.h"
#include "platform/vehicle/vehicle_controller.h"

namespace tb {

void registerVehicle(Registry& r) {
    registerVehicleController(r);
    registerChaseCamera(r);
    registerTrailer(r);
}

}  // namespace tb
