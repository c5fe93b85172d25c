#pragma once
// An end sensor of the bay: holds the manager's front or back flag while the truck's nose or
// tail is inside, and shows an information sign, then a finish sign, for the truck's body.
#include "level/ParkingManager.h"
#include "platform/core/component.h"

namespace tb {
class Registry;
}

namespace game {

enum class TriggerType { Front = 0, Back = 1 };

class TriggerFrontBack : public tb::Component {
public:
    tb::Ref<tb::GameObject> finish;
    tb::Ref<tb::GameObject> bilgi;
    tb::Ref<ParkingManager> manager;
    TriggerType triggerType = TriggerType::Front;

    void start() override;
    void onTriggerEnter(tb::Component& otherCollider) override;
    void onTriggerExit(tb::Component& otherCollider) override;

private:
    tb::Sequence parkgeciktir();
    void setFlag(const tb::Component& otherCollider, bool value);
};

void registerTriggerFrontBack(tb::Registry& registry);

}  // namespace game
