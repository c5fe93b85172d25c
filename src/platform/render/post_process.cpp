/*
 * Turns the resolved scene into the window's picture with a chain of full-screen passes. Bloom and
 * sun shafts each bounce between two quarter-size targets, A and B, and end up in A; the composite
 * then adds both to the scene. An effect that is off is replaced by a 1 x 1 black texture and an
 * intensity of zero, so the composite has the same inputs either way. init has to succeed before
 * run, and both need a current OpenGL context.
 */
#include "platform/render/post_process.h"

#include <algorithm>

#include "platform/render/shaders.h"

namespace tb::render {

PostProcess::~PostProcess() {
    if (black_) glDeleteTextures(1, &black_);
}

// Stops at the first program that fails to build, leaving its message in `error` and the black
// texture uncreated.
bool PostProcess::init(std::string& error) {
    if (!bright_.build("bright", shaders::kScreenVertex, shaders::kBrightFragment, error)) return false;
    if (!blur_.build("blur", shaders::kScreenVertex, shaders::kBlurFragment, error)) return false;
    if (!shaftMask_.build("shaftMask", shaders::kScreenVertex, shaders::kShaftMaskFragment, error))
        return false;
    if (!shaftBlur_.build("shaftBlur", shaders::kScreenVertex, shaders::kShaftBlurFragment, error))
        return false;
    if (!composite_.build("composite", shaders::kScreenVertex, shaders::kCompositeFragment, error))
        return false;
    // Stands in for an effect that is off, so the composite has one shape.
    glGenTextures(1, &black_);
    glBindTexture(GL_TEXTURE_2D, black_);
    const float zero[4] = {0, 0, 0, 1};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, 1, 1, 0, GL_RGBA, GL_FLOAT, zero);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return true;
}

namespace {
void bindTexture(int unit, GLuint tex) {
    glActiveTexture(GLenum(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, tex);
}
}  // namespace

void PostProcess::run(const GlTarget& scene, const Effects& fx, Vec3 sunColor, float sunU, float sunV,
                      bool sunVisible, int width, int height, int windowWidth, int windowHeight,
                      const GlMesh& quad) {
    // Depth writes are turned back on at the end, but depth test, culling and blending stay off
    // for the caller.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // Scenes under 4 pixels across still get a target of at least 1 pixel.
    int qw = std::max(1, width / 4), qh = std::max(1, height / 4);
    float srcTexelX = 1.0f / float(width), srcTexelY = 1.0f / float(height);

    GLuint bloom = black_;
    if (fx.bloom) {
        bloomA_.ensure(qw, qh, kHdrFormat, false);
        bloomB_.ensure(qw, qh, kHdrFormat, false);
        bloomA_.bind();
        bright_.use();
        bindTexture(0, scene.color());
        bright_.set("uSource", 0);
        bright_.set("uSourceTexel", srcTexelX, srcTexelY);
        bright_.set("uThreshold", std::max(0.0f, fx.bloomThreshold));
        quad.draw();
        blur_.use();
        blur_.set("uSource", 0);
        // Two rounds of the separable blur widen the halo without a bigger kernel.
        for (int round = 0; round < 2; ++round) {
            // The second round samples twice as far apart: with qw = 200 the steps are 1/200, then
            // 2/200.
            float spread = 1.0f + float(round);
            // Horizontal from A into B, then vertical back into A, since a pass must not read the
            // texture it draws into.
            bloomB_.bind();
            bindTexture(0, bloomA_.color());
            blur_.set("uStep", spread / float(qw), 0.0f);
            quad.draw();
            bloomA_.bind();
            bindTexture(0, bloomB_.color());
            blur_.set("uStep", 0.0f, spread / float(qh));
            quad.draw();
        }
        bloom = bloomA_.color();
    }

    GLuint shafts = black_;
    // Nothing shines through once the sun is behind the camera or far off screen.
    bool shaftsOn = fx.sunShafts && sunVisible && sunU > -0.5f && sunU < 1.5f && sunV > -0.5f && sunV < 1.5f;
    if (shaftsOn) {
        shaftA_.ensure(qw, qh, kHdrFormat, false);
        shaftB_.ensure(qw, qh, kHdrFormat, false);
        shaftA_.bind();
        shaftMask_.use();
        bindTexture(0, scene.color());
        // The mask also reads the scene's depth, so `scene` must have a depth texture.
        bindTexture(1, scene.depth());
        shaftMask_.set("uColor", 0);
        shaftMask_.set("uDepth", 1);
        shaftMask_.set("uSunUv", sunU, sunV);
        shaftMask_.set("uAspect", float(width) / float(height));
        shaftMask_.set("uSourceTexel", srcTexelX, srcTexelY);
        quad.draw();
        shaftBlur_.use();
        shaftBlur_.set("uSource", 0);
        shaftBlur_.set("uSunUv", sunU, sunV);
        // Two passes of decreasing length: long streaks, then smoothing between the samples.
        shaftB_.bind();
        bindTexture(0, shaftA_.color());
        shaftBlur_.set("uLength", 0.9f);
        quad.draw();
        shaftA_.bind();
        bindTexture(0, shaftB_.color());
        shaftBlur_.set("uLength", 0.3f);
        quad.draw();
        shafts = shaftA_.color();
    }

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The passes so far worked at a quarter of the scene's size; this one covers the window, which
    // may be larger than the scene.
    glViewport(0, 0, windowWidth, windowHeight);
    composite_.use();
    bindTexture(0, scene.color());
    bindTexture(1, bloom);
    bindTexture(2, shafts);
    composite_.set("uScene", 0);
    composite_.set("uBloom", 1);
    composite_.set("uShafts", 2);
    composite_.set("uBloomIntensity", fx.bloom ? std::max(0.0f, fx.bloomIntensity) * 1.5f : 0.0f);
    composite_.set("uShaftIntensity", shaftsOn ? std::max(0.0f, fx.sunShaftIntensity) * 0.8f : 0.0f);
    // The mask is already the sun's colour; the tint only warms it a little.
    composite_.set("uShaftColor", Vec3{1, 1, 1} * 0.7f + sunColor.normalized() * 0.5f);
    quad.draw();
    bindTexture(0, 0);
    // Later code that binds textures without choosing a unit expects unit 0.
    glActiveTexture(GL_TEXTURE0);
    glDepthMask(GL_TRUE);
}

}  // namespace tb::render
