/*
 * Filters trigger entries by the Player tag, then has the wallet take the toll before the sound
 * plays.
 */
#include "garage/sensorhgs.h"

#include "platform/scenes/registry.h"

namespace game {

void sensorhgs::onTriggerEnter(tb::Component& other) {
    if (!other.compareTag("Player")) return;
    para->hgspara();
    ses->Play();
}

void registerSensorhgs(tb::Registry& r) {
    r.add<sensorhgs>().field("para", &sensorhgs::para).field("ses", &sensorhgs::ses);
}

}  // namespace game
