#include "level/TimeDown.h"

#include "level/ParkingManager.h"
#include "level/clock_text.h"
#include "platform/core/time.h"
#include "platform/scenes/registry.h"

namespace game {

void TimeDown::update() {
    if (stopped_) return;
    if (stepCountdown(minutes, seconds, float(time().deltaTime), _text->text, plainClock)) {
        stopped_ = true;
        // After a collision failure the manager is gone and there is nothing left to fail.
        if (ParkingManager* manager = getComponent<ParkingManager>())
            manager->TimeFailed();
        else
            log().error("TimeDown on " + gameObject().path() +
                        ": ran out with no level manager on its object");
    }
}

void registerTimeDown(tb::Registry& r) {
    r.add<TimeDown>()
        .field("_text", &TimeDown::_text)
        .field("seconds", &TimeDown::seconds)
        .field("minutes", &TimeDown::minutes);
}

}  // namespace game
