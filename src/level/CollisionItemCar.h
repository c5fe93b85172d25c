#pragma once
// A parked car: counts the truck's hits like an obstacle, without charging, and sets off its
// alarm: both alarm sounds and one more blinking of its alarm lights per counted hit.
#include <vector>

#include "level/ParkingManager.h"
#include "platform/builtin/render_components.h"
#include "platform/core/component.h"

namespace tb {
class Registry;
}

namespace game {

class CollisionItemCar : public tb::Component {
public:
    tb::Ref<ParkingManager> triggerManager;
    bool CanCollid = false;
    std::vector<tb::Ref<tb::Light>> AlarmLights;
    float AlarmDelay = 1.0f;

    void start() override;
    void onCollisionEnter(const tb::Collision& collision) override;

private:
    tb::Sequence CanCollids();
    tb::Sequence CarAlarm();
};

void registerCollisionItemCar(tb::Registry& registry);

}  // namespace game
