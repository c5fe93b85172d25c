#include "level/TriggerFrontBack.h"

#include "level/sensor_manager.h"

namespace game {

void TriggerFrontBack::start() { reportMissingManager(*this, manager); }

void TriggerFrontBack::onTriggerEnter(tb::Component& otherCollider) {
    if (otherCollider.gameObject().compareTag("Player")) {
        bilgi->setActive(true);
        startSequence(parkgeciktir());
    }
    setFlag(otherCollider, true);
}

void TriggerFrontBack::onTriggerExit(tb::Component& otherCollider) {
    bilgi->setActive(false);
    stopAllSequences();
    setFlag(otherCollider, false);
}

tb::Sequence TriggerFrontBack::parkgeciktir() {
    co_await tb::WaitSeconds(3.0);
    finish->setActive(true);
    bilgi->setActive(false);
}

void TriggerFrontBack::setFlag(const tb::Component& otherCollider, bool value) {
    ParkingManager* target = manager.get();
    if (!target) return;
    const tb::GameObject& o = otherCollider.gameObject();
    if (triggerType == TriggerType::Front && o.compareTag("Front")) target->tFront = value;
    if (triggerType == TriggerType::Back && o.compareTag("Back")) target->tBack = value;
}

}  // namespace game
