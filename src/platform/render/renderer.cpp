#include "platform/render/renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/post_process.h"
#include "platform/render/shaders.h"

namespace tb::render {

QualitySettings qualitySettings(int level) {
    QualitySettings q;
    if (level >= 1) {
        q.msaaSamples = 4;
        q.specular = true;
        q.lampLight = true;
        q.trilinear = true;
        q.imageEffects = true;
    }
    if (level >= 2) {
        q.shadows = true;
        q.anisotropy = 4;
    }
    return q;
}

const char* renderPassName(RenderPass p) {
    switch (p) {
        case RenderPass::Shadows:
            return "shadows";
        case RenderPass::Opaque:
            return "opaque";
        case RenderPass::Sky:
            return "sky";
        case RenderPass::Glows:
            return "glows";
        case RenderPass::Effects:
            return "effects";
        case RenderPass::Count:
            break;
    }
    return "?";
}

bool isSoftwareRenderer(std::string_view glRenderer) {
    for (std::string_view name : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (glRenderer.find(name) != std::string_view::npos) return true;
    return false;
}

namespace {

constexpr int kMaxLights = 8;
constexpr float kShadowRadius = 40;  // metres of the sun's shadow map around the camera's view
constexpr float kShadowDepth = 160;
// Further below the horizon than this the sky is its ground colour (the sky shader's 6 per unit
// of a direction's downward part reaches it at asin(1/6)), but for the sun's glare, which fades
// below a level's step within this many degrees of the sun.
constexpr float kSkyGroundDegrees = 9.6f;
constexpr float kSunGlareDegrees = 30;

Vec3 rgb(Color c) { return {c.r, c.g, c.b}; }
Vec3 mix(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

struct SkyColours {
    Vec3 zenith, horizon, ground;
};

SkyColours skyColours(Color sky) {
    Vec3 s = rgb(sky);
    return {s * 0.92f, mix(s, {1, 1, 1}, 0.45f), s * 0.35f + Vec3{0.12f, 0.11f, 0.10f}};
}

}  // namespace

Renderer::Renderer() : post_(std::make_unique<PostProcess>()) {}

Renderer::~Renderer() {
    if (depthReads_) glDeleteBuffers(1, &depthReads_);
    for (auto& [_, t] : textures_) glDeleteTextures(1, &t.id);
    if (sampler_) glDeleteSamplers(1, &sampler_);
}

namespace {

bool isGrey(const models::Image& img) {
    for (size_t i = 0; i < img.rgba.size(); i += 4)
        if (img.rgba[i] != img.rgba[i + 1] || img.rgba[i] != img.rgba[i + 2] || img.rgba[i + 3] != 255) return false;
    return true;
}

// Each level of the chain is averaged from the one above on the CPU. Mesa's llvmpipe would make
// them with glGenerateMipmap, but then waits for the frame in flight every time such a texture
// is bound, which cost a software frame more than all its models together. Grey textures (most
// of them: their material gives the colour) keep one channel, a quarter of what every texel
// read fetches and converts.
void uploadMipmapped(const models::Image& top) {
    const bool grey = isGrey(top);
    const int channels = grey ? 1 : 4;
    std::vector<uint8_t> level(size_t(top.width) * size_t(top.height) * size_t(channels));
    for (size_t i = 0; i < level.size(); ++i) level[i] = top.rgba[grey ? i * 4 : i];
    int w = top.width, h = top.height;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (grey) {
        const GLint rrr1[4] = {GL_RED, GL_RED, GL_RED, GL_ONE};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, rrr1);
    }
    for (int i = 0;; ++i) {
        glTexImage2D(GL_TEXTURE_2D, i, grey ? GL_R8 : GL_RGBA8, w, h, 0, grey ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE,
                     level.data());
        if (w == 1 && h == 1) break;
        int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
        std::vector<uint8_t> next(size_t(nw) * size_t(nh) * size_t(channels));
        auto at = [&](int x, int y, int c) {
            return int(level[(size_t(std::min(y, h - 1)) * size_t(w) + size_t(std::min(x, w - 1))) * size_t(channels) +
                             size_t(c)]);
        };
        for (int y = 0; y < nh; ++y)
            for (int x = 0; x < nw; ++x)
                for (int c = 0; c < channels; ++c) {
                    int sum = at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) + at(2 * x, 2 * y + 1, c) +
                              at(2 * x + 1, 2 * y + 1, c);
                    next[(size_t(y) * size_t(nw) + size_t(x)) * size_t(channels) + size_t(c)] = uint8_t((sum + 2) / 4);
                }
        level = std::move(next);
        w = nw, h = nh;
    }
}

}  // namespace

const GlMesh& Renderer::meshOf(const DrawItem& item) {
    if (!item.source) return meshes_[int(item.shape)];
    auto it = models_.find(item.source.get());
    if (it == models_.end()) {
        GpuModel gpu{item.source, {}};
        for (const models::Part& part : item.source->parts) {
            gpu.parts.push_back(std::make_unique<GlMesh>());
            gpu.parts.back()->upload(part.mesh);
        }
        it = models_.emplace(item.source.get(), std::move(gpu)).first;
    }
    // The gatherer takes the part from the model itself; a bad index would be its bug.
    return *it->second.parts.at(size_t(item.part));
}

GLuint Renderer::textureOf(const DrawItem& item) {
    if (!item.texture) return 0;
    auto it = textures_.find(item.texture.get());
    if (it == textures_.end()) {
        const models::Image& img = item.texture->image;
        GpuTexture gpu{item.texture, 0};
        glGenTextures(1, &gpu.id);
        glBindTexture(GL_TEXTURE_2D, gpu.id);
        uploadMipmapped(img);
        it = textures_.emplace(item.texture.get(), std::move(gpu)).first;
    }
    return it->second.id;
}

void Renderer::setSamplers(const QualitySettings& q) {
    int key = (q.trilinear ? 1 : 0) + q.anisotropy * 2;
    if (key == samplerQuality_) return;
    samplerQuality_ = key;
    // At the lowest quality each pixel reads one texel of one level: at 128 texels a metre that
    // is about a texel a pixel where the player looks, and a software rasteriser spends less on
    // it than on anything else it could drop.
    glSamplerParameteri(sampler_, GL_TEXTURE_MIN_FILTER, q.trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST);
    glSamplerParameteri(sampler_, GL_TEXTURE_MAG_FILTER, q.trilinear ? GL_LINEAR : GL_NEAREST);
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_T, GL_REPEAT);
    if (maxAnisotropy_ > 1)
        glSamplerParameterf(sampler_, GL_TEXTURE_MAX_ANISOTROPY_EXT, std::min(maxAnisotropy_, float(q.anisotropy)));
}

