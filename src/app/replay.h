#pragma once
// `truckbay replay FILE`: plays a recording (platform/core/recording.h) again headless, on a
// fresh save holding the values the level read at its entry, and says where the truck ended,
// how the run ended and the checksum of the physics, beside the recording's own.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/recording.h"

namespace tb {

class Engine;

struct ReplayResult {
    uint64_t checksum = 0;
    Vec3 truckAt{};
    float heading = 0;  // degrees about the vertical, 0 along +z
    bool truckFound = false;
    std::string outcome;  // as the level stands after the last frame
    int hits = 0;
};

// Plays `recording` on `engine` (fresh, with a save of its own): writes its save values, its seed
// and clock, loads its scene and runs its frames with its actions.
ReplayResult replayRecording(Engine& engine, const Recording& recording);

int runReplayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tb
