#pragma once
// Puts the truck back on the road at a fixed place, from a UI control.
#include "platform/core/component.h"
#include "platform/vehicle/vehicle_controller.h"

namespace tb {
class Registry;
}

namespace game {

class Teleporter : public tb::Component {
public:
    tb::Ref<tb::Transform> spawnPoint;
    tb::Ref<tb::VehicleController> carController;

    void start() override;
    void deneme();
};

void registerTeleporter(tb::Registry& registry);

}  // namespace game
