#pragma once
// An obstacle: counts the truck's hits on it towards the level's collision limit and charges
// the wallet for each, with a 3-second cooldown per obstacle.
#include "garage/T_Money.h"
#include "level/ParkingManager.h"
#include "platform/core/component.h"

namespace tb {
class Registry;
}

namespace game {

class CollisionItem : public tb::Component {
public:
    tb::Ref<ParkingManager> triggerManager;
    bool CanCollid = false;
    tb::Ref<T_Money> sistem;

    void start() override;
    void onCollisionEnter(const tb::Collision& collision) override;

private:
    tb::Sequence CanCollids();
};

void registerCollisionItem(tb::Registry& registry);

}  // namespace game
