#include "level/trailer_coupling.h"

#include "platform/vehicle/trailer.h"
#include "platform/vehicle/vehicle_controller.h"

namespace game {

tb::VehicleController* vehicleOf(tb::Component& collider) {
    return collider.getComponentInParent<tb::VehicleController>();
}

void sendAttachTrailer(tb::GameObject& root, tb::VehicleController& vehicle) {
    // Indexed: coupling adds a joint component to the trailer's body, which may be this object.
    const auto& components = root.components();
    for (size_t i = 0; i < components.size(); ++i) {
        tb::Component* c = components[i].get();
        if (c->destroyed()) continue;
        if (auto* trailer = dynamic_cast<tb::Trailer*>(c)) trailer->attachTo(vehicle);
    }
}

}  // namespace game
