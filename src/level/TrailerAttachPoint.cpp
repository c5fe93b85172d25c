#include "level/TrailerAttachPoint.h"

#include "level/trailer_coupling.h"
#include "platform/core/engine.h"
#include "platform/scenes/registry.h"
#include "state/keys.h"

namespace game {

void TrailerAttachPoint::start() { park = engine().findObjectOfType<geciktirpark>(); }

void TrailerAttachPoint::onTriggerEnter(tb::Component& other) {
    if (other.compareTag("joint")) {
        // Enabling runs the placement once; a second hook finds it enabled and places nothing.
        park->setEnabled(true);
        konum->setActive(false);
        demoobje->setActive(false);
        // On disk at once: the signal must not be lost if the game dies before the next flush.
        state::set(prefs(), state::kHedefs, state::kFlagChosen);
        prefs().flush();
    }
    log().info("Trailer DEgdii");
    if (!other.getComponent<TrailerAttachPoint>()) return;
    if (tb::VehicleController* vehicle = vehicleOf(other))
        sendAttachTrailer(transform().root().gameObject(), *vehicle);
}

void registerTrailerAttachPoint(tb::Registry& r) {
    r.add<TrailerAttachPoint>()
        .field("demoobje", &TrailerAttachPoint::demoobje)
        .field("konum", &TrailerAttachPoint::konum)
        .field("park", &TrailerAttachPoint::park);
}

}  // namespace game
