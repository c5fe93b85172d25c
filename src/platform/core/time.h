#pragma once
// The engine's clocks. Game time and frame time are scaled by timeScale (0 freezes game time,
// waits and physics); real time is not, so that ad time-outs run on while the game is paused.
namespace tb {

struct Time {
    double time = 0;           // game seconds since start
    double deltaTime = 0;      // game seconds of the current frame (the fixed step inside a physics step)
    double unscaledDeltaTime = 0;
    double realtime = 0;       // real seconds since start
    double timeScale = 1;
    double fixedDeltaTime = 0.02;
    long long frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace tb
