#include "level/counted_hit.h"

#include <string>

#include "level/HitFeedback.h"
#include "level/HitReplay.h"
#include "level/counters.h"
#include "platform/core/engine.h"
#include "state/keys.h"

namespace game {

ParkingManager* findLevelManager(tb::Component& self) {
    tb::GameObject* holder = self.engine().findWithTag("Manager");
    ParkingManager* manager = holder ? holder->getComponent<ParkingManager>() : nullptr;
    if (!manager)
        self.log().error(self.typeName() + " on " + self.gameObject().path() +
                         ": no level manager on an object tagged \"Manager\"; hits are not counted");
    return manager;
}

ParkingManager* countingManager(const tb::Ref<ParkingManager>& manager, bool coolingDown,
                                const tb::Collision& collision) {
    if (coolingDown) return nullptr;
    if (!collision.body || !collision.body->compareTag("Player")) return nullptr;
    // After the fourth hit the manager stays until the end of the frame; a fifth hit in that
    // frame (another obstacle, the same physics step) would run the failure a second time.
    ParkingManager* m = manager.get();
    return m && !m->removed_ ? m : nullptr;
}

void countHit(tb::Component& self, ParkingManager& manager) {
    manager.CollisionCount += 1;
    addToKey(self.prefs(), state::kTotalCollisions, 1);
}

void afterCountedHit(ParkingManager& manager) {
    manager.CollistionCountText->text = std::to_string(manager.CollisionCount);
    if (manager.CollisionCount > 3) collisionFailure(manager);
}

void showHit(tb::Component& self, const tb::Collision& collision, int coinsTaken, bool parkedCar) {
    if (auto* feedback = self.engine().findObjectOfType<HitFeedback>())
        feedback->counted(collision.point, coinsTaken, parkedCar);
    // Against a still obstacle the relative speed is the truck's own as it struck.
    if (auto* replay = self.engine().findObjectOfType<HitReplay>())
        replay->hit(collision.point, collision.relativeVelocity.length());
}

}  // namespace game
