#pragma once
namespace tb {
class Registry;
// VehicleController, ChaseCamera, Trailer.
void registerVehicle(Registry& registry);
}  // namespace tb
