/*
 * Turns the play options into the window host's options and runs the host until it returns. A
 * script is played by a hook before each frame, through a SimRunner on the same engine that the
 * window shows. The first script failure is printed and stops further steps, but the window goes
 * on running.
 */
#include "app/play_window.h"

#include <ostream>

#include "app/sim_runner.h"
#include "platform/host/windowed.h"

namespace tb {

std::optional<int> playInWindow(GameSession& game, const PlayInWindow& play, const SimScript& script,
                                std::ostream& err) {
    WindowedOptions w;
    w.startScene = play.scene;
    w.screenshotPath = play.screenshot;
    w.screenshotFrames = play.screenshotFrames;
    w.frameStats = play.frameStats;
    w.passTimes = play.passTimes;
    w.softwareRendererQuality = 0;
    if (play.quality >= 0) {
        game.engine().app().setQualityLevel(play.quality);
        w.softwareRendererQuality = play.quality;
    }
    AppServices::Resolution saved = game.engine().app().resolution();
    // Each side falls back on its own, so a width alone keeps the saved height.
    w.width = play.width > 0 ? play.width : saved.width;
    w.height = play.height > 0 ? play.height : saved.height;
    w.fullscreen = play.fullscreen || saved.fullScreen;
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
    // A failed script gives 1 even when the window itself closed normally.
    return failure.empty() ? rc : 1;
}

}  // namespace tb
