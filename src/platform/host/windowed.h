#pragma once
// The game in a window: SDL2, OpenGL 3.3 and Dear ImGui around the engine's frame loop.
#include <functional>
#include <iosfwd>
#include <string>

#include "platform/core/engine.h"

namespace tb {

namespace ads {
class AdsSdk;
}

struct WindowedOptions {
    std::string startScene;
    // With screenshotFrames >= 0 the window renders that many frames at a fixed 1/60 s each,
    // without waiting for the display, saves the last one to screenshotPath (if set) and closes.
    // A screenshot path alone takes 60 frames.
    std::string screenshotPath;
    long long screenshotFrames = -1;
    bool fullscreen = false;
    int width = 1280, height = 720;
    // The quality level to start at when OpenGL turns out to be rendered on the CPU; -1 keeps
    // the engine's.
    int softwareRendererQuality = -1;
    // Prints frame-time percentiles and memory to statsOut (stdout when null) at the end.
    bool frameStats = false;
    // With frameStats: each render pass, the UI and the swap wait for the driver to finish them
    // (glFinish) and their mean times are printed too. The frames get slower; for measuring.
    bool passTimes = false;
    std::ostream* statsOut = nullptr;
    // Called every frame after the window's own input and before the engine's frame, with the
    // frame's number from 0: a host can play a script of inputs in the window with it.
    std::function<void(long long frame)> beforeFrame;
    // The ads SDK whose ads the window shows; empty: the engine's EngineAds service, if any.
    std::function<ads::AdsSdk*(Engine&)> adsSdk;
};

// Runs the game until the window closes or the game quits; the engine has its scene loader
// installed. Returns the process's exit code: 0, or 1 when the window or the first scene could
// not be made (the reason is in the engine's log).
int runWindowed(Engine& engine, const WindowedOptions& options);

}  // namespace tb
