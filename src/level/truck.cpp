#include "level/truck.h"

#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"

namespace game {

void freezeTruck(tb::Engine& engine) {
    // Said and skipped rather than thrown: the finish or the failure around this call must still
    // complete (panel, statistics, the referee's removal).
    tb::GameObject* truck = engine.findWithTag("Player");
    auto* body = truck ? truck->getComponent<tb::Rigidbody>() : nullptr;
    if (!body) {
        engine.log().error(truck ? "the truck " + truck->path() + " has no rigid body to freeze"
                                 : std::string("no object tagged \"Player\" to freeze"));
        return;
    }
    body->setKinematic(true);
}

}  // namespace game