bool Renderer::init(std::string& error) {
    for (int level = 0; level < int(std::size(lit_)); ++level) {
        QualitySettings q = qualitySettings(level);
        std::string defines;
        if (q.shadows) defines += "#define SHADOWS\n";
        if (q.specular) defines += "#define SPECULAR\n";
        if (q.lampLight) defines += "#define LAMPS\n";
        if (!q.shadows && !q.specular && !q.lampLight) defines += "#define VERTEX_LIGHT\n";
        for (int textured = 0; textured < 2; ++textured) {
            std::string all = defines + (textured ? "" : "#define PLAIN\n");
            auto withDefines = [&](std::string source) { return source.insert(source.find('\n') + 1, all); };
            std::string name = "lit (quality " + std::to_string(level) + (textured ? ")" : ", plain)");
            if (!lit_[level][textured].build(name.c_str(), withDefines(shaders::kLitVertex).c_str(),
                                             withDefines(shaders::kLitFragment).c_str(), error))
                return false;
        }
    }
    if (!depth_.build("depth", shaders::kDepthVertex, shaders::kDepthFragment, error)) return false;
    if (!sky_.build("sky", shaders::kSkyVertex, shaders::kSkyFragment, error)) return false;
    std::string sunFragment = shaders::kSkyFragment;
    sunFragment.insert(sunFragment.find('\n') + 1, "#define SUN\n");
    if (!skyWithSun_.build("sky with sun", shaders::kSkyVertex, sunFragment.c_str(), error)) return false;
    if (!glow_.build("glow", shaders::kGlowVertex, shaders::kGlowFragment, error)) return false;
    if (!post_->init(error)) return false;
    for (MeshShape s : {MeshShape::Box, MeshShape::Cylinder, MeshShape::Sphere, MeshShape::Plane})
        meshes_[int(s)].upload(makeMesh(s));
    quad_.upload(makeScreenQuad());
    skyDome_.upload(makeSkyDome());
    glGenSamplers(1, &sampler_);
    if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic"))
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maxAnisotropy_);
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
    GLint depthBits = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE,
                                          &depthBits);
    windowHasDepth_ = depthBits >= 16;
    return true;
}

