/*
 * Sends the attach call for this hierarchy's root only when the other collider carries a baglama
 * too and vehicleOf finds its vehicle.
 */
#include "level/baglama.h"

#include "level/trailer_coupling.h"
#include "platform/scenes/registry.h"

namespace game {

void baglama::onTriggerEnter(tb::Component& other) {
    if (!other.getComponent<baglama>()) return;
    if (tb::VehicleController* vehicle = vehicleOf(other))
        sendAttachTrailer(transform().root().gameObject(), *vehicle);
}

void registerBaglama(tb::Registry& r) { r.add<baglama>(); }

}  // namespace game
