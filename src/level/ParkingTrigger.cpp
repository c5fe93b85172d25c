/*
 * Translates trigger contacts into the manager's corner flags: a truck or trailer collider staying
 * inside sets the flag picked by tNum, and one leaving clears it.
 */
#include "level/ParkingTrigger.h"

#include "level/sensor_manager.h"
#include "platform/scenes/registry.h"

namespace game {

namespace {
bool isTruckPart(const tb::Component& collider) {
    return collider.gameObject().compareTag("Player") || collider.gameObject().compareTag("Trailer");
}
}  // namespace

void ParkingTrigger::start() { reportMissingManager(*this, tManager); }

void ParkingTrigger::onTriggerStay(tb::Component& otherCollider) {
    if (isTruckPart(otherCollider)) setFlag(true);
}

void ParkingTrigger::onTriggerExit(tb::Component& otherCollider) {
    // If the trailer leaves while the body is still inside, the flag drops here and the body's
    // next stay call raises it again.
    if (isTruckPart(otherCollider)) setFlag(false);
}

void ParkingTrigger::setFlag(bool value) {
    // Gone after the level ended by collisions: nothing is left to tell.
    ParkingManager* manager = tManager.get();
    if (!manager) return;
    // tNum counts from 1 and the flags from 0, so 3 drives t2; the default 0 drives none.
    switch (tNum) {
        case 1:
            manager->t0 = value;
            break;
        case 2:
            manager->t1 = value;
            break;
        case 3:
            manager->t2 = value;
            break;
        case 4:
            manager->t3 = value;
            break;
        default:
            break;
    }
}

void registerParkingTrigger(tb::Registry& r) {
    r.add<ParkingTrigger>().field("tNum", &ParkingTrigger::tNum).field("tManager", &ParkingTrigger::tManager);
}

}  // namespace game
