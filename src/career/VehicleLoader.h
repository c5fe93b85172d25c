#pragma once
// In a level scene: creates the current truck at one of the spawn points, drawn at random, so
// that a visit may start anywhere among them.
#include <memory>
#include <vector>

#include "game/common/current_truck.h"
#include "platform/core/component.h"
#include "platform/core/prefab.h"

namespace tb {
class Registry;
}

namespace game {

class VehicleLoader : public tb::Component, public TruckList {
public:
    std::vector<tb::Ref<tb::Transform>> Spawnyerler;
    std::vector<std::shared_ptr<const tb::Prefab>> Vehicle;  // in showroom order

    size_t truckCount() const override { return Vehicle.size(); }
    void awake() override;
};

void registerVehicleLoader(tb::Registry& registry);

}  // namespace game
