#pragma once
// A fake real-time clock around one AdsSdk, and a recorder of what the handlers saw.
#include <string>
#include <vector>

#include "platform/ads/ads_sdk.h"

namespace tb::ads::test {

struct Harness {
    AdsSdk sdk;
    double now = 0;
    std::vector<std::string> seen;

    // One frame of `dt` real seconds.
    void frame(double dt = 1.0 / 60) {
        now += dt;
        sdk.update(now);
    }
    // Frames of dt until `seconds` more have passed.
    void runFor(double seconds, double dt = 1.0 / 60) {
        const double end = now + seconds - 1e-9;
        while (now < end) frame(dt);
    }
    auto note(std::string what) {
        return [this, what] { seen.push_back(what); };
    }
    // Clears what was seen and returns it.
    std::vector<std::string> take() { return std::exchange(seen, {}); }
};

}  // namespace tb::ads::test
