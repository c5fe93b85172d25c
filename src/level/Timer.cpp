/*
 * Works out the label afresh each frame from the time elapsed since start, so no error adds up
 * from frame to frame.
 */
#include "level/Timer.h"

#include <cmath>

#include "level/clock_text.h"
#include "platform/core/time.h"
#include "platform/scenes/registry.h"

namespace game {

void Timer::start() { starttime = float(time().time); }

void Timer::update() {
    float t = float(time().time) - starttime;
    timecount = t;
    // At t = 75.5 this gives 1 minute, 15 seconds and 50 hundredths, shown as "01 : 15 : 50".
    minutes = int(std::floor(t / 60));
    seconds = int(std::floor(std::fmod(t, 60.0f)));
    fraction = int(std::floor(std::fmod(t * 100, 100.0f)));
    timerLabel->text = stopwatchText(minutes, seconds, fraction);
}

void registerTimer(tb::Registry& r) {
    r.add<Timer>()
        .field("timerLabel", &Timer::timerLabel)
        .field("timecount", &Timer::timecount)
        .field("starttime", &Timer::starttime)
        .field("fraction", &Timer::fraction)
        .field("minutes", &Timer::minutes)
        .field("seconds", &Timer::seconds);
}

}  // namespace game
