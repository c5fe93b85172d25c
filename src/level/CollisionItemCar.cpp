/*
 * Handles a collision that countingManager lets through: counts it, plays the manager's alarm and
 * the car's own sound, sets the lights blinking and starts a three-second cooldown.
 */
#include "level/CollisionItemCar.h"

#include "level/counted_hit.h"
#include "platform/builtin/audio_source.h"
#include "platform/scenes/registry.h"

namespace game {

void CollisionItemCar::start() { triggerManager = findLevelManager(*this); }

void CollisionItemCar::onCollisionEnter(const tb::Collision& collision) {
    ParkingManager* manager = countingManager(triggerManager, CanCollid, collision);
    if (!manager) return;
    countHit(*this, *manager);
    manager->AlarmSound->Play();
    // The loop has no end, and a further counted hit adds another on the same lights: with a 1 s
    // delay, loops begun at 0 and 3.5 s together flip them about every half second.
    startSequence(CarAlarm());
    if (auto* own = getComponent<tb::AudioSource>())
        own->Play();
    else
        log().error("CollisionItemCar on " + gameObject().path() +
                    ": the car has no audio source of its own");
    CanCollid = true;
    startSequence(CanCollids());
    showHit(*this, collision, 0, true);
    afterCountedHit(*manager);
}

tb::Sequence CollisionItemCar::CanCollids() {
    co_await tb::WaitSeconds(3.0);
    CanCollid = false;
}

tb::Sequence CollisionItemCar::CarAlarm() {
    for (;;) {
        // Each light flips from its own state, so two that begin opposite keep alternating.
        for (tb::Ref<tb::Light>& light : AlarmLights) light->setEnabled(!light->enabled());
        co_await tb::WaitSeconds(AlarmDelay);
    }
}

void registerCollisionItemCar(tb::Registry& r) {
    r.add<CollisionItemCar>()
        .field("triggerManager", &CollisionItemCar::triggerManager)
        .field("CanCollid", &CollisionItemCar::CanCollid)
        .field("AlarmLights", &CollisionItemCar::AlarmLights)
        .field("AlarmDelay", &CollisionItemCar::AlarmDelay);
}

}  // namespace game
