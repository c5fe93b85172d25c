#include "platform/ui/windowed.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <chrono>
#include <iostream>
#include <memory>

#include "platform/ads/engine_ads.h"
#include "platform/audio/audio_system.h"
#include "platform/builtin/ui_system.h"
#include "platform/input/input_host.h"
#include "platform/render/png_image.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas_layout.h"
#include "platform/ui/fonts.h"
#include "platform/ui/frame_stats.h"
#include "platform/ui/overlays.h"
#include "platform/ui/ui_painter.h"
#ifdef TB_HAVE_PHYSICS
#include "platform/physics/physics_world.h"
#endif

namespace tb {

namespace {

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
    void present() { SDL_GL_SwapWindow(window_); }
    // The engine's render phase of the frame being run.
    void drawInFrame();

private:
    void handle(const SDL_Event& e);
    void updatePause();
    void applyResolution(AppServices::Resolution r);
    ui::CanvasLayout layout() const;
    ads::AdsSdk* adsSdk();
    bool saveScreenshot();
    void shutdown();
    void endPhase(ui::FrameStats::Phase phase);

    Engine& engine_;
    WindowedOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext gl_ = nullptr;
    bool imgui_ = false;
    std::unique_ptr<render::Renderer> renderer_;
    render::SceneView view_;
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
    ui::FrameStats stats_;
    Clock::time_point phaseStart_;
};

void FrameDrawHook::render() {
    if (window) window->drawInFrame();
}

void Window::drawInFrame() {
    endPhase(ui::FrameStats::Engine);
    if (engine_.loadPending()) {
        // The load at the end of this frame blocks: the loading screen goes up before it.
        draw(engine_.pendingLoad(), 0.35f);
        present();
        return;
    }
    draw("", 0);
    drawnThisFrame_ = true;
}

bool Window::open() {
    Log& log = engine_.log();
    framesMode_ = options_.screenshotFrames >= 0 || !options_.screenshotPath.empty();
    if (framesMode_ && options_.screenshotFrames < 0) options_.screenshotFrames = 60;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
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
    ImGui_ImplOpenGL3_Init("#version 330 core");
    // The atlas goes to OpenGL once; ImGui's own copies of its pixels are not needed after.
    if (ImGui_ImplOpenGL3_CreateFontsTexture()) {
        log.info("font atlas " + std::to_string(io.Fonts->TexWidth) + " x " +
                 std::to_string(io.Fonts->TexHeight));
        io.Fonts->ClearTexData();
    }

    renderer_ = std::make_unique<render::Renderer>();
    renderer_->onError = [this](const std::string& what) { engine_.log().error("renderer: " + what); };
    if (!renderer_->init(error)) {
        log.error("renderer: " + error);
        return false;
    }
    painter_ = std::make_unique<ui::UiPainter>(engine_, fonts_);
    input_ = std::make_unique<input::InputHost>(engine_);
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
    if (imgui_) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        imgui_ = false;
    }
    if (gl_) SDL_GL_DeleteContext(gl_);
    if (window_) SDL_DestroyWindow(window_);
    gl_ = nullptr;
    window_ = nullptr;
    SDL_Quit();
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

void Window::applyResolution(AppServices::Resolution r) {
    if (!window_) return;
    bool isFull = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (r.fullScreen != isFull)
        SDL_SetWindowFullscreen(window_, r.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!r.fullScreen) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        if (w != r.width || h != r.height)
            SDL_SetWindowSize(window_, std::max(320, r.width), std::max(240, r.height));
    }
}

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
            if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
                AppServices::Resolution r = engine_.app().resolution();
                int w = r.width, h = r.height;
                SDL_GetWindowSize(window_, &w, &h);
                bool isFull = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
                engine_.app().setResolution(isFull ? r.width : w, isFull ? r.height : h, !isFull);
            }
            break;
        default:
            break;
    }
    input_->handleEvent(e, painter_->editingText(), adOnScreen_);
}

