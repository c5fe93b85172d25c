// Recordings of runs: the file's form, the recorder in a real level with frames of every length,
// and the replay that must end where the run ended.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/game_session.h"
#include "app/prove.h"
#include "app/replay.h"
#include "app/run_recorder.h"
#include "game/common/drive.h"
#include "level/ParkingManager.h"
#include "platform/core/recording.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "state/keys.h"

namespace fs = std::filesystem;

namespace {

// The values are picked to be hard to keep in a text file: quotes, a line break and a backslash in
// strings, and fractions with no short exact form. They are compared for equality, not nearness,
// because a replay that starts from slightly different numbers can drift away from its run.
TEST(RecordingFile, RoundTripsEveryValueExactly) {
    tb::Recording r;
    r.version = "0.1.0";
    r.stamp = "00ff";
    r.scene = "Park \"ing\"";
    r.level = 3;
    r.seed = 99;
    r.gameTime = 1.0 / 3;
    r.realTime = 2.5;
    r.frameCount = 7;
    r.fixedAccumulator = 0.013333333333333;
    r.store.push_back({"Coins", tb::PreferenceStore::Kind::Int, 1400, 0, ""});
    r.store.push_back({"SoundVolume", tb::PreferenceStore::Kind::Float, 0, 0.3f, ""});
    r.store.push_back({"kayit", tb::PreferenceStore::Kind::String, 0, 0, "A \"quoted\"\nname\\"});
    // Two equal lengths and a different one give two entries: 2 frames of 1/60 and 1 frame of
    // 0.0171.
    r.addFrame(1.0 / 60);
    r.addFrame(1.0 / 60);
    r.addFrame(0.0171);
    r.actions.push_back({1, tb::Action::Throttle, 1});
    r.actions.push_back({2, tb::Action::SteerLeft, 0.37f});
    // Must equal the number of frames added above, as the reader refuses a file where they differ.
    // It is separate from frameCount, which is 7 here.
    r.framesRun = 3;
    r.outcome = "finished";
    r.hits = 1;
    r.seconds = 0.05;
    r.stars = 2;
    // The highest bit is set, so the value does not fit a signed 64-bit number and would be lost
    // if read as one.
    r.checksum = 0xfedcba9876543210ull;
    std::ostringstream out;
    tb::writeRecording(r, out);
    tb::Recording back = tb::parseRecording(out.str(), "r.tbrec");
    EXPECT_EQ(back.scene, r.scene);
    EXPECT_EQ(back.gameTime, r.gameTime);
    EXPECT_EQ(back.fixedAccumulator, r.fixedAccumulator);
    ASSERT_EQ(back.frames.size(), 2u) << "equal frames are one run";
    EXPECT_EQ(back.frames[0].frames, 2);
    EXPECT_EQ(back.frames[1].dt, 0.0171);
    ASSERT_EQ(back.store.size(), 3u);
    EXPECT_EQ(back.store[1].floatValue, 0.3f);
    EXPECT_EQ(back.store[2].stringValue, r.store[2].stringValue);
    ASSERT_EQ(back.actions.size(), 2u);
    EXPECT_EQ(back.actions[1].action, tb::Action::SteerLeft);
    EXPECT_EQ(back.actions[1].strength, 0.37f);
    EXPECT_EQ(back.checksum, r.checksum);
    EXPECT_EQ(back.stars, 2);
}

// A whole recording as text, and the exact message its reading must end with.
struct Damage {
    const char* name;
    const char* text;
    const char* message;
};

class RecordingRefused : public ::testing::TestWithParam<Damage> {};

TEST_P(RecordingRefused, WithItsLine) {
    try {
        tb::parseRecording(GetParam().text, "r.tbrec");
        FAIL() << "read";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}


INSTANTIATE_TEST_SUITE_P(
    Cases, RecordingRefused,
    ::testing::Values(
        Damage{"not_one", "PK\x03\x04", "r.tbrec: line 1: not a truckbay recording"},
        Damage{"empty", "", "r.tbrec: empty, not a recording"},
        Damage{"later_format", "truckbay-recording 2\n", "r.tbrec: line 1: a recording of another format"},
        Damage{"cut_short", "truckbay-recording 1\nscene \"Parking\"\ndt 10 0.016\n",
               "r.tbrec: cut short (no end or checksum)"},
        Damage{"unknown_action", "truckbay-recording 1\nact 3 Jump 1\n",
               "r.tbrec: line 2: no action \"Jump\""},
        Damage{"strength_out_of_range", "truckbay-recording 1\nact 3 Throttle 7\n",
               "r.tbrec: line 2: a strength out of 0..1"},
        Damage{"frames_do_not_add_up",
               "truckbay-recording 1\nscene \"Parking\"\ndt 10 0.016\nend 12 left 0 0 0\nchecksum 1\n",
               "r.tbrec: 10 frame lengths for 12 frames"},
        Damage{"open_string", "truckbay-recording 1\nscene \"Parking\n",
               "r.tbrec: line 2: a string without its closing quote"}),
    [](const auto& info) { return std::string(info.param.name); });

// A session without a window that records into a folder of its own. The folder is emptied before
// the session opens, so run numbers start afresh and no earlier best run is left over.
struct RecordedLevel {
    explicit RecordedLevel(const std::string& name) : dir(fs::path(testing::TempDir()) / name) {
        fs::remove_all(dir);
        tb::SessionOptions o;
        o.headless = true;
        o.record = true;
        o.dataDir = dir.string();
        session = std::make_unique<tb::GameSession>(o);
        state::set(engine().prefs(), state::kTruckLevelNum, 1);
    }
    // The reference belongs to the session and must not be used after the session is reset.
    tb::Engine& engine() { return session->engine(); }
    // Declared before the session, so it is set first and outlives it.
    fs::path dir;
    std::unique_ptr<tb::GameSession> session;
};

// The path also serves as the name in error messages. A file that cannot be opened gives an empty
// text, which the parser refuses, so a missing recording shows up as an exception.
tb::Recording readRecording(const std::string& path) {
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return tb::parseRecording(text, path);
}

// The window's frames are as long as the screen makes them: a run of frames of uneven lengths,
// with the entry's reload, replayed on a fresh engine, ends in the very same state.
TEST(RecordedRun, FramesOfUnevenLengthReplayToTheSameChecksum) {
    RecordedLevel l("recorded_uneven");
    tb::Engine& e = l.engine();
    ASSERT_TRUE(e.loadSceneNow("Parking"));
    // Neighbouring lengths differ, also where the cycle starts again, so no two frames in a row
    // can be merged into one entry. The five add up to about 0.077 s, which makes the limit of
    // 2400 frames about 37 s of play.
    const double lengths[] = {1.0 / 60, 1.0 / 47, 1.0 / 75, 0.0191, 1.0 / 144};
    bool finished = false;
    for (int f = 0; f < 2400 && !finished; ++f) {
        e.input().beginFrame();
        // The keys depend on game time, not on the frame number, because the frames have different
        // lengths. The time is read before the frame runs, so a key changes in the first frame
        // that starts after its moment.
        double t = e.time().time;
        e.input().setKey(tb::Key::W, t > 3.6);
        // Steers right for 0.3 s and then left for 0.3 s, with the throttle held throughout.
        e.input().setKey(tb::Key::D, t > 4.0 && t < 4.3);
        e.input().setKey(tb::Key::A, t > 4.3 && t < 4.6);
        e.frame(lengths[f % 5]);
        // Looked up again in each frame because a reload replaces the scene's objects, and a
        // pointer kept from before it would dangle.
        auto* m = e.findObjectOfType<game::ParkingManager>();
        finished = m && m->finished();
    }
    ASSERT_TRUE(finished);
    // The session is still open here, so the recording has to be written when the level is
    // finished, not when the session closes.
    const std::string path = e.service<tb::RunRecorder>().lastWritten();
    ASSERT_FALSE(path.empty());
    tb::Recording r = readRecording(path);
    EXPECT_EQ(r.outcome, "finished");
    EXPECT_EQ(r.stars, 3);
    EXPECT_GT(r.frames.size(), 100u) << "uneven frames, one run each";
    // The script changes its keys five times: W goes down once, and D and A each go down and up.
    // Storing the strength in every frame would give far more entries.
    EXPECT_LT(r.actions.size(), 12u) << "the changes only";
    EXPECT_TRUE(fs::exists(l.dir / "recordings" / "Parking-0-best.tbrec"));

    tb::SessionOptions fresh;
    fresh.headless = true;
    // The replay keeps its store in memory and is given no data folder, so it cannot lean on what
    // the recorded session saved.
    fresh.memoryStore = true;
    tb::GameSession replay(fresh);
    tb::ReplayResult result = tb::replayRecording(replay.engine(), r);
    EXPECT_EQ(result.outcome, "finished");
    // Compared as hexadecimal text, so a mismatch prints in the form used for checksums.
    EXPECT_EQ(tb::hex64(result.checksum), tb::hex64(r.checksum));
}

// Each retry is a run of its own; the last five of a level are kept, the oldest go.
TEST(RecordedRun, TheLastFiveRunsOfALevelAreKept) {
    RecordedLevel l("recorded_retries");
    tb::Engine& e = l.engine();
    ASSERT_TRUE(e.loadSceneNow("Parking"));
    // Seven runs are two more than are kept. Each lasts 30 frames with W held in the last 19, and
    // a reload ends it before the level is finished.
    for (int run = 0; run < 7; ++run) {
        for (int f = 0; f < 30; ++f) {
            e.input().beginFrame();
            e.input().setKey(tb::Key::W, f > 10);
            e.frame(1.0 / 60);
        }
        e.reloadActiveScene();
        e.input().beginFrame();
        // W is let go for the frame after the reload, so the key is not carried over into the next
        // run.
        e.input().setKey(tb::Key::W, false);
        e.frame(1.0 / 60);
    }
    std::vector<std::string> names;
    for (auto& f : fs::directory_iterator(l.dir / "recordings"))
        names.push_back(f.path().filename().string());
    // A directory is listed in no set order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    // Runs 1 and 2 are gone and the rest keep their numbers. There is no best file among them,
    // since none of the runs finished.
    EXPECT_EQ(names, (std::vector<std::string>{"Parking-0-3.tbrec", "Parking-0-4.tbrec", "Parking-0-5.tbrec",
                                               "Parking-0-6.tbrec", "Parking-0-7.tbrec"}));
    EXPECT_EQ(readRecording((l.dir / "recordings" / "Parking-0-7.tbrec").string()).outcome, "left");
}

}  // namespace

namespace {

// The ghost drives the best run's recorded poses, as a drawing without collider or body, only
// with the setting on.
TEST(Ghost, DrivesTheBestRunsPosesWhenTheSettingIsOn) {
    RecordedLevel l("ghost_best");
    auto drives = game::loadDrives(TB_SOURCE_CONTENT_DIR, "Parking");
    ASSERT_TRUE(drives && drives->find(0));
    // Driving the level with its own drive file in a recording session produces the best run that
    // the ghost later follows.
    tb::ProveResult best = tb::proveLevel(l.engine(), "Parking", 0, *drives->find(0), {});
    ASSERT_TRUE(best.finished);
    const fs::path bestFile = l.dir / "recordings" / "Parking-0-best.tbrec";
    ASSERT_TRUE(fs::exists(bestFile));
    // Kept in memory, so the ghost's place can later be compared with the same poses.
    tb::Recording r = readRecording(bestFile.string());
    ASSERT_GT(r.poses.size(), 100u);
    // Closes the first session before others open the same data folder.
    l.session.reset();

    // Both passes use the same folder and the same best run, so the setting is what makes the
    // difference between them.
    for (bool on : {false, true}) {
        tb::SessionOptions o;
        o.headless = true;
        o.dataDir = l.dir.string();
        tb::GameSession game(o);
        tb::Engine& e = game.engine();
        // The settings are stored before the scene is loaded, so they are in place when its
        // objects start.
        state::set(e.prefs(), state::kGhost, on ? state::kFlagOn : 0);
        state::set(e.prefs(), state::kTruckLevelId, 0);
        state::set(e.prefs(), state::kLoaded, 3);
        ASSERT_TRUE(e.loadSceneNow("Parking"));
        // 480 frames of 1/60 s make 8 s. No key is pressed, so the player's truck stays put while
        // the ghost moves.
        for (int f = 0; f < 8 * 60; ++f) {
            e.input().beginFrame();
            e.frame(1.0 / 60);
        }
        // The object is expected in both passes: with the setting off it is present but inactive,
        // not missing.
        tb::GameObject* ghost = e.activeScene().findPath("/Ghost/Truck");
        ASSERT_NE(ghost, nullptr);
        EXPECT_EQ(ghost->activeInHierarchy(), on);
        if (!on) continue;
        // 8 s in, the ghost stands where the best run's truck stood 8 s into its run.
        const tb::Recording::Pose* at = nullptr;
        // Keeps the last pose at or before 8 s, which relies on the poses being in order of time.
        // The small margin lets in a pose whose time is a rounding error past 8.
        for (const auto& p : r.poses)
            if (p.time <= 8.0 + 1e-6) at = &p;
        ASSERT_NE(at, nullptr);
        // The chosen pose can be slightly older than the ghost's moment, so the two places are
        // compared with some room.
        EXPECT_NEAR(ghost->transform().position().z, at->position.z, 0.6);
        EXPECT_GT(ghost->transform().position().z, 5.0f)
            << "on its way, while the player's truck has not moved";
        // With a collider or a body the ghost could push the player's truck and change the run it
        // is only meant to accompany.
        EXPECT_EQ(ghost->getComponentInChildren<tb::Collider>(true), nullptr);
        EXPECT_EQ(ghost->getComponentInChildren<tb::Rigidbody>(true), nullptr);
        EXPECT_LT(e.findWithTag("Player")->transform().position().z, 1.0f);
    }
}

}  // namespace
