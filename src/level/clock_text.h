#pragma once
// The texts of the level's clocks and time labels.
#include <string>

namespace game {

// A float in its shortest general form: 2 prints "2", 30.4 prints "30.4".
std::string shortestNumber(float value);

// "MM:SS" with a leading zero on either part below 10 and the seconds rounded down, as the
// manager's clock and the finish panel print remaining time: 2 min 7.6 s read "02:07".
std::string paddedClock(float minutes, float seconds);

// "M:S" without leading zeros, as the standalone countdown prints it: "1:7".
std::string plainClock(float minutes, float seconds);

// One frame of a level countdown: takes `dt` off the seconds, borrows a minute at zero, and
// writes the label with `format` (or "0:00" when the last minute is spent). True once the clock
// has reached zero, which it then stands at.
bool stepCountdown(float& minutes, float& seconds, float dt, std::string& label,
                   std::string (*format)(float, float));

// The stopwatch label "{0:00} : {1:00} : {2:00}" of minutes, seconds and hundredths.
std::string stopwatchText(int minutes, int seconds, int hundredths);

}  // namespace game
