/*
 * Plays a recorded run on a headless engine and compares its end state with the recording's. The
 * command reads its arguments, parses the file, and turns down a recording whose version or
 * content stamp differs unless told otherwise; then it builds a session and hands its engine to
 * replayRecording. That restores save values, seed and clock, loads the scene, feeds the recorded
 * actions in frame by frame and takes its checksum from a probe service. The exit code is 0 for
 * equal checksums, 1 for a difference or a recording turned down, 2 for bad arguments or a file
 * that cannot be read or parsed.
 */
#include "app/replay.h"

#include <cmath>
#include <cstdio>
#include <ostream>

#include "app/commands.h"
#include "app/content_dir.h"
#include "app/game_session.h"
#include "app/run_recorder.h"
#include "level/ParkingManager.h"
#include "platform/scenes/content_stamp.h"

namespace tb {

namespace {

constexpr std::string_view kReplayUsage =
    "usage: truckbay replay FILE [--anyway]\n"
    "Plays a recorded run of a level headless, from the save values, seed and clock it began with,\n"
    "and prints where the truck ended, how the run ended and the checksum of the physics beside the\n"
    "recording's. Exits 1 when the checksums differ. A recording made by another build (its version\n"
    "or content stamp differ) is not played, and that is said in one line with exit 1; --anyway\n"
    "plays it all the same.\n";

// Takes the checksum in the last frame's late phase, where the recorder took it.
class ChecksumProbe : public EngineService {
public:
    explicit ChecksumProbe(Engine& engine) : engine_(engine) {}
    void render() override {
        // Counts down one per render: after arm(3) the third render takes the checksum. The first
        // test stops the count at 0, so later renders leave the value alone and arm(0) takes none.
        if (framesLeft_ > 0 && --framesLeft_ == 0) value = physicsChecksum(engine_);
    }
    void arm(long long frames) { framesLeft_ = frames; }
    uint64_t value = 0;

private:
    Engine& engine_;
    long long framesLeft_ = 0;
};

}  // namespace

ReplayResult replayRecording(Engine& engine, const Recording& r) {
    PreferenceStore& store = engine.prefs();
    for (const auto& e : r.store) {
        switch (e.kind) {
            case PreferenceStore::Kind::Int:
                store.setInt(e.key, e.intValue);
                break;
            case PreferenceStore::Kind::Float:
                store.setFloat(e.key, e.floatValue);
                break;
            case PreferenceStore::Kind::String:
                store.setString(e.key, e.stringValue);
                break;
        }
    }
    // The bindings are read out of the store, so this has to follow the loop that fills it.
    engine.input().bindings().load(store);
    // Seed and clock go in before the scene loads, because its components may draw numbers or read
    // the time as they start.
    engine.random().seed(r.seed);
    engine.restoreClock(r.gameTime, r.realTime, r.frameCount, r.fixedAccumulator);
    auto& probe = engine.service<ChecksumProbe>();
    ReplayResult result;
    if (!engine.loadSceneNow(r.scene)) {
        result.outcome = "the scene did not load";
        return result;
    }
    // Armed after the load, so that the count begins with the first replayed frame.
    probe.arm(r.framesRun);
    Input& in = engine.input();
    size_t next = 0;
    long long frame = 0;
    for (const auto& run : r.frames) {
        for (long long i = 0; i < run.frames; ++i, ++frame) {
            in.beginFrame();
            // The recorder notes an action when its strength changes, so most frames may have
            // nothing due here. Frames are numbered across the groups: with 2 frames of one length
            // and then 3 of another, an action noted at frame 2 is set just before the first frame
            // of the second group.
            while (next < r.actions.size() && r.actions[next].frame <= frame) {
                in.setStrength(r.actions[next].action, r.actions[next].strength);
                ++next;
            }
            engine.frame(run.dt);
        }
    }
    result.checksum = probe.value;
    if (GameObject* truck = engine.findWithTag("Player")) {
        result.truckFound = true;
        result.truckAt = truck->transform().position();
        Vec3 f = truck->transform().forward();
        // Swapping the usual argument order makes +z 0 degrees and +x 90; the result lies between
        // -180 and 180.
        result.heading = float(std::atan2(f.x, f.z) * 180 / 3.14159265358979);
    }
    auto* m = engine.findObjectOfType<game::ParkingManager>();
    if (m) result.hits = m->CollisionCount;
    // The tests follow the order of RunRecorder::render, a missing manager counting as failed. A
    // run recorded as "left" comes out here as "not finished".
    if (m && m->finished())
        result.outcome = "finished";
    else if (!m || (m->FailedMenu && m->FailedMenu->activeSelf()))
        result.outcome = "failed";
    else
        result.outcome = "not finished";
    return result;
}

int runReplayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string path;
    bool anyway = false;
    for (const auto& a : args) {
        if (a == "--help" || a == "-h") {
            out << kReplayUsage;
            return 0;
        }
        if (a == "--anyway")
            anyway = true;
        else if (a.rfind("--", 0) == 0) {
            err << "truckbay replay: unknown option " << a << "\n" << kReplayUsage;
            return 2;
        } else if (path.empty())
            path = a;
        else {
            err << "truckbay replay: one recording at a time\n" << kReplayUsage;
            return 2;
        }
    }
    if (path.empty()) {
        err << "truckbay replay: which recording?\n" << kReplayUsage;
        return 2;
    }
    Recording r;
    try {
        r = parseRecording(readTextFile(path), path);
    } catch (const std::exception& e) {
        err << "truckbay replay: " << e.what() << "\n";
        return 2;
    }
    const std::string stamp = contentStamp(contentDir());
    if (r.stamp != stamp || r.version != TB_VERSION) {
        err << "truckbay replay: " << path << " was recorded by another build (version " << r.version
            << ", content stamp " << r.stamp << "; this is version " << TB_VERSION << ", content stamp "
            << stamp << ")" << (anyway ? ": replaying it anyway" : ": not replayed (--anyway replays it)")
            << "\n";
        if (!anyway) return 1;
    }
    SessionOptions session;
    session.headless = true;
    session.memoryStore = true;
    GameSession game(session);
    // This writes the recorded values over the store's keys, hence a session with a store of its
    // own.
    ReplayResult result = replayRecording(game.engine(), r);
    char line[200];
    if (result.truckFound)
        std::snprintf(line, sizeof line, "truck at %.3f %.3f %.3f, heading %.1f\n", double(result.truckAt.x),
                      double(result.truckAt.y), double(result.truckAt.z), double(result.heading));
    else
        std::snprintf(line, sizeof line, "no truck\n");
    out << line;
    out << r.scene << ":" << r.level << " " << result.outcome << " after " << r.framesRun << " frames, "
        << result.hits << " hits (recorded: " << r.outcome << ", " << r.hits << " hits)\n";
    bool same = result.checksum == r.checksum;
    out << "checksum " << hex64(result.checksum)
        << (same ? " (the recording's)" : " (the recording's is " + hex64(r.checksum) + ")") << "\n";
    return same ? 0 : 1;
}

}  // namespace tb
