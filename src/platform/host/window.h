#pragma once
// The window host's own parts, shared by its files: setting the window up (window_setup.cpp),
// the frame loop (frame_loop.cpp), drawing a frame (frame_draw.cpp, the UI's part in
// ui_renderer.cpp) and screenshots (screenshot.cpp). Only runWindowed() (windowed.h) is meant
// for anyone else.
#include <SDL.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/host/frame_stats.h"
#include "platform/host/ui_renderer.h"
#include "platform/host/windowed.h"
#include "platform/input/input_host.h"
#include "platform/render/renderer.h"
#include "platform/render/scene_view.h"
#include "platform/ui/canvas_layout.h"
#include "platform/ui/fonts.h"
#include "platform/ui/ui_painter.h"

namespace tb::host {

class Window;

// Draws the picture in the engine's render phase: after the late ticks, before the end of the
// frame and before destruction and scene loads, so the picture is the frame the components have
// just made. A scene loaded at the end of a frame is first drawn after its components have
// started, never in the state its file left it in.
class FrameDrawHook : public EngineService {
public:
    explicit FrameDrawHook(Engine& /*engine*/) {}
    void render() override;
    Window* window = nullptr;
};

using Clock = std::chrono::steady_clock;

class Window {
public:
    Window(Engine& engine, const WindowedOptions& options) : engine_(engine), options_(options) {}
    ~Window() { shutdown(); }

    bool open();
    int run();
    // One picture: the scene, its UI and the overlays, into the back buffer.
    void draw(const std::string& loadingScene, float loadingProgress);
    // The scene into the back buffer (its phase and passes counted unless loading).
    void drawScene(int drawableWidth, int drawableHeight, bool loading);
    void present() { SDL_GL_SwapWindow(window_); }
    // The engine's render phase of the frame being run.
    void drawInFrame();

private:
    void handle(const SDL_Event& e);
    void updatePause();
    void applyResolution(AppServices::Resolution r);
    bool fullScreen() const;
    // The share of the window's pixels the scene is drawn at (the full-screen size chosen).
    float sceneScale() const;
    ui::CanvasLayout layout() const;
    ads::AdsSdk* adsSdk();
    bool saveScreenshot();
    void shutdown();
    // Charges the time since the last phase ended to `phase`; returns it (0 without stats).
    double endPhase(FrameStats::Phase phase);

    Engine& engine_;
    WindowedOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext gl_ = nullptr;
    bool imgui_ = false;
    std::unique_ptr<render::Renderer> renderer_;
    std::unique_ptr<UiRenderer> uiRenderer_;
    render::SceneView view_;
    render::CameraBlend cameraBlend_;
    std::vector<render::BodyShift> shifts_;
    ui::Fonts fonts_;
    std::unique_ptr<ui::UiPainter> painter_;
    std::unique_ptr<input::InputHost> input_;
    std::unique_ptr<audio::AudioSystem> audio_;
    bool framesMode_ = false;
    bool running_ = true;
    bool focused_ = true, minimized_ = false, appPaused_ = false;
    bool adOnScreen_ = false;
    // The frame being run has a picture waiting to be presented.
    bool drawnThisFrame_ = false;
    FrameStats stats_;
    Clock::time_point phaseStart_;
    // SDL's log output as it was before the window took it over.
    SDL_LogOutputFunction sdlLogBefore_ = nullptr;
    void* sdlLogBeforeData_ = nullptr;
};

}  // namespace tb::host
