#pragma once
// What obstacles and parked cars share: finding the level manager, telling a counted hit from
// an ignored one, and the bookkeeping around it.
#include "level/ParkingManager.h"

namespace game {

// The level manager on the object tagged "Manager", or null (logged: a level needs one).
ParkingManager* findLevelManager(tb::Component& self);

// The manager a hit counts against: null when the hit is ignored, because the obstacle is
// cooling down, the body is not the truck, or the level already ended by collisions (the
// manager is gone, or goes at the end of this frame).
ParkingManager* countingManager(const tb::Ref<ParkingManager>& manager, bool coolingDown,
                                const tb::Collision& collision);

// Raises the count and "TotalCollisions".
void countHit(tb::Component& self, ParkingManager& manager);

// Writes the count label and ends the level at the fourth counted collision.
void afterCountedHit(ParkingManager& manager);

// Tells the level's hit feedback, when it has one, what the hit was.
void showHit(tb::Component& self, const tb::Collision& collision, int coinsTaken, bool parkedCar);

}  // namespace game
