/*
 * Handles a collision that countingManager lets through: counts it, charges the wallet, sounds the
 * alarm, starts the cooldown and shows the hit.
 */
#include "level/CollisionItem.h"

#include "level/counted_hit.h"
#include "platform/scenes/registry.h"
#include "state/keys.h"

namespace game {

void CollisionItem::start() { triggerManager = findLevelManager(*this); }

void CollisionItem::onCollisionEnter(const tb::Collision& collision) {
    ParkingManager* manager = countingManager(triggerManager, CanCollid, collision);
    if (!manager) return;
    countHit(*this, *manager);
    // The wallet is read on both sides of the charge, so the hit shows what was really taken: 500
    // before and 350 after gives 150.
    int coinsBefore = state::get(prefs(), state::kCoins);
    sistem->kazass();
    int taken = coinsBefore - state::get(prefs(), state::kCoins);
    manager->AlarmSound->Play();
    // True while the cooldown runs, despite the name.
    CanCollid = true;
    startSequence(CanCollids());
    showHit(*this, collision, taken, false);
    afterCountedHit(*manager);
}

tb::Sequence CollisionItem::CanCollids() {
    co_await tb::WaitSeconds(3.0);
    CanCollid = false;
}

void registerCollisionItem(tb::Registry& r) {
    r.add<CollisionItem>()
        .field("triggerManager", &CollisionItem::triggerManager)
        .field("CanCollid", &CollisionItem::CanCollid)
        .field("sistem", &CollisionItem::sistem);
}

}  // namespace game
