#pragma once
// The OpenGL 3.3 forward renderer. Each frame: the sun's shadow map (quality 2), the sky, the
// meshes (the primitive shapes and the parts of models, each in its material's colour times its
// texture) lit by the sun, the ambient light and up to eight lamps, the lamps' halos, then the
// camera's image effects (bloom, sun shafts) as post-process passes into the window's frame
// buffer. Quality 0 lights with the sun and the sky only (lamps still glow), reads one texel of
// one mipmap level a pixel, without anti-aliasing, shadows or image effects, straight into the
// window; 1 adds 4x MSAA, specular highlights (sharper on smoother materials), the lamps' light
// on their surroundings, filtered textures and the camera's image effects; 2 adds the sun's
// shadows and sharper textures on ground seen at a slant.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/app_services.h"
#include "platform/render/gl_util.h"
#include "platform/render/scene_view.h"

namespace tb::render {

struct QualitySettings {
    int msaaSamples = 1;
    bool specular = false;
    bool lampLight = false;  // lamps light what is near them
    bool shadows = false;
    int shadowMapSize = 1024;
    bool trilinear = false;  // blends texels and mipmap levels; off, each pixel reads one texel
    int anisotropy = 1;      // texture samples along a surface seen at a slant (ground far off)
    bool imageEffects = false;  // the camera's bloom and sun shafts, each a few full-screen passes
};
QualitySettings qualitySettings(int level);

// Whether the driver's GL_RENDERER names a rasteriser that runs on the CPU (Mesa's llvmpipe,
// softpipe, swrast). Such a machine plays smoothly only at the lowest quality.
bool isSoftwareRenderer(std::string_view glRenderer);

struct FrameStats {
    int drawn = 0;
    int culled = 0;
    int lights = 0;
    int triangles = 0;  // of the items drawn
};

class PostProcess;

// The passes of a frame, in the order they run. Effects: the image effects, or the copy of a
// picture drawn off screen into the window.
enum class RenderPass { Shadows, Opaque, Sky, Glows, Effects, Count };
const char* renderPassName(RenderPass p);

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Needs a current OpenGL 3.3 core context. False with the reason when a shader fails.
    bool init(std::string& error);
    // Draws the view into the window's frame buffer (0) of `width` x `height` pixels. Below 1,
    // `scale` draws the scene at that share of the window's size and stretches it over the
    // window (what is drawn over it afterwards, the UI, keeps the window's own pixels).
    void render(const SceneView& view, int width, int height, int quality, float scale = 1);
    // Marks the labels whose anchor something drawn stands in front of, from the depth buffer
    // (call it after render, before anything else draws). The depths are read back without
    // waiting for the frame to be drawn, and answered in the next frame: a label's test is one
    // frame old, while the software rasteriser never stalls on it.
    void hideOccludedLabels(std::vector<Label3D>& labels);
    // The size the scene was drawn at in the last frame.
    int sceneWidth() const { return sceneWidth_; }
    int sceneHeight() const { return sceneHeight_; }

    // The matrices of the last frame, for what the UI draws in the world (3D texts).
    const Mat4& viewMatrix() const { return view_; }
    const Mat4& viewProjection() const { return viewProj_; }
    const FrameStats& stats() const { return stats_; }
    // For measuring only: each pass waits for the driver to finish it (a software rasteriser
    // does a pass's pixels at glFinish or at the swap, not in the calls), and its time in the
    // last frame is kept. This slows the frame down; play never turns it on.
    void setTimePasses(bool on) { timePasses_ = on; }
    double passMilliseconds(RenderPass p) const { return passMs_[int(p)]; }
    // Told once when the driver refuses a frame buffer (the picture is then wrong, not gone).
    std::function<void(const std::string&)> onError;

private:
    // A model's parts and a texture, uploaded the first time an item draws them and kept for
    // the renderer's life: every renderer component drawing them shares these.
    struct GpuModel {
        std::shared_ptr<const models::Model> source;
        std::vector<std::unique_ptr<GlMesh>> parts;
    };
    struct GpuTexture {
        std::shared_ptr<const models::Texture> source;
        GLuint id = 0;
    };
    const GlMesh& meshOf(const DrawItem& item);
    GLuint textureOf(const DrawItem& item);
    void setSamplers(const QualitySettings& q);

    void drawShadowMap(const SceneView& view, const QualitySettings& q);
    void drawSky(const SceneView& view, float aspect, bool wholeSphere);
    // `programs`: the plain-coloured and the textured variant of the quality's shader.
    void drawItems(const SceneView& view, const QualitySettings& q, GlProgram (&programs)[2]);
    void drawGlows(const SceneView& view);
    bool visible(const DrawItem& item) const;

    GlProgram lit_[AppServices::kQualityLevels][2], depth_, glow_;  // lit_ by quality level, then textured
    GlProgram sky_, skyWithSun_;
    GlMesh meshes_[4];
    GlMesh quad_;
    GlMesh skyDome_;
    std::unordered_map<const models::Model*, GpuModel> models_;
    std::unordered_map<const models::Texture*, GpuTexture> textures_;
    GLuint sampler_ = 0;  // how textures are read at the current quality
    int samplerQuality_ = -1;
    float maxAnisotropy_ = 1;
    GlTarget msaa_, scene_, shadow_;
    std::unique_ptr<PostProcess> post_;
    Mat4 view_, proj_, viewProj_, lightViewProj_;
    float planes_[6][4] = {};
    FrameStats stats_;
    // Kept from frame to frame, so that drawing allocates nothing once warm.
    std::vector<std::pair<float, const DrawItem*>> order_;
    std::vector<std::pair<float, const DrawItem*>> translucent_;
    std::vector<const PointLight*> lamps_;
    int maxSamples_ = 1;
    int sceneWidth_ = 0, sceneHeight_ = 0;
    bool reportedTarget_ = false;
    bool timePasses_ = false;
    double passMs_[int(RenderPass::Count)] = {};
    std::chrono::steady_clock::time_point passStart_;
    void endPass(RenderPass p);
    bool windowHasDepth_ = false;
    bool drewDirect_ = false;
    // The depth reads in flight: one float per label in the buffer, and what each was read for.
    struct DepthRead {
        std::string text;
        float depth = 0;
        bool asked = false;
    };
    GLuint depthReads_ = 0;
    size_t depthReadCapacity_ = 0;
    std::vector<DepthRead> reads_;
    float readNear_ = 0.3f, readFar_ = 1000;
    float nearClip_ = 0.3f, farClip_ = 1000;
};

}  // namespace tb::render