void Renderer::render(const SceneView& view, int width, int height, int quality, float scale) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (!(scale > 0) || scale > 1) scale = 1;
    QualitySettings q = qualitySettings(quality);
    // The scene's own size; the window's pixels are `width` x `height`.
    const int sw = std::clamp(int(std::lround(float(width) * scale)), 1, width);
    const int sh = std::clamp(int(std::lround(float(height) * scale)), 1, height);
    const bool scaled = sw != width || sh != height;
    sceneWidth_ = sw, sceneHeight_ = sh;
    stats_ = {};
    if (timePasses_) {
        glFinish();  // what was queued before the frame is not its first pass's
        passStart_ = std::chrono::steady_clock::now();
        for (double& ms : passMs_) ms = 0;
    }
    setSamplers(q);
    int samples = std::clamp(q.msaaSamples, 1, std::max(1, maxSamples_));

    const CameraView& cam = view.camera;
    view_ = Mat4::view(cam.position, cam.rotation);
    proj_ = Mat4::perspective(cam.fieldOfView, float(width) / float(height), cam.nearClip, cam.farClip);
    viewProj_ = proj_ * view_;
    // Frustum planes (Gribb and Hartmann), normalised, for culling by bounding sphere.
    for (int i = 0; i < 6; ++i) {
        int row = i / 2;
        float sign = (i % 2) ? -1.0f : 1.0f;
        float len = 0;
        for (int c = 0; c < 4; ++c) planes_[i][c] = viewProj_.at(3, c) + sign * viewProj_.at(row, c);
        len = std::sqrt(planes_[i][0] * planes_[i][0] + planes_[i][1] * planes_[i][1] +
                        planes_[i][2] * planes_[i][2]);
        if (len > 0)
            for (float& v : planes_[i]) v /= len;
    }

    if (q.shadows)
        drawShadowMap(view, q);
    else
        shadow_.release();
    endPass(RenderPass::Shadows);

    Effects fx = view.effects;
    if (!q.imageEffects) fx.bloom = fx.sunShafts = false;
    // Without anti-aliasing or image effects nothing needs the picture off screen: drawing
    // straight into the window spares a full-screen copy.
    bool direct = samples == 1 && !fx.bloom && !fx.sunShafts && windowHasDepth_ && !scaled;
    drewDirect_ = direct;
    nearClip_ = cam.nearClip, farClip_ = cam.farClip;
    if (direct) {
        scene_.release();
        msaa_.release();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
    } else {
        // Light brighter than white matters only to the image effects.
        const GLenum format = fx.bloom || fx.sunShafts ? kHdrFormat : GL_RGBA8;
        if (!scene_.ensure(sw, sh, format, true) && !reportedTarget_) {
            reportedTarget_ = true;
            if (onError) onError("the scene's frame buffer is incomplete");
        }
        if (samples > 1) {
            if (!msaa_.ensure(sw, sh, format, true, samples) && !reportedTarget_) {
                reportedTarget_ = true;
                if (onError) onError("the multisampled frame buffer is incomplete");
            }
            msaa_.bind();
        } else {
            msaa_.release();
            scene_.bind();
        }
    }
    // With anti-aliasing the picture is cleared to the horizon's colour, so that edges smoothed
    // against it blend with the sky, and the sky is drawn wherever the meshes left the view open.
    // Without it nothing blends with the clear: cleared to the sky's ground colour, which is all
    // the sky is well below the horizon (away from the sun), the sky is drawn only from where it
    // differs from that upwards. The ground usually covers that part of the picture anyway, and a
    // software rasteriser pays for every pixel the sky's triangles cover, hidden or not.
    SkyColours skyTones = skyColours(view.sky);
    const bool wholeSky = samples > 1;
    Vec3 clear = wholeSky ? skyTones.horizon : skyTones.ground;
    glClearColor(clear.x, clear.y, clear.z, 1);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawItems(view, q, lit_[std::clamp(quality, 0, int(std::size(lit_)) - 1)]);

    if (samples > 1) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msaa_.fbo());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scene_.fbo());
        glBlitFramebuffer(0, 0, sw, sh, 0, 0, sw, sh, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        scene_.bind();
    }
    endPass(RenderPass::Opaque);
    // The sky and the lamps' halos are soft: they are drawn once per pixel, after the resolve,
    // and the sky only where the meshes left the view open.
    drawSky(view, float(width) / float(height), wholeSky);
    endPass(RenderPass::Sky);
    drawGlows(view);
    endPass(RenderPass::Glows);
    if (direct) return;

    if (fx.bloom || fx.sunShafts) {
        ScreenPoint sun =
            projectToScreen(viewProj_, view_, cam.position - view.sun.direction * 1000.0f, 1, 1);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        post_->run(scene_, fx, view.sun.color, sun.x, 1.0f - sun.y, sun.inFront, sw, sh, width, height,
                   quad_);
    } else {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_.fbo());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, sw, sh, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                          scaled ? GL_LINEAR : GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    endPass(RenderPass::Effects);
}

