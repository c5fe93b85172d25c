#include "level/geciktirpark.h"

#include "platform/core/engine.h"
#include "platform/scenes/registry.h"

namespace game {

void geciktirpark::start() { startSequence(place()); }

tb::Sequence geciktirpark::place() {
    // The place is drawn now, so that it does not depend on what else draws during the wait.
    int index = random().range(0, int(Spawnyerler.size()));
    co_await tb::WaitSeconds(2.0);
    parkyer->setActive(true);
    tb::Transform& spot = *tb::at(Spawnyerler, index, "Spawnyerler");
    Vehicle->setPosition(spot.position());
    Vehicle->setRotation(spot.rotation());
}

void registerGeciktirpark(tb::Registry& r) {
    r.add<geciktirpark>()
        .field("Spawnyerler", &geciktirpark::Spawnyerler)
        .field("Vehicle", &geciktirpark::Vehicle)
        .field("parkyer", &geciktirpark::parkyer);
}

}  // namespace game
