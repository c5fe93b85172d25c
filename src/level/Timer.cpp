#include "level/Timer.h"

#include <cmath>

#include "level/clock_text.h"
#include "platform/core/time.h"

namespace game {

void Timer::start() { starttime = float(time().time); }

void Timer::update() {
    float t = float(time().time) - starttime;
    timecount = t;
    minutes = int(std::floor(t / 60));
    seconds = int(std::floor(std::fmod(t, 60.0f)));
    fraction = int(std::floor(std::fmod(t * 100, 100.0f)));
    timerLabel->text = stopwatchText(minutes, seconds, fraction);
}

}  // namespace game
