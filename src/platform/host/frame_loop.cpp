// The frame loop: the window's events, the engine's frame at the real clock (or at 1/60 s in a
// scripted run), and presenting the picture.
#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui_impl_sdl.h>

#include <iostream>

#include "platform/host/window.h"
#include "platform/host/windowed.h"

namespace tb {

namespace host {

void Window::updatePause() {
    // The game hears of the pause when the player leaves it (another window, minimised) and
    // of the return; scripted runs are not interrupted by a window manager.
    bool want = !framesMode_ && (minimized_ || !focused_);
    if (want == appPaused_) return;
    appPaused_ = want;
    if (want) input_->releaseAll();
    engine_.setApplicationPaused(want);
    audio_->setPaused(want);
}

void Window::handle(const SDL_Event& e) {
    ImGui_ImplSDL2_ProcessEvent(&e);
    switch (e.type) {
        case SDL_QUIT:
            running_ = false;
            return;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    running_ = false;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    focused_ = false;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    focused_ = true;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    minimized_ = true;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    engine_.app().windowResized(e.window.data1, e.window.data2, fullScreen());
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    minimized_ = false;
                    break;
                default:
                    break;
            }
            updatePause();
            return;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) engine_.app().setFullScreen(!fullScreen());
            break;
        default:
            break;
    }
    input_->handleEvent(e, painter_->editingText(), adOnScreen_);
}

double Window::endPhase(FrameStats::Phase phase) {
    if (!options_.frameStats) return 0;
    // No waiting for OpenGL here, which would change what is measured: work the driver does
    // behind the calls is charged to a later phase (often to present).
    auto now = Clock::now();
    double ms = std::chrono::duration<double, std::milli>(now - phaseStart_).count();
    stats_.addPhase(phase, ms);
    phaseStart_ = now;
    return ms;
}

int Window::run() {
    // Without a start scene the window shows what the host loaded.
    if (!options_.startScene.empty()) {
        draw(options_.startScene, 0.15f);
        present();
        if (!engine_.loadSceneNow(options_.startScene)) {
            engine_.prefs().flush();
            return 1;
        }
    }
    long long frames = 0;
    int exitCode = 0;
    auto last = Clock::now();
    while (running_) {
        auto start = Clock::now();
        double dt = framesMode_ ? 1.0 / 60.0 : std::chrono::duration<double>(start - last).count();
        last = start;

        input_->beginFrame();
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle(e);
        if (!running_) break;
        if (minimized_ && !framesMode_) {
            // Away from the screen the game is suspended, as a phone's would be.
            SDL_WaitEventTimeout(nullptr, 100);
            last = Clock::now();
            continue;
        }
        input_->endFrame();
        engine_.input().textInputActive = painter_->editingText();
        if (options_.beforeFrame) options_.beforeFrame(frames);
        // The first frames build shaders and buffers; they are not what the game runs at.
        bool measured = options_.frameStats && frames >= 10;
        if (frames == 10) stats_ = {};
        phaseStart_ = Clock::now();
        drawnThisFrame_ = false;
        engine_.frame(dt);
        audio_->update();
        endPhase(FrameStats::Engine);
        if (engine_.app().quitRequested()) break;

        ++frames;
        bool lastFrame = framesMode_ && frames >= options_.screenshotFrames;
        // A frame that loaded a scene has shown its loading screen; the new scene is drawn once
        // it has started, in the next frame (or now, when this is the last one).
        if (!drawnThisFrame_ && !lastFrame) continue;
        if (!drawnThisFrame_) draw("", 0);
        if (lastFrame && !options_.screenshotPath.empty() && !saveScreenshot()) exitCode = 1;
        phaseStart_ = Clock::now();
        present();
        if (options_.frameStats && options_.passTimes) {
            glFinish();
            stats_.addPart("present", endPhase(FrameStats::Present));
        } else {
            endPhase(FrameStats::Present);
        }
        if (measured) stats_.add(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (lastFrame) break;
    }
    engine_.prefs().flush();
    if (options_.frameStats) stats_.print(options_.statsOut ? *options_.statsOut : std::cout);
    return exitCode;
}

}  // namespace host

int runWindowed(Engine& engine, const WindowedOptions& options) {
    host::Window window(engine, options);
    if (!window.open()) {
        engine.prefs().flush();
        return 1;
    }
    return window.run();
}

}  // namespace tb
