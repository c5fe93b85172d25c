#include "garage/sensorhgs.h"

namespace game {

void sensorhgs::onTriggerEnter(tb::Component& other) {
    if (!other.compareTag("Player")) return;
    para->hgspara();
    ses->Play();
}

}  // namespace game
