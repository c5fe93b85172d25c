#pragma once
// `truckbay prove`: the autopilot drives levels headless, each on a fresh save of its own, and
// says for each whether it finished, in what time, with how many hits and stars.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "game/common/drive.h"

namespace tb {

class Engine;

struct ProveResult {
    std::string scene;
    int level = 0;
    bool finished = false;
    double seconds = 0;  // game time from the level's start to its finish, or to the give-up
    int hits = 0;
    int stars = 0;
    std::string problem;     // why it did not finish
    double gameSeconds = 0;  // all the game time run, the reloads' too
};

struct ProveOptions {
    double dt = 1.0 / 60;
    double giveUpAfter = 240;       // game seconds
    uint64_t seed = 0;              // the game's random numbers (spawn points, where a bay shows)
    int truck = 0;                  // which truck drives ("TruckID")
    std::ostream* trace = nullptr;  // twice a second: the truck's place, speed and next pose
};

// Drives level `level` of `scene` along `drive` in a fresh session.
ProveResult proveLevel(const std::string& scene, int level, const game::LevelDrive& drive,
                       const ProveOptions& options);

// The same on an engine already made (tests, the benchmark): sets the level's save values,
// loads the scene and drives it.
ProveResult proveLevel(Engine& engine, const std::string& scene, int level, const game::LevelDrive& drive,
                       const ProveOptions& options);

int runProveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// A par time is stale when the autopilot's time differs from it by more than this.
inline constexpr double kParTolerance = 0.5;

}  // namespace tb
