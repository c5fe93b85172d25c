/*
 * Runs the play command: reads the command line into session options, a scene, window settings and
 * an optional script, then makes one recorded GameSession. The window gets the first chance to
 * play it. With --headless, or when there is no window, the same session goes to a SimRunner for a
 * fixed stretch of game time. Options and script are parsed before the session is made, so a bad
 * command line ends before the save store is opened.
 */
#include <iostream>
#include <stdexcept>

#include "app/commands.h"
#include "app/game_session.h"
#include "app/play_window.h"
#include "app/sim_runner.h"

namespace tb {

// The first scene of the game. Until the window exists, the play command runs it headless.
constexpr const char* kFirstScene = "giris";

namespace {
// "1024x768": both sides from 320 x 240 to 16384 x 16384.
bool parseWindowSize(const std::string& text, int& width, int& height) {
    // "1024x768" splits into "1024" and "768". A second x, as in "1024x768x2", stays in the height
    // and is refused by the length check below.
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    try {
        size_t usedW = 0, usedH = 0;
        std::string w = text.substr(0, x), h = text.substr(x + 1);
        int parsedW = std::stoi(w, &usedW), parsedH = std::stoi(h, &usedH);
        // `stoi` stops quietly at the first character that is no digit, so "768px" would pass as
        // 768 without this comparison.
        if (usedW != w.size() || usedH != h.size()) return false;
        if (parsedW < 320 || parsedH < 240 || parsedW > 16384 || parsedH > 16384) return false;
        // Written only after every check has passed: a refused size leaves the caller's values as
        // they were.
        width = parsedW, height = parsedH;
        return true;
    } catch (const std::exception&) {
        // `stoi` throws both for a side with no number, as in "x768", and for one too large for an
        // int.
        return false;
    }
}

// "600": a whole number of frames from 0 to ten million (a day at 60 frames a second is five million).
bool parseFrameCount(const std::string& text, long long& frames) {
    try {
        size_t used = 0;
        long long parsed = std::stoll(text, &used);
        // "60s" uses two of its three characters and is refused; an empty text throws and ends in
        // the handler.
        if (used != text.size() || parsed < 0 || parsed > 10'000'000) return false;
        frames = parsed;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
}  // namespace

// Returns 0 for help, 2 for a bad option, otherwise the exit code of the window or of the headless
// run. A repeated option overrides the earlier one, except --content, which adds a folder each
// time.
int runPlayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    SessionOptions session;
    std::string scene;
    std::string screenshot;
    // -1 stands for no --frames given, since 0 is a valid count.
    long long screenshotFrames = -1;
    bool headless = false;
    bool frameStats = false;
    bool passTimes = false;
    int quality = -1;
    std::string scriptPath;
    int width = 0, height = 0;
    bool fullscreen = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves `i` past the value so that the loop does not read it as an option. A missing value
        // throws, which main prints and turns into exit code 2.
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) throw std::runtime_error(a + " needs a value");
            v = args[++i];
        };
        if (a == "--help" || a == "-h") {
            printUsage(out);
            return 0;
        }
        if (a == "--dev") session.devMode = true;
        else if (a == "--data-dir") value(session.dataDir);
        else if (a == "--content") {
            std::string dir;
            value(dir);
            session.contentDirs.push_back(dir);
        }
        else if (a == "--scene") value(scene);
        else if (a == "--headless") headless = true;
        else if (a == "--frame-stats") frameStats = true;
        else if (a == "--pass-times") frameStats = passTimes = true;
        else if (a == "--quality") {
            std::string v;
            value(v);
            quality = v == "low" ? 0 : v == "medium" ? 1 : v == "high" ? 2 : -1;
            if (quality < 0) {
                err << "truckbay: --quality expects low, medium or high, got \"" << v << "\"\n";
                return 2;
            }
        }
        else if (a == "--script") value(scriptPath);
        else if (a == "--screenshot") value(screenshot);
        else if (a == "--fullscreen") fullscreen = true;
        else if (a == "--window") {
            std::string v;
            value(v);
            if (!parseWindowSize(v, width, height)) {
                err << "truckbay: --window expects WIDTHxHEIGHT, e.g. 1024x768, got \"" << v << "\"\n";
                return 2;
            }
        } else if (a == "--frames") {
            std::string v;
            value(v);
            if (!parseFrameCount(v, screenshotFrames)) {
                err << "truckbay: --frames expects a whole number of frames from 0 to 10000000, got \"" << v << "\"\n";
                return 2;
            }
        } else {
            err << "truckbay: unknown option " << a << "\n";
            printUsage(err);
            return 2;
        }
    }
    SimScript script;
    if (!scriptPath.empty()) script = parseSimScript(readTextFile(scriptPath), scriptPath);
    session.logTo = &out;
    session.record = true;
    GameSession game(session);
    // Only the default is looked up: content without the first scene starts in "demo", while a
    // scene named with --scene is passed on as it is.
    if (scene.empty()) scene = game.sceneFiles().sceneExists(kFirstScene) ? kFirstScene : "demo";
    if (!headless) {
        PlayInWindow play{scene, screenshot, screenshotFrames, frameStats, passTimes, quality, width, height, fullscreen};
        if (std::optional<int> rc = playInWindow(game, play, script, err)) return *rc;
    }
    SimOptions sim;
    sim.scene = scene;
    // --frames sets the length of a headless run too, at 60 frames a second: 600 frames are 10
    // seconds, the same as the default.
    sim.seconds = screenshotFrames >= 0 ? screenshotFrames / 60.0 : 10;
    SimRunner runner(game.engine(), game.registry());
    runner.adsCommand = game.adsCommand();
    std::string failure;
    int rc = runner.run(sim, script, failure);
    if (rc) err << "truckbay: " << failure << "\n";
    return rc;
}

}  // namespace tb
