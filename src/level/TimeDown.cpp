#include "level/TimeDown.h"

#include "level/ParkingManager.h"
#include "level/clock_text.h"
#include "platform/core/time.h"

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

}  // namespace game
