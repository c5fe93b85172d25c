#include <iostream>
#include <stdexcept>

#include "app/commands.h"
#include "app/game_session.h"
#include "app/sim_runner.h"
#ifdef TB_HAVE_WINDOWED
#include "platform/host/windowed.h"
#endif

namespace tb {

// The first scene of the game. Until the window exists, the play command runs it headless.
constexpr const char* kFirstScene = "giris";

int runPlayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    SessionOptions session;
    std::string scene;
    std::string screenshot;
    long long screenshotFrames = -1;
    bool headless = false;
    bool frameStats = false;
    std::string scriptPath;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) throw std::runtime_error(a + " needs a value");
            v = args[++i];
        };
        if (a == "--dev") session.devMode = true;
        else if (a == "--data-dir") value(session.dataDir);
        else if (a == "--scene") value(scene);
        else if (a == "--headless") headless = true;
        else if (a == "--frame-stats") frameStats = true;
        else if (a == "--script") value(scriptPath);
        else if (a == "--screenshot") value(screenshot);
        else if (a == "--frames") {
            std::string v;
            value(v);
            screenshotFrames = std::stoll(v);
        } else {
            err << "truckbay: unknown option " << a << "\n";
            return 2;
        }
    }
    SimScript script;
    if (!scriptPath.empty()) script = parseSimScript(readTextFile(scriptPath), scriptPath);
    session.logTo = &out;
    GameSession game(session);
    if (scene.empty()) scene = game.sceneFiles().sceneExists(kFirstScene) ? kFirstScene : "demo";
#ifdef TB_HAVE_WINDOWED
    if (!headless) {
        WindowedOptions w;
        w.startScene = scene;
        w.screenshotPath = screenshot;
        w.screenshotFrames = screenshotFrames;
        w.frameStats = frameStats;
        w.softwareRendererQuality = 0;
        // A script plays into the window the way it plays headless: its steps before their frame.
        SimRunner runner(game.engine(), game.registry());
        runner.adsCommand = game.adsCommand();
        std::string failure;
        if (!script.steps.empty())
            w.beforeFrame = [&](long long frame) {
                if (failure.empty() && !runner.applyDue(script, frame, frame / 60.0, failure))
                    err << "truckbay: " << failure << "\n";
            };
        int rc = runWindowed(game.engine(), w);
        return failure.empty() ? rc : 1;
    }
#endif
    (void)screenshot;
    (void)headless;
    SimOptions sim;
    sim.scene = scene;
    sim.seconds = screenshotFrames >= 0 ? screenshotFrames / 60.0 : 10;
    SimRunner runner(game.engine(), game.registry());
    runner.adsCommand = game.adsCommand();
    std::string failure;
    int rc = runner.run(sim, script, failure);
    if (rc) err << "truckbay: " << failure << "\n";
    return rc;
}

}  // namespace tb
