#pragma once
// The play command's window. A build with the window (platform/host) links play_window.cpp; one
// without it links play_headless.cpp, which has none, and the play command runs headless.
#include <iosfwd>
#include <optional>
#include <string>

#include "app/game_session.h"
#include "app/sim_script.h"

namespace tb {

struct PlayInWindow {
    std::string scene;
    std::string screenshot;
    long long screenshotFrames = -1;
    bool frameStats = false;
    bool passTimes = false;  // with frameStats: each pass waited for and timed
    // The quality to draw at from the start, whatever the machine; -1: the saved one, or the
    // lowest on software OpenGL.
    int quality = -1;
    // The window's size; 0: the size the saved settings chose (1280 x 720 until one is chosen).
    int width = 0, height = 0;
    bool fullscreen = false;
};

// Plays the session in a window, with the script's steps played into it; the exit code, or
// nothing when this build has no window.
std::optional<int> playInWindow(GameSession& game, const PlayInWindow& play, const SimScript& script,
                                std::ostream& err);

}  // namespace tb
