#include "level/CollisionItem.h"

#include "level/counted_hit.h"

namespace game {

void CollisionItem::start() { triggerManager = findLevelManager(*this); }

void CollisionItem::onCollisionEnter(const tb::Collision& collision) {
    ParkingManager* manager = countingManager(triggerManager, CanCollid, collision);
    if (!manager) return;
    countHit(*this, *manager);
    sistem->kazass();
    manager->AlarmSound->Play();
    CanCollid = true;
    startSequence(CanCollids());
    afterCountedHit(*manager);
}

tb::Sequence CollisionItem::CanCollids() {
    co_await tb::WaitSeconds(3.0);
    CanCollid = false;
}

}  // namespace game