void Window::draw(const std::string& loadingScene, float loadingProgress) {
    int dw = 1, dh = 1;
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    shifts_.clear();
    render::PoseOverride poses;
#ifdef TB_HAVE_PHYSICS
    if (PhysicsWorld* physics = engine_.findService<PhysicsWorld>())
        poses = [this, physics](const GameObject& o, Vec3& p, Quat& q) {
            Pose pose;
            if (!physics->renderPose(o, pose)) return false;
            shifts_.push_back({o.transform().position(), pose.position});
            p = pose.position;
            q = pose.rotation;
            return true;
        };
#endif
    render::gatherScene(engine_, view_, poses);
    view_.camera.position += render::followShift(view_.camera, shifts_);
    renderer_->render(view_, dw, dh, engine_.app().qualityLevel());
    bool loading = !loadingScene.empty();
    if (!loading) endPhase(ui::FrameStats::Scene);

    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // A scripted run has no player's hand on the mouse: wherever the pointer happens to rest
    // must not light a button up in the pictures.
    if (framesMode_) ImGui::GetIO().MousePos = {-FLT_MAX, -FLT_MAX};
    ImGui::NewFrame();
    ui::CanvasLayout canvas = layout();
    ui::drawWorldLabels(view_.labels, renderer_->viewProjection(), renderer_->viewMatrix(),
                        view_.camera.fieldOfView, canvas, fonts_);
    ads::AdsSdk* sdk = adsSdk();
    bool ad = sdk && sdk->fullScreenAd().has_value();
    painter_->draw(canvas, !ad && !loading);
    if (sdk) {
        ui::drawBanners(*sdk, canvas, fonts_);
        if (!loading) ad = ui::drawFullScreenAd(engine_, *sdk, canvas, fonts_);
    }
    adOnScreen_ = ad;
    if (loading) ui::drawLoadingScreen(loadingScene, loadingProgress, canvas, fonts_);
    ImGui::Render();
    glViewport(0, 0, dw, dh);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    if (!loading) endPhase(ui::FrameStats::Ui);
}

void Window::endPhase(ui::FrameStats::Phase phase) {
    if (!options_.frameStats) return;
    // No waiting for OpenGL here, which would change what is measured: work the driver does
    // behind the calls is charged to a later phase (often to present).
    auto now = Clock::now();
    stats_.addPhase(phase, std::chrono::duration<double, std::milli>(now - phaseStart_).count());
    phaseStart_ = now;
}

bool Window::saveScreenshot() {
    int dw = 1, dh = 1;
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    render::Image image = render::readFramebuffer(dw, dh);
    std::string error;
    if (!render::writePng(options_.screenshotPath, image, error)) {
        engine_.log().error("screenshot not saved: " + error);
        return false;
    }
    engine_.log().info("screenshot saved to " + options_.screenshotPath);
    return true;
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
        input_->endFrame(painter_->editingText());
        engine_.input().textInputActive = painter_->editingText();
        if (options_.beforeFrame) options_.beforeFrame(frames);
        // The first frames build shaders and buffers; they are not what the game runs at.
        bool measured = options_.frameStats && frames >= 10;
        if (frames == 10) stats_ = {};
        phaseStart_ = Clock::now();
        drawnThisFrame_ = false;
        engine_.frame(dt);
        audio_->update();
        endPhase(ui::FrameStats::Engine);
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
        endPhase(ui::FrameStats::Present);
        if (measured) stats_.add(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (lastFrame) break;
    }
    engine_.prefs().flush();
    if (options_.frameStats) stats_.print(options_.statsOut ? *options_.statsOut : std::cout);
    return exitCode;
}

}  // namespace

int runWindowed(Engine& engine, const WindowedOptions& options) {
    Window window(engine, options);
    if (!window.open()) {
        engine.prefs().flush();
        return 1;
    }
    return window.run();
}

}  // namespace tb
