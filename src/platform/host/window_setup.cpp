// Setting the window up and taking it down: the SDL window and its OpenGL context, Dear ImGui,
// and the renderer, UI painter, input and sound wired to the engine.
#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>

#include <algorithm>
#include <string>

#include "platform/ads/engine_ads.h"
#include "platform/builtin/ui_system.h"
#include "platform/host/window.h"

namespace tb::host {

namespace {

// The on-screen video drivers SDL may try. Wayland only when a compositor says where it is:
// probing for one without it makes the Wayland library complain on the terminal.
std::string screenDrivers() {
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    return wayland && *wayland ? "x11,wayland,kmsdrm" : "x11,kmsdrm";
}

bool hasDisplayVariable() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = SDL_getenv(name); v && *v) return true;
    return false;
}

void forwardSdlLog(void* log, int /*category*/, SDL_LogPriority priority, const char* message) {
    std::string line = std::string("SDL: ") + message;
    if (priority >= SDL_LOG_PRIORITY_ERROR)
        static_cast<Log*>(log)->error(line);
    else
        static_cast<Log*>(log)->info(line);
}

}  // namespace

bool Window::open() {
    Log& log = engine_.log();
    framesMode_ = options_.screenshotFrames >= 0 || !options_.screenshotPath.empty();
    if (framesMode_ && options_.screenshotFrames < 0) options_.screenshotFrames = 60;
    // SDL's own lines join the game's log instead of going to the terminal by themselves.
    SDL_LogGetOutputFunction(&sdlLogBefore_, &sdlLogBeforeData_);
    SDL_LogSetOutputFunction(forwardSdlLog, &log);
    // Without a display SDL falls back to drawing off screen, where nobody sees the game.
    // Pictures and scripted frame runs want exactly that; a player is told instead. A driver
    // named in SDL_VIDEODRIVER is taken as asked.
    const bool needsScreen = !framesMode_ && !SDL_getenv("SDL_VIDEODRIVER");
    if (needsScreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, screenDrivers().c_str());
    const bool videoUp = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) == 0;
    if (needsScreen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!videoUp) {
        if (needsScreen && !hasDisplayVariable())
            log.error(
                "no display to show the game on (DISPLAY and WAYLAND_DISPLAY are not set): start it on a "
                "desktop, or run it headless with \"truckbay sim SCENE\"");
        else
            log.error(std::string("cannot open a window: ") + SDL_GetError());
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);  // for drawing straight into the window at the lowest quality
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    AppServices::Resolution res = engine_.app().resolution();
    bool fullscreen = options_.fullscreen || res.fullScreen;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("truckbay", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(320, options_.width), std::max(240, options_.height), flags);
    if (!window_) {
        log.error(std::string("cannot open a window: ") + SDL_GetError());
        return false;
    }
    {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        engine_.app().windowResized(w, h, fullscreen);
    }
    gl_ = SDL_GL_CreateContext(window_);
    if (!gl_) {
        log.error(std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(window_, gl_);
    // Pictures and benchmarks run as fast as they can; play waits for the display.
    SDL_GL_SetSwapInterval(framesMode_ ? 0 : 1);
    if (epoxy_gl_version() < 33) {
        log.error("OpenGL 3.3 is needed, this driver offers " + std::to_string(epoxy_gl_version()));
        return false;
    }

    const std::string glRenderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    log.info(std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
             glRenderer);
    if (options_.softwareRendererQuality >= 0 && render::isSoftwareRenderer(glRenderer)) {
        engine_.app().setQualityLevel(options_.softwareRendererQuality);
        log.info(std::string("software OpenGL: starting at quality ") +
                 engine_.app().qualityName(engine_.app().qualityLevel()));
    }

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    imgui_ = true;
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing of the UI is saved beside the game's own store
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowRounding = 6;
    style.PopupRounding = 6;
    style.FrameRounding = 6;
    std::string error;
    if (!fonts_.load(error)) log.error(error);
    ImGui_ImplSDL2_InitForOpenGL(window_, gl_);
    io.BackendRendererName = "truckbay";
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    uiRenderer_ = std::make_unique<UiRenderer>();
    if (!uiRenderer_->init(error)) {
        log.error("UI renderer: " + error);
        return false;
    }
    // The atlas went to OpenGL once; ImGui's own copies of its pixels are not needed after.
    log.info("font atlas " + std::to_string(io.Fonts->TexWidth) + " x " + std::to_string(io.Fonts->TexHeight));
    io.Fonts->ClearTexData();

    renderer_ = std::make_unique<render::Renderer>();
    renderer_->onError = [this](const std::string& what) { engine_.log().error("renderer: " + what); };
    if (!renderer_->init(error)) {
        log.error("renderer: " + error);
        return false;
    }
    painter_ = std::make_unique<ui::UiPainter>(engine_, fonts_);
    input_ = std::make_unique<input::InputHost>(engine_.input());
    input_->toCanvas = [this](float x, float y) { return layout().toCanvas({x, y}); };
    audio_ = std::make_unique<audio::AudioSystem>(engine_);
    if (!audio_->open(error)) log.info("sound is off: " + error);

    engine_.service<UiSystem>();  // pointer events reach the widgets through it
    engine_.service<FrameDrawHook>().window = this;
    engine_.app().onResolutionChanged = [this](AppServices::Resolution r) { applyResolution(r); };
    return true;
}

void Window::shutdown() {
    if (auto* hook = engine_.findService<FrameDrawHook>()) hook->window = nullptr;
    engine_.app().onResolutionChanged = nullptr;
    audio_.reset();
    input_.reset();
    painter_.reset();
    renderer_.reset();
    uiRenderer_.reset();
    if (imgui_) {
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        imgui_ = false;
    }
    if (gl_) SDL_GL_DeleteContext(gl_);
    if (window_) SDL_DestroyWindow(window_);
    gl_ = nullptr;
    window_ = nullptr;
    SDL_Quit();
    if (sdlLogBefore_) SDL_LogSetOutputFunction(sdlLogBefore_, sdlLogBeforeData_);
    sdlLogBefore_ = nullptr;
}

ui::CanvasLayout Window::layout() const {
    int w = 1280, h = 720;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return ui::CanvasLayout(float(w), float(h));
}

ads::AdsSdk* Window::adsSdk() {
    if (options_.adsSdk) return options_.adsSdk(engine_);
    auto* service = engine_.findService<EngineAds>();
    return service ? &service->sdk() : nullptr;
}

bool Window::fullScreen() const {
    return window_ &&
           (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void Window::applyResolution(AppServices::Resolution r) {
    if (!window_) return;
    if (r.fullScreen != fullScreen())
        SDL_SetWindowFullscreen(window_, r.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!r.fullScreen) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        if (w != r.width || h != r.height)
            SDL_SetWindowSize(window_, std::max(320, r.width), std::max(240, r.height));
    }
    // The window manager may give another size than asked for; the game keeps what it got.
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    engine_.app().windowResized(w, h, fullScreen());
}

float Window::sceneScale() const {
    int rows = engine_.app().resolution().fullScreenHeight;
    if (!fullScreen() || rows <= 0) return 1;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return h > rows ? float(rows) / float(h) : 1.0f;
}

}  // namespace tb::host
