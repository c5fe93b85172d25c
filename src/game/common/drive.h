#pragma once
// A level's drive: the way from the start to the bay, written by the level's author, that the
// autopilot (level/autopilot.h) follows through the player's own actions to prove the level can be
// finished, and the autopilot's time on it, the level's par time.
//
// The drives of a level scene live in content/drives/SCENE.json, one entry per level of the
// scene's LevelLoader (by its number, from 0), e.g. content/drives/Parking.json:
//
//   {
//     "levels": {
//       "0": {"par": 12.5, "path": [
//              {"at": [0, 10]},
//              {"at": [0, 26]}]},
//       "7": {"par": 61.0, "path": [
//              {"at": [200, 4], "gear": "R", "hitch": true},
//              {"at": [0, -20], "from": "bay"},
//              {"at": [0, 0], "from": "bay", "speed": 3}]},
//       "8": {"none": "the career's closing screen: there is no bay"}
//     }
//   }
//
// A level's `path` is a few poses (a handful, not hundreds: the autopilot steers between them),
// in the order they are driven, from wherever the truck spawns:
//   "at"     [x, z] in the scene's metres: where the truck's own position (its root object)
//            passes. The last pose is where it stands when parked; put the one before it a truck
//            length or two out on the bay's axis, so that the truck comes in straight.
//   "from"   "bay": "at" is in the bay's own frame instead (x to its right, z along it, from its
//            centre), read when the truck sets off towards this pose: for a bay that moves (the
//            trailer level shows it in one of three places once the trailer is on). The bay is
//            the level object's child named "Bay".
//   "gear"   "D" (the default) or "R": the gear to drive towards this pose in. The autopilot
//            stops and presses Reverse when the gear changes.
//   "speed"  the fastest, in metres a second, towards this pose (default 6); the autopilot also
//            slows on its own near a gear change and the bay.
//   "hitch"  true: this pose is the trailer's king pin; the truck backs its coupling onto it
//            (drive it in "R") and waits there until the trailer has coupled.
//   "wait"   seconds to stand at this pose before going on (a toll, a pump).
// `par` is the level's par time in seconds, the autopilot's own time from entry to the finish:
// `truckbay prove --write` writes it, and `truckbay prove` fails a level whose par is stale.
// A level that cannot be parked by its nature (no bay) gives `none` with the reason instead of a
// path; `truckbay prove` lists it as such and `truckbay check` lets it be.
//
// `truckbay check` validates every drive file against its scene, and fails a level scene (one with a
// ParkingManager) of content/scenes that has none: every level has an entry; every
// pose stands on the level's ground; gears are "D" or "R"; speeds and waits are positive.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace game {

enum class DriveGear { Forward, Reverse };

struct DrivePose {
    tb::Vec2 at{};  // x, z
    DriveGear gear = DriveGear::Forward;
    float speed = 6;
    bool hitch = false;
    float wait = 0;
    bool fromBay = false;
};

struct LevelDrive {
    std::vector<DrivePose> path;
    std::optional<double> par;  // seconds
    std::string none;           // why the level has no drive; empty when it has one
};

struct SceneDrives {
    std::map<int, LevelDrive> levels;
    const LevelDrive* find(int level) const {
        auto it = levels.find(level);
        return it == levels.end() ? nullptr : &it->second;
    }
};

// Reads a drive file's text; throws std::runtime_error naming `where` and what is wrong.
SceneDrives parseDrives(const std::string& text, const std::string& where);
// The file of `scene` under `contentDir`, or nothing when there is none (a scene without levels).
std::optional<SceneDrives> loadDrives(const std::string& contentDir, const std::string& scene);
std::string drivesPath(const std::string& contentDir, const std::string& scene);

// The par time of a level, read from its scene's drives under `contentDir`; none when the level
// has no drive, no par or the file cannot be read (the screens then show none).
std::optional<double> parTime(const std::string& contentDir, const std::string& scene, int level);
// "0:13", "1:05": whole seconds, as the screens show a par time and the player's time beside it.
std::string minutesAndSeconds(double seconds);

// Writes the par times of `pars` into the drive file's text, keeping everything else as it stands
// (the rest of the file is the author's). Returns the new text.
std::string withParTimes(const std::string& text, const std::map<int, double>& pars);

}  // namespace game
