#pragma once
// A recording of one run of a level: what the player did, frame by frame, and what the run
// began from, so that `truckbay replay` plays it again headless to the same end.
//
// What it holds: the build's stamp (the version and the content stamp) it was made with; the
// scene and level; the random seed the engine was given at the level's entry and the game clock
// there; every save value as it stood just before the level scene loaded (a replay writes them
// into a fresh save first); the length of every frame, as runs of equal lengths (the window's
// frames vary, a headless run's do not); and the actions as the game saw them after the
// bindings, as changes only (frame, action, strength); then how the run ended and the checksum
// of the physics there.
//
// The file is text, one record a line, words separated by single spaces; strings are quoted
// JSON strings, numbers are written to round-trip exactly:
//
//   truckbay-recording 1
//   version 0.1.0
//   stamp 5f0c...                      the content stamp
//   scene "Parking"
//   level 0
//   seed 1234567
//   clock 12.5 12.5 750 0.01           game time, real time, frame count and the game time not yet
//                                      stepped by the fixed physics step, at entry
//   store int "Coins" 1400             one line per save value
//   store string "kayit" "Ali"
//   dt 120 0.016666666666666666        120 frames of this length, then the next run...
//   act 180 Throttle 1                 from frame 180 (counted from 0) Throttle is held at 1
//   act 240 Throttle 0
//   pose 0.1 0 0.05 1.2 0 0 0 1        the truck every tenth of a game second: seconds since entry,
//                                      position, rotation (a quaternion); the ghost drives these
//   end 900 finished 0 0.000000 3      frames run, outcome, hits, seconds, stars
//   checksum 9a3c...                   of every rigid body's pose and velocities after the last frame
//
// Recordings live in the data folder under recordings/: SCENE-LEVEL-N.tbrec, the last
// kKeptPerLevel of each level kept, and SCENE-LEVEL-best.tbrec, the fastest finished run with the
// fewest hits (the ghost drives it).
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/core/input_bindings.h"
#include "platform/core/math.h"
#include "platform/core/preference_store.h"

namespace tb {

struct Recording {
    static constexpr int kFormat = 1;
    static constexpr int kKeptPerLevel = 5;

    struct FrameRun {
        long long frames = 0;
        double dt = 0;
    };
    struct Pose {
        double time = 0;  // game seconds since the level's entry
        Vec3 position{};
        Quat rotation{};
    };
    static constexpr double kPoseInterval = 0.1;
    struct ActionChange {
        long long frame = 0;
        Action action = Action::Throttle;
        float strength = 0;
    };

    std::string version;
    std::string stamp;
    std::string scene;
    int level = 0;
    uint64_t seed = 0;
    double gameTime = 0, realTime = 0;
    long long frameCount = 0;
    double fixedAccumulator = 0;
    std::vector<PreferenceStore::Entry> store;
    std::vector<FrameRun> frames;
    std::vector<ActionChange> actions;
    std::vector<Pose> poses;
    // How it ended.
    long long framesRun = 0;
    std::string outcome;  // "finished", "failed" or "left"
    int hits = 0;
    double seconds = 0;
    int stars = 0;
    uint64_t checksum = 0;

    long long frameTotal() const;
    // Appends one frame of `dt`, joining the last run when it is the same length.
    void addFrame(double dt);
};

void writeRecording(const Recording& recording, std::ostream& out);
// Throws std::runtime_error naming `where` and the line when the text is not a recording.
Recording parseRecording(const std::string& text, const std::string& where);

std::string hex64(uint64_t value);

}  // namespace tb
