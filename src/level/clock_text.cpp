#include "level/clock_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace game {

namespace {
// Seconds shown on a clock: rounded down, and never below zero. The frame that runs a clock
// out leaves a sliver of negative seconds, which would otherwise print as "-1".
float shownSeconds(float seconds) { return std::floor(std::max(seconds, 0.0f)); }
}  // namespace

std::string shortestNumber(float value) {
    if (value == 0) value = 0;  // -0 prints as "0"
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

std::string paddedClock(float minutes, float seconds) {
    std::string text = minutes < 10 ? "0" : "";
    text += shortestNumber(minutes);
    text += seconds < 10 ? ":0" : ":";
    text += shortestNumber(shownSeconds(seconds));
    return text;
}

std::string plainClock(float minutes, float seconds) {
    return shortestNumber(minutes) + ":" + shortestNumber(shownSeconds(seconds));
}

std::string stopwatchText(int minutes, int seconds, int hundredths) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02d : %02d : %02d", minutes, seconds, hundredths);
    return buf;
}

bool stepCountdown(float& minutes, float& seconds, float dt, std::string& label,
                   std::string (*format)(float, float)) {
    if (seconds <= 0) {
        seconds = 59;
        if (minutes >= 1) {
            minutes -= 1;
        } else {
            seconds = 0;
            minutes = 0;
            label = "0:00";
        }
    } else {
        seconds -= dt;
        label = format(minutes, seconds);
    }
    if (minutes <= 0 && seconds <= 0) {
        minutes = 0;
        seconds = 0;
        return true;
    }
    return false;
}

}  // namespace game
