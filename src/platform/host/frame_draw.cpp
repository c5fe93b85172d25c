// Drawing one frame: the scene (its bodies where physics has them), the UI over it, and the ads
// and the loading screen over that.
#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>

#include <cfloat>

#include "platform/host/window.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/overlays.h"

namespace tb::host {

void FrameDrawHook::render() {
    if (window) window->drawInFrame();
}

void Window::drawInFrame() {
    endPhase(FrameStats::Engine);
    if (engine_.loadPending()) {
        // The load at the end of this frame blocks: the loading screen goes up before it.
        draw(engine_.pendingLoad(), 0.35f);
        present();
        return;
    }
    draw("", 0);
    drawnThisFrame_ = true;
}

void Window::draw(const std::string& loadingScene, float loadingProgress) {
    int dw = 1, dh = 1;
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    bool loading = !loadingScene.empty();
    ads::AdsSdk* sdk = adsSdk();
    bool ad = sdk && sdk->fullScreenAd().has_value();
    // A full-screen ad hides the game entirely: nothing of it is drawn behind the ad, which on a
    // software rasteriser would cost as much as the game itself.
    if (ad && !loading) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, dw, dh);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        endPhase(FrameStats::Scene);
    } else {
        drawScene(dw, dh, loading);
    }

    ImGui_ImplSDL2_NewFrame();
    // A scripted run has no player's hand on the mouse: wherever the pointer happens to rest
    // must not light a button up in the pictures.
    if (framesMode_) ImGui::GetIO().MousePos = {-FLT_MAX, -FLT_MAX};
    ImGui::NewFrame();
    ui::CanvasLayout canvas = layout();
    if (!ad || loading) {
        painter_->draw(canvas, !ad && !loading);
        // Which labels the scene hides is read back from its depth buffer, which waits for the
        // scene to be drawn: after the UI is laid out, so that the two overlap. The labels go on
        // the background list, under the UI, whenever they are added.
        renderer_->hideOccludedLabels(view_.labels);
        ui::drawWorldLabels(view_.labels, renderer_->viewProjection(), renderer_->viewMatrix(),
                            view_.camera.fieldOfView, canvas, fonts_);
    }
    if (sdk) {
        ui::drawBanners(*sdk, canvas, fonts_);
        if (!loading) ad = ui::drawFullScreenAd(engine_, *sdk, canvas, fonts_);
    }
    adOnScreen_ = ad;
    if (loading) ui::drawLoadingScreen(loadingScene, loadingProgress, canvas, fonts_);
    ImGui::Render();
    uiRenderer_->draw(*ImGui::GetDrawData(), dw, dh);
    if (loading) return;
    const bool timed = options_.frameStats && options_.passTimes;
    if (timed) glFinish();
    double ui = endPhase(FrameStats::Ui);
    if (timed) stats_.addPart("ui", ui);
}

void Window::drawScene(int dw, int dh, bool loading) {
    shifts_.clear();
    render::PoseOverride poses;
    if (PhysicsWorld* physics = engine_.findService<PhysicsWorld>())
        poses = [this, physics](const GameObject& o, Vec3& p, Quat& q) {
            Pose pose;
            if (!physics->renderPose(o, pose)) return false;
            shifts_.push_back({o.transform().position(), pose.position});
            p = pose.position;
            q = pose.rotation;
            return true;
        };
    render::gatherScene(engine_, view_, poses);
    view_.camera.position += render::followShift(view_.camera, shifts_);
    cameraBlend_.apply(view_.camera.source, view_.camera, float(engine_.time().unscaledDeltaTime));
    const bool timed = options_.frameStats && options_.passTimes;
    renderer_->setTimePasses(timed);
    renderer_->render(view_, dw, dh, engine_.app().qualityLevel(), sceneScale());
    if (loading) return;
    endPhase(FrameStats::Scene);
    if (timed)
        for (int p = 0; p < int(render::RenderPass::Count); ++p)
            stats_.addPart(render::renderPassName(render::RenderPass(p)),
                           renderer_->passMilliseconds(render::RenderPass(p)));
}

}  // namespace tb::host
