/*
 * Captures a level run as data that can be replayed, and keeps the resulting files in order.
 * Control comes from the engine's hooks: sceneUnloading closes a run still open and notes the
 * starting state for the next scene, the first render after it turns that state into a run if the
 * scene has a ParkingManager, and each later render adds a frame until an outcome is found.
 * Finishing takes the totals and the checksum and writes the file. The flags entering_ and
 * running_ carry this sequence from one call to the next.
 */
#include "app/run_recorder.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "career/LevelLoader.h"
#include "level/ParkingManager.h"
#include "platform/physics/rigidbody.h"
#include "state/keys.h"

namespace fs = std::filesystem;

namespace tb {

namespace {

// FNV-1a over raw bytes: xor in a byte, then multiply. The running hash is passed along, so the
// order of the calls matters, and floats are compared bit for bit: 0.0 and -0.0 give different
// hashes.
void mix(uint64_t& h, const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
}

void mix(uint64_t& h, Vec3 v) {
    // Copied to a plain array so that just the three components are hashed, whatever the layout of
    // Vec3.
    float f[3] = {v.x, v.y, v.z};
    mix(h, f, sizeof f);
}

}  // namespace

uint64_t physicsChecksum(Engine& engine) {
    uint64_t h = 14695981039346656037ull;
    for (Rigidbody* body : engine.findObjectsOfType<Rigidbody>()) {
        const Transform& t = body->transform();
        Quat q = t.rotation();
        float r[4] = {q.x, q.y, q.z, q.w};
        mix(h, t.position());
        mix(h, r, sizeof r);
        mix(h, body->velocity());
        mix(h, body->angularVelocity());
    }
    return h;
}

void RunRecorder::enable(std::string dataDir, std::string version, std::string stamp) {
    enabled_ = true;
    dataDir_ = std::move(dataDir);
    version_ = std::move(version);
    stamp_ = std::move(stamp);
}

void RunRecorder::sceneUnloading(Scene& scene) {
    if (!enabled_) return;
    // Must come before entry_ is reset and the engine reseeded: finish still reads the clock and
    // the bodies of the scene that is going away. A run that render has already ended is not
    // written twice, since finish clears running_.
    if (running_ && &scene == &engine_.activeScene()) finish("left");
    // What the scene about to go live starts from: the save before its components read it, and
    // a seed of its own so that a replay draws the same spawn points.
    entry_ = Recording{};
    // The new seed is drawn from the engine's own generator, which is then restarted with it, so
    // the draws that follow can be repeated from the number stored.
    entry_.seed = uint64_t(engine_.random().range(1, 1 << 30));
    engine_.random().seed(entry_.seed);
    entry_.gameTime = engine_.time().time;
    entry_.realTime = engine_.time().realtime;
    entry_.frameCount = engine_.time().frameCount;
    entry_.fixedAccumulator = engine_.fixedAccumulator();
    entry_.store = engine_.prefs().entries();
    entering_ = true;
}

void RunRecorder::begin() {
    auto* manager = engine_.findObjectOfType<game::ParkingManager>();
    if (!manager) return;  // not a level
    // Moves the state captured before the scene went live; taking it now would miss what the
    // components have changed since.
    run_ = std::move(entry_);
    run_.version = version_;
    run_.stamp = stamp_;
    run_.scene = engine_.activeSceneName();
    run_.level = engine_.findObjectOfType<game::LevelLoader>(true)
                     ? state::get(engine_.prefs(), state::kTruckLevelId)
                     : 0;
    // Room set aside up front, to spare the frames of play most reallocations.
    run_.actions.reserve(1024);
    run_.frames.reserve(64);
    run_.poses.reserve(2048);
    manager_ = manager;
    // With every action taken as 0 before the run, one already held at entry is noted as a change
    // at frame 0.
    last_.fill(0);
    running_ = true;
}

void RunRecorder::render() {
    if (!enabled_) return;
    if (entering_) {
        entering_ = false;
        begin();
    }
    if (!running_) return;
    // Read before addFrame, so the first frame is number 0, the numbering by which the replay
    // looks up actions.
    const long long frame = run_.frameTotal();
    run_.addFrame(engine_.time().unscaledDeltaTime);
    const Input& in = engine_.input();
    for (size_t i = 0; i < kActionCount; ++i) {
        float s = in.strength(Action(i));
        if (s != last_[i]) run_.actions.push_back({frame, Action(i), s});
        last_[i] = s;
    }
    const double since = engine_.time().time - run_.gameTime;
    // The small allowance keeps a pose from slipping a frame when summed frame times land a hair
    // under the interval.
    if (run_.poses.empty() || since - run_.poses.back().time >= Recording::kPoseInterval - 1e-9)
        if (GameObject* truck = engine_.findWithTag("Player"))
            run_.poses.push_back({since, truck->transform().position(), truck->transform().rotation()});
    // Finished is tested first, so a finish with a load already pending still counts as one.
    game::ParkingManager* m = manager_.get();
    if (m && m->finished())
        finish("finished");
    else if (!m || (m->FailedMenu && m->FailedMenu->activeSelf()))
        finish("failed");
    else if (engine_.loadPending())
        finish("left");
}

void RunRecorder::finish(const std::string& outcome) {
    running_ = false;
    run_.framesRun = run_.frameTotal();
    run_.outcome = outcome;
    run_.seconds = engine_.time().time - run_.gameTime;
    if (game::ParkingManager* m = manager_.get()) run_.hits = m->CollisionCount;
    // Stars are read back from the save and held to 0 to 3; a failed or abandoned run gets 0 even
    // if the level earned some earlier.
    run_.stars =
        outcome == "finished" ? std::clamp(state::get(engine_.prefs(), state::starKey(run_.level)), 0, 3) : 0;
    run_.checksum = physicsChecksum(engine_);
    write();
}

void RunRecorder::write() {
    // The chase camera's reload at a level's entry leaves a run of a frame or two with nothing
    // done in it: not worth a file.
    if (run_.outcome == "left" && run_.actions.empty()) return;
    std::error_code ec;
    fs::path dir = fs::path(dataDir_) / "recordings";
    // Errors go to ec instead of being thrown; a directory that could not be made shows up below,
    // when the stream fails.
    fs::create_directories(dir, ec);
    const std::string prefix = run_.scene + "-" + std::to_string(run_.level) + "-";
    // The numbers of this level's recordings, to take the next and forget the oldest.
    std::vector<long long> taken;
    for (auto& e : fs::directory_iterator(dir, ec)) {
        std::string name = e.path().filename().string();
        if (name.rfind(prefix, 0) != 0 || e.path().extension() != ".tbrec") continue;
        // The 6 is the length of ".tbrec". With the prefix "Yard-3-", the name "Yard-3-12.tbrec"
        // has 15 characters, and 15 - 7 - 6 leaves the 2 of "12". "best" fails the digit test, so
        // that file is neither numbered nor counted towards the limit, and fewer than 12 digits
        // cannot overflow stoll.
        std::string n = name.substr(prefix.size(), name.size() - prefix.size() - 6);
        if (!n.empty() && n.size() < 12 && n.find_first_not_of("0123456789") == std::string::npos)
            taken.push_back(std::stoll(n));
    }
    std::sort(taken.begin(), taken.end());
    // One past the highest, gaps left unfilled, so a higher number is a later run. With 4, 5 and 6
    // on disk the next is 7, and if the limit were 3, number 4 would then be removed.
    long long next = taken.empty() ? 1 : taken.back() + 1;
    fs::path file = dir / (prefix + std::to_string(next) + ".tbrec");
    {
        // The enclosing block closes the stream, so that its contents are flushed before the file
        // is copied as the best.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        writeRecording(run_, out);
        if (!out) {
            engine_.log().error("the run's recording could not be written to " + file.string());
            return;
        }
    }
    lastWritten_ = file.string();
    taken.push_back(next);
    while (taken.size() > size_t(Recording::kKeptPerLevel)) {
        fs::remove(dir / (prefix + std::to_string(taken.front()) + ".tbrec"), ec);
        taken.erase(taken.begin());
    }
    if (run_.outcome != "finished") return;
    // The best run: fewest hits, then the shortest time.
    fs::path best = dir / (prefix + "best.tbrec");
    bool better = true;
    std::ifstream old(best, std::ios::binary);
    if (old) {
        std::string text((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
        try {
            Recording b = parseRecording(text, best.string());
            // A tie in both hits and time keeps the older file.
            better = run_.hits < b.hits || (run_.hits == b.hits && run_.seconds < b.seconds);
        } catch (const std::exception&) {
            better = true;  // a damaged best is replaced by a sound one
        }
    }
    if (better) fs::copy_file(file, best, fs::copy_options::overwrite_existing, ec);
}

}  // namespace tb
