/*
 * Proves that levels can be finished, by letting the autopilot drive them frame by frame without a
 * window. The command collects its targets, loads the drives of each scene and runs each chosen
 * level in a session of its own with a memory store, so no run sees another's save. Each result is
 * judged by its finish, its stars and, for the first truck, its distance from the stored par time.
 * New par times are gathered during the runs and written only after the last one.
 */
#include "app/prove.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>

#include "app/commands.h"
#include "app/content_dir.h"
#include "app/game_session.h"
#include "level/ParkingManager.h"
#include "level/autopilot.h"
#include "platform/physics/rigidbody.h"
#include "state/keys.h"

namespace fs = std::filesystem;

namespace tb {

namespace {

constexpr std::string_view kProveUsage =
    "usage: truckbay prove [--write] [--trace] [--seed N] [--truck N] [SCENE[:LEVEL]...]\n"
    "Drives levels headless along their drives (content/drives/SCENE.json), each on a fresh save,\n"
    "and prints one line per level: finished or not, the time, the hits, the stars and the par\n"
    "time. With no SCENE, every level of every scene that has drives. Exits 1 when a level does not\n"
    "finish with 3 stars or its par time is stale; --write writes the times as the par times;\n"
    "--trace prints the truck's place, heading, next pose and actions twice a game second; --seed\n"
    "plays with other random numbers (another spawn point, another place for a bay that moves);\n"
    "--truck drives another truck than the first (par times are the first truck's).\n";

}  // namespace

// Steps the engine until the level finishes, fails, the pilot reports a problem or the time is up.
// Every pass looks at the outcome of the previous frame before it drives the next, and a finish is
// checked before a failure or a pilot's problem. The engine keeps the save values set here.
ProveResult proveLevel(Engine& engine, const std::string& scene, int level, const game::LevelDrive& drive,
                       const ProveOptions& options) {
    ProveResult result;
    result.scene = scene;
    result.level = level;
    PreferenceStore& prefs = engine.prefs();
    // What a player who reached this level has: it is unlocked and chosen, with the first truck.
    state::set(prefs, state::kTruckLevelId, level);
    // The number is one above the level's index: level 4 stores 5 here and 4 in the line before.
    state::set(prefs, state::kTruckLevelNum, level + 1);
    state::set(prefs, state::kTruckId, options.truck);
    if (!engine.loadSceneNow(scene)) {
        result.problem = "cannot load scene \"" + scene + "\"";
        return result;
    }
    game::Autopilot pilot(drive);
    Ref<game::ParkingManager> manager;
    double startedAt = engine.time().time;
    bool hadManager = false;
    // The limit counts from the latest start, so a reload that brings a new manager gives the
    // level its full time again.
    while (engine.time().time - startedAt < options.giveUpAfter) {
        // Looked up anew on each pass, because a scene load can replace the manager; a difference
        // from the one kept shows that this has happened.
        auto* current = engine.findObjectOfType<game::ParkingManager>();
        if (current != manager.get()) {
            // A new level scene (the first load, the chase camera's reload): its clock starts now.
            if (current) {
                manager = current;
                startedAt = engine.time().time;
                hadManager = true;
            } else if (hadManager) {
                // A level that had a manager and now has none has been left without a finish,
                // which counts as failed. Before the first manager appears the loop just keeps
                // waiting.
                result.problem = "the level failed (collisions)";
                break;
            }
        }
        // While tracing, `result.hits` also remembers the last count printed, so a line appears
        // only when the count changes. Without a trace it is filled in at the finish or after the
        // loop.
        if (options.trace && current && current->CollisionCount != result.hits) {
            result.hits = current->CollisionCount;
            if (GameObject* truck = engine.findWithTag("Player")) {
                Vec3 p = truck->transform().position();
                char line[120];
                std::snprintf(line, sizeof line, "%7.2f  hit %d with the truck at %.2f %.2f\n",
                              engine.time().time - startedAt, result.hits, p.x, p.z);
                *options.trace << line;
            }
        }
        if (current && current->finished()) {
            result.finished = true;
            result.hits = current->CollisionCount;
            break;
        }
        // The failed menu does not say why it opened, so the reason is read from the hits: 4 or
        // more mean collisions, 3 or fewer mean the time ran out.
        if (current && current->FailedMenu && current->FailedMenu->activeSelf()) {
            result.problem =
                "the level failed (" + std::string(current->CollisionCount > 3 ? "collisions" : "time") + ")";
            break;
        }
        if (!pilot.problem().empty()) {
            result.problem = pilot.problem();
            break;
        }
        // The order matters: the input frame begins, the pilot sets its actions, and
        // `engine.frame` then plays them. The trace in between shows the actions just chosen, with
        // the truck still where they were chosen.
        engine.input().beginFrame();
        pilot.control(engine);
        // Recovers the frame number from the time run. Adding 1/60 again and again is not exact,
        // so half a frame is added before cutting to a whole number. Every 30th frame prints: at
        // the default step that is 0.0, 0.5 and 1.0 seconds.
        if (options.trace && (long long)(result.gameSeconds / options.dt + 0.5) % 30 == 0) {
            if (GameObject* truck = engine.findWithTag("Player")) {
                Vec3 p = truck->transform().position(), f = truck->transform().forward();
                auto* body = truck->getComponent<Rigidbody>();
                float speed = body ? body->velocity().length() : 0;
                char line[200];
                std::snprintf(line, sizeof line,
                              "%7.2f  at %7.2f %7.2f  facing %5.2f %5.2f  %5.2f m/s  pose %zu  throttle %.0f "
                              "brake %.0f steer %5.2f\n",
                              engine.time().time - startedAt, p.x, p.z, f.x, f.z, speed,
                              pilot.poseIndex() + 1, engine.input().strength(Action::Throttle),
                              engine.input().strength(Action::Brake), engine.input().axis(Axis::Steer));
                *options.trace << line;
            }
        }
        engine.frame(options.dt);
        // Never set back, unlike `startedAt`, so it also covers the time spent before a reload.
        result.gameSeconds += options.dt;
    }
    result.seconds = engine.time().time - startedAt;
    if (!result.finished && result.problem.empty())
        result.problem = "not parked after " + std::to_string(int(options.giveUpAfter)) + " s (at pose " +
                         std::to_string(pilot.poseIndex() + 1) + ")";
    // Takes the final count from the last manager seen; if that one is gone, the count already in
    // the result stays.
    if (auto* m = manager.get()) result.hits = m->CollisionCount;
    const auto starKey = state::starKey(level);
    // A zero alone does not tell whether the level stored no stars or stored zero, so the key is
    // checked too. Finished with 1 hit and no key gives 3 - 1 = 2 stars; 5 hits give 0, not -2.
    result.stars = state::get(prefs, starKey);
    // A delivered cargo ends the level without the parked finish's stars: it earns what the
    // hits would have earned there.
    if (result.finished && result.stars == 0 && !prefs.hasKey(starKey.text()))
        result.stars = std::max(0, 3 - result.hits);
    return result;
}

// The memory store with no data folder named keeps the player's save and this machine's settings
// out of the run. The session lasts just for this call.
ProveResult proveLevel(const std::string& scene, int level, const game::LevelDrive& drive,
                       const ProveOptions& options) {
    SessionOptions session;
    session.headless = true;
    session.memoryStore = true;
    session.logTo = options.trace;
    session.seed = options.seed;
    GameSession game(session);
    return proveLevel(game.engine(), scene, level, drive, options);
}

namespace {

// Without a level, the target means every level in the scene's drives.
struct Target {
    std::string scene;
    std::optional<int> level;
};

// One decimal is for reading only: 42.37 prints as "42.4 s", while the par check uses the
// unrounded time.
std::string secondsText(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f s", s);
    return buf;
}

}  // namespace

// Returns 2 for a bad command line or drives that cannot be loaded, 1 when a level falls short or
// a par file cannot be written, otherwise 0. Missing drives end the command at once, and then the
// times of scenes already driven are not written either.
int runProveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    bool write = false;
    ProveOptions options;
    std::vector<Target> targets;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            out << kProveUsage;
            return 0;
        }
        if (a == "--write") {
            write = true;
        } else if (a == "--seed" && i + 1 < args.size()) {
            const std::string& n = args[++i];
            // Digits only, because `stoull` would accept "-1" and wrap it to a huge number; at
            // most 15 of them, so that it cannot overflow.
            if (n.empty() || n.size() > 15 || n.find_first_not_of("0123456789") != std::string::npos) {
                err << "truckbay prove: --seed expects a whole number, got \"" << n << "\"\n";
                return 2;
            }
            options.seed = std::stoull(n);
        } else if (a == "--truck" && i + 1 < args.size()) {
            const std::string& n = args[++i];
            if (n.empty() || n.size() > 3 || n.find_first_not_of("0123456789") != std::string::npos) {
                err << "truckbay prove: --truck expects a truck's number, got \"" << n << "\"\n";
                return 2;
            }
            options.truck = std::stoi(n);
        } else if (a == "--trace") {
            options.trace = &out;
        } else if (a.rfind("--", 0) == 0) {
            // A --seed or --truck at the very end lands here too, since their branches ask for a
            // word after them.
            err << "truckbay prove: unknown option " << a << "\n" << kProveUsage;
            return 2;
        } else {
            Target t;
            size_t colon = a.find(':');
            // "giris:3" gives scene "giris" and level 3. With no colon, `substr` takes the whole
            // word.
            t.scene = a.substr(0, colon);
            if (colon != std::string::npos) {
                std::string n = a.substr(colon + 1);
                if (n.empty() || n.size() > 4 || n.find_first_not_of("0123456789") != std::string::npos) {
                    err << "truckbay prove: \"" << a << "\" is not SCENE:LEVEL\n";
                    return 2;
                }
                t.level = std::stoi(n);
            }
            targets.push_back(t);
        }
    }
    const std::string content = contentDir();
    if (targets.empty()) {
        std::vector<std::string> scenes;
        if (fs::is_directory(content + "/drives"))
            for (auto& e : fs::directory_iterator(content + "/drives"))
                if (e.path().extension() == ".json") scenes.push_back(e.path().stem().string());
        // A directory is listed in no fixed order; sorting keeps the output the same from run to
        // run.
        std::sort(scenes.begin(), scenes.end());
        for (auto& s : scenes) targets.push_back({s, std::nullopt});
    }
    int bad = 0;
    std::map<std::string, std::map<int, double>> pars;
    for (const Target& t : targets) {
        std::optional<game::SceneDrives> drives;
        try {
            drives = game::loadDrives(content, t.scene);
        } catch (const std::exception& e) {
            err << "truckbay prove: " << e.what() << "\n";
            return 2;
        }
        if (!drives) {
            err << "truckbay prove: no drives for scene \"" << t.scene << "\" ("
                << game::drivesPath(content, t.scene) << ")\n";
            return 2;
        }
        for (const auto& [level, drive] : drives->levels) {
            if (t.level && *t.level != level) continue;
            std::string name = t.scene + ":" + std::to_string(level);
            // A drive may give a reason for having none. The reason is printed, and the level
            // counts neither as good nor as bad.
            if (!drive.none.empty()) {
                out << name << "\tno drive: " << drive.none << "\n";
                continue;
            }
            ProveResult r = proveLevel(t.scene, level, drive, options);
            bool good = r.finished && r.stars == 3;
            std::string par = drive.par ? secondsText(*drive.par) : "none";
            // The par is the first truck's time: another truck's run only has to finish.
            bool stale =
                options.truck == 0 && (!drive.par || std::abs(*drive.par - r.seconds) > kParTolerance);
            out << name << "\t" << (r.finished ? "finished" : "NOT FINISHED") << "\t"
                << secondsText(r.seconds) << "\t" << r.hits << " hits\t" << r.stars << " stars\tpar " << par;
            if (!r.problem.empty()) out << "\t(" << r.problem << ")";
            // A par of 40.0 still holds for a run of 40.5 seconds and is stale at 40.6.
            if (good && stale && !write) out << "\tPAR STALE";
            out << "\n";
            // With --write a stale par is no failure, because the new time is about to replace it.
            if (!good || (stale && !write)) ++bad;
            // Only good runs of the first truck are kept, so a failed level never changes its par,
            // and a scene with no good run is not written at all.
            if (good && options.truck == 0) pars[t.scene][level] = r.seconds;
        }
    }
    if (write) {
        for (const auto& [scene, times] : pars) {
            std::string path = game::drivesPath(content, scene);
            // The whole new text is built before the file is opened, because opening it with
            // `trunc` empties it.
            std::string text = game::withParTimes(readTextFile(path), times);
            std::ofstream f(path, std::ios::binary | std::ios::trunc);
            f << text;
            if (!f) {
                err << "truckbay prove: cannot write " << path << "\n";
                // Scenes written before this one keep their new times.
                return 1;
            }
            out << "par times written to " << path << "\n";
        }
    }
    return bad ? 1 : 0;
}

}  // namespace tb