void Renderer::endPass(RenderPass p) {
    if (!timePasses_) return;
    glFinish();
    auto now = std::chrono::steady_clock::now();
    passMs_[int(p)] += std::chrono::duration<double, std::milli>(now - passStart_).count();
    passStart_ = now;
}

void Renderer::hideOccludedLabels(std::vector<Label3D>& labels) {
    // Last frame's answers, for the labels that are still the same ones.
    bool answered = !reads_.empty() && depthReads_;
    const float* depths = nullptr;
    if (answered) {
        glBindBuffer(GL_PIXEL_PACK_BUFFER, depthReads_);
        depths = static_cast<const float*>(
            glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, GLsizeiptr(reads_.size() * sizeof(float)), GL_MAP_READ_BIT));
    }
    for (size_t i = 0; i < labels.size(); ++i) {
        labels[i].hidden = false;
        if (depths && i < reads_.size() && reads_[i].asked && reads_[i].text == labels[i].text)
            labels[i].hidden = depthHides(depths[i], reads_[i].depth, readNear_, readFar_);
    }
    if (answered) {
        glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
        glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    }
    reads_.clear();
    if (labels.empty()) return;

    if (!depthReads_) glGenBuffers(1, &depthReads_);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, depthReads_);
    if (depthReadCapacity_ < labels.size()) {
        depthReadCapacity_ = std::max<size_t>(16, labels.size() * 2);
        glBufferData(GL_PIXEL_PACK_BUFFER, GLsizeiptr(depthReadCapacity_ * sizeof(float)), nullptr, GL_STREAM_READ);
    }
    // The scene's depth is in the window's buffer when it was drawn straight there, else in the
    // resolved off-screen target (the multisampled one is copied there with its depth).
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drewDirect_ ? 0 : scene_.fbo());
    readNear_ = nearClip_, readFar_ = farClip_;
    reads_.resize(labels.size());
    for (size_t i = 0; i < labels.size(); ++i) {
        DepthRead& r = reads_[i];
        r.text = labels[i].text;
        ScreenPoint p = projectToScreen(viewProj_, view_, labels[i].position, float(sceneWidth_), float(sceneHeight_));
        int x = int(p.x), y = sceneHeight_ - 1 - int(p.y);
        r.asked = p.inFront && x >= 0 && y >= 0 && x < sceneWidth_ && y < sceneHeight_;
        if (!r.asked) continue;
        r.depth = p.depth;
        glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, reinterpret_cast<void*>(i * sizeof(float)));
    }
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

bool Renderer::visible(const DrawItem& item) const {
    Vec3 c = item.model.transformPoint(item.centre);
    for (const auto& p : planes_)
        if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -item.boundingRadius) return false;
    return true;
}

