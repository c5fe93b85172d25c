#pragma once
// A corner sensor of the bay: holds one of the manager's four corner flags while the truck's
// body or its trailer is inside the volume.
#include "level/ParkingManager.h"
#include "platform/core/component.h"

namespace tb {
class Registry;
}

namespace game {

class ParkingTrigger : public tb::Component {
public:
    int tNum = 0;
    tb::Ref<ParkingManager> tManager;

    void start() override;
    void onTriggerStay(tb::Component& otherCollider) override;
    void onTriggerExit(tb::Component& otherCollider) override;

private:
    void setFlag(bool value);
};

void registerParkingTrigger(tb::Registry& registry);

}  // namespace game
