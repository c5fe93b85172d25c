/*
 * Swings the object's height between two values on a timer and, when something tagged Player
 * enters, tells the parent manager to advance and switches itself off. The timed sequence only
 * picks the target height; the per-frame update does the moving.
 */
#include "level/Checkpoint.h"

#include "level/CheckpointManager.h"
#include "platform/core/engine.h"
#include "platform/scenes/registry.h"

namespace game {

void Checkpoint::awake() { man = getComponentInParent<CheckpointManager>(); }

void Checkpoint::start() {
    trans = &transform();
    sizeTemp = trans->localScale().y;
    startSequence(pulse());
}

tb::Sequence Checkpoint::pulse() {
    for (;;) {
        co_await tb::WaitSeconds(delayTime);
        state = !state;
        sizeTemp = state ? maxSize : minSize;
    }
}

void Checkpoint::update() {
    tb::Vec3 s = trans->localScale();
    // Covers a share of the remaining distance each frame: at 0.02 s and speed 7 that is 14%, so
    // the height eases in.
    s.y = tb::lerp(s.y, sizeTemp, float(time().deltaTime) * speed);
    trans->setLocalScale(s);
}

void Checkpoint::onTriggerEnter(tb::Component& other) {
    if (!other.compareTag("Player")) return;
    man->NextCheckpoint();
    gameObject().setActive(false);
}

void registerCheckpoint(tb::Registry& r) {
    r.add<Checkpoint>()
        .field("maxSize", &Checkpoint::maxSize)
        .field("minSize", &Checkpoint::minSize)
        .field("delayTime", &Checkpoint::delayTime)
        .field("speed", &Checkpoint::speed)
        .field("sizeTemp", &Checkpoint::sizeTemp)
        .field("state", &Checkpoint::state)
        .field("trans", &Checkpoint::trans)
        .field("man", &Checkpoint::man);
}

}  // namespace game