void Renderer::drawShadowMap(const SceneView& view, const QualitySettings& q) {
    shadow_.ensure(q.shadowMapSize, q.shadowMapSize, 0, true, 1, true);
    Vec3 dir = view.sun.direction;
    Vec3 up = std::fabs(dir.y) > 0.99f ? Vec3::forward() : Vec3::up();
    Mat4 lightView = Mat4::view({}, Quat::lookRotation(dir, up));
    Vec3 centre = view.camera.position + view.camera.rotation * Vec3::forward() * (kShadowRadius * 0.5f);
    Vec3 c = lightView.transformPoint(centre);
    // Snapping the window to whole texels keeps the shadow edges still while the camera moves.
    float texel = 2 * kShadowRadius / float(q.shadowMapSize);
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    Mat4 ortho = Mat4::orthographic(c.x - kShadowRadius, c.x + kShadowRadius, c.y - kShadowRadius,
                                    c.y + kShadowRadius, c.z - kShadowDepth, c.z + kShadowDepth);
    lightViewProj_ = ortho * lightView;

    shadow_.bind();
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    depth_.use();
    depth_.set("uViewProj", lightViewProj_);
    for (const DrawItem& item : view.items) {
        if (!item.castShadows || (!item.source && item.shape == MeshShape::Plane)) continue;
        Vec3 p = lightView.transformPoint(item.model.transformPoint(item.centre));
        if (std::fabs(p.x - c.x) > kShadowRadius + item.boundingRadius ||
            std::fabs(p.y - c.y) > kShadowRadius + item.boundingRadius)
            continue;
        depth_.set("uModel", item.model);
        meshOf(item).draw();
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void Renderer::drawSky(const SceneView& view, float aspect, bool wholeSphere) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    SkyColours sky = skyColours(view.sky);
    // The sun and its glare cost a software rasteriser more than the rest of the sky: they are
    // worked out only when the glare can reach the view (within the view's corner angle of the
    // camera's line of sight).
    const CameraView& cam = view.camera;
    float halfDiagonal =
        std::atan(std::tan(cam.fieldOfView * 0.5f * kDeg2Rad) * std::sqrt(1 + aspect * aspect)) / kDeg2Rad;
    float sunAngle =
        std::acos(std::clamp(dot(cam.rotation * Vec3::forward(), -view.sun.direction), -1.0f, 1.0f)) / kDeg2Rad;
    GlProgram& program = sunAngle < halfDiagonal + kSunGlareDegrees ? skyWithSun_ : sky_;
    program.use();
    // The dome is round the camera wherever it stands: only its turn counts.
    Mat4 rotOnly = Mat4::view({}, cam.rotation);
    program.set("uViewProjRot", proj_ * rotOnly);
    program.set("uZenith", sky.zenith);
    program.set("uHorizon", sky.horizon);
    program.set("uGround", sky.ground);
    program.set("uSunDir", view.sun.direction);
    program.set("uSunColor", view.sun.color);
    // From the highest ring at or below the lowest elevation that is not the plain ground colour.
    float sunElevation = std::asin(std::clamp(-view.sun.direction.y, -1.0f, 1.0f)) / kDeg2Rad;
    float lowest = wholeSphere ? -90 : std::min(-kSkyGroundDegrees, sunElevation - kSunGlareDegrees);
    std::span<const float> rings = skyDomeRings();
    int ring = 0;
    while (ring + 1 < int(rings.size()) && rings[size_t(ring + 1)] <= lowest) ++ring;
    skyDome_.drawRange(ring * kSkySlices * 6, skyDome_.triangles() * 3);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

void Renderer::drawItems(const SceneView& view, const QualitySettings& q, GlProgram (&programs)[2]) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    SkyColours sky = skyColours(view.sky);
    Vec3 ambient = rgb(view.sky) * 0.45f + Vec3{0.12f, 0.12f, 0.12f};

    for (GlProgram& lit : programs) {
        lit.use();
        lit.set("uViewProj", viewProj_);
        lit.set("uLightViewProj", lightViewProj_);
        lit.set("uSunDir", view.sun.direction);
        lit.set("uSunColor", view.sun.color * 0.85f);
        lit.set("uSkyAmbient", ambient);
        lit.set("uGroundAmbient", ambient * 0.55f);
        lit.set("uCameraPos", view.camera.position);
        lit.set("uFogColor", sky.horizon);
        lit.set("uFogDensity", 1.2f / std::max(50.0f, view.camera.farClip));
        lit.set("uShadowMap", 0);
        lit.set("uAlbedoMap", 1);
    }
    if (q.shadows) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, shadow_.depth());
    }
    glActiveTexture(GL_TEXTURE1);
    glBindSampler(1, sampler_);

    // The lamps nearest the camera light the scene; the rest still glow. Without lamp light
    // there is nothing to choose.
    lamps_.clear();
    if (q.lampLight) {
        for (const PointLight& l : view.lights) lamps_.push_back(&l);
        std::sort(lamps_.begin(), lamps_.end(), [&](const PointLight* a, const PointLight* b) {
            return distance(a->position, view.camera.position) - a->range <
                   distance(b->position, view.camera.position) - b->range;
        });
    }
    int n = std::min<int>(kMaxLights, int(lamps_.size()));
    float pos[kMaxLights * 4] = {}, col[kMaxLights * 3] = {};
    for (int i = 0; i < n; ++i) {
        const PointLight& l = *lamps_[size_t(i)];
        pos[i * 4 + 0] = l.position.x, pos[i * 4 + 1] = l.position.y;
        pos[i * 4 + 2] = l.position.z, pos[i * 4 + 3] = l.range;
        col[i * 3 + 0] = l.color.x, col[i * 3 + 1] = l.color.y, col[i * 3 + 2] = l.color.z;
    }
    for (GlProgram& lit : programs) {
        lit.use();
        lit.set("uLightCount", n);
        glUniform4fv(lit.location("uLightPos"), kMaxLights, pos);
        glUniform3fv(lit.location("uLightColor"), kMaxLights, col);
    }
    stats_.lights = n;

    // Nearest first, so that the depth test spares the shading of what they hide. Huge things
    // (the ground) count from no nearer than a few metres short of their centre: drawn first,
    // they would be shaded under everything that stands on them.
    order_.clear();
    translucent_.clear();
    for (const DrawItem& item : view.items) {
        if (!visible(item)) {
            ++stats_.culled;
            continue;
        }
        float d = view_.transformPoint(item.model.transformPoint(item.centre)).z - std::min(item.boundingRadius, 10.0f);
        // See-through things (the ghost truck) go after everything solid, farthest first.
        (item.color.a < 1 ? translucent_ : order_).push_back({d, &item});
    }
    std::sort(order_.begin(), order_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::sort(translucent_.begin(), translucent_.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    const GlProgram* current = &programs[1];
    auto drawOne = [&](const DrawItem& item) {
        ++stats_.drawn;
        // A plain colour reads no texture: a software rasteriser would fetch a white texel for
        // every pixel it covers.
        GlProgram& lit = programs[item.texture ? 1 : 0];
        if (&lit != current) {
            lit.use();
            current = &lit;
        }
        // Front faces wind clockwise on screen; a mirroring scale turns them round.
        if (item.doubleSided)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        glFrontFace(item.model.det3() < 0 ? GL_CCW : GL_CW);
        lit.set("uModel", item.model);
        lit.setNormalMatrix("uNormalMat", item.model);
        lit.set("uColor", rgb(item.color));
        lit.set("uEmission", item.emission);
        lit.set("uSmoothness", std::clamp(item.smoothness, 0.0f, 1.0f));
        if (item.texture) glBindTexture(GL_TEXTURE_2D, textureOf(item));
        float su = 1, sv = 1;
        if (item.worldUv && item.texture) {
            su = kTexelsPerMetre / float(std::max(1, item.texture->image.width));
            sv = kTexelsPerMetre / float(std::max(1, item.texture->image.height));
        }
        lit.set("uWorldUv", item.worldUv ? 1.0f : 0.0f);
        lit.set("uUvScale", su, sv);
        lit.set("uUvOffset", item.textureOffset.x, item.textureOffset.y);
        lit.set("uAlpha", std::clamp(item.color.a, 0.0f, 1.0f));
        const GlMesh& mesh = meshOf(item);
        stats_.triangles += mesh.triangles();
        mesh.draw();
    };
    for (const auto& entry : order_) drawOne(*entry.second);
    if (!translucent_.empty()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (const auto& entry : translucent_) drawOne(*entry.second);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindSampler(1, 0);
    glActiveTexture(GL_TEXTURE0);
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
}

void Renderer::drawGlows(const SceneView& view) {
    if (view.glows.empty()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glow_.use();
    glow_.set("uViewProj", viewProj_);
    Vec3 right = view.camera.rotation * Vec3::right(), up = view.camera.rotation * Vec3::up();
    glow_.set("uRight", right);
    glow_.set("uUp", up);
    for (const Glow& g : view.glows) {
        // Drawn a little towards the camera so that the lamp's own mesh does not hide it.
        Vec3 toCamera = (view.camera.position - g.position).normalized();
        glow_.set("uCentre", g.position + toCamera * (g.size * 0.6f));
        glow_.set("uSize", g.size * 2.0f);
        glow_.set("uColor", g.color);
        quad_.draw();
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

}  // namespace tb::render
