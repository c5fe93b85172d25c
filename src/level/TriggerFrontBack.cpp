/*
 * Handles two matters on each contact: a collider tagged "Player" drives the signs, and one tagged
 * "Front" or "Back" drives the manager's flag. Entry starts a three-second wait that ends by
 * swapping bilgi for finish.
 */
#include "level/TriggerFrontBack.h"

#include "level/sensor_manager.h"
#include "platform/scenes/registry.h"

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
    // Cancels a wait still running, which would otherwise show finish after the exit.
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
    // Without a manager the flags are skipped, while the signs still work.
    if (!target) return;
    const tb::GameObject& o = otherCollider.gameObject();
    // Sensor type and collider tag must agree, so a Front sensor ignores the tail.
    if (triggerType == TriggerType::Front && o.compareTag("Front")) target->tFront = value;
    if (triggerType == TriggerType::Back && o.compareTag("Back")) target->tBack = value;
}

void registerTriggerFrontBack(tb::Registry& r) {
    r.enumeration<TriggerType>({"Front", "Back"});
    r.add<TriggerFrontBack>()
        .field("finish", &TriggerFrontBack::finish)
        .field("bilgi", &TriggerFrontBack::bilgi)
        .field("manager", &TriggerFrontBack::manager)
        .field("triggerType", &TriggerFrontBack::triggerType);
}

}  // namespace game
