/*
 * Holds the GLSL text of the drawing passes as constant strings; compiling, linking and setting
 * uniforms are left to the code that uses them. Geometry goes through the lit, depth, sky and glow
 * pairs. The image effects share one screen vertex shader: the bright pass feeds the blur, the
 * shaft mask feeds the radial blur, and the composite adds both results to the scene. Some sources
 * change with defines, which have to be inserted after the first line because GLSL wants #version
 * ahead of them. Both lit stages need the same VERTEX_LIGHT and SHADOWS, since these decide which
 * values pass between them.
 */
#include "platform/render/shaders.h"

namespace tb::render::shaders {

// The sun and the sky's light are worked out per vertex: the shapes' faces are flat, so that is
// exact for boxes and planes and smooth enough for the round ones and the models' parts, and it
// spares the pixels.
const char* const kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform mat4 uLightViewProj;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPos;
uniform float uFogDensity;
uniform float uWorldUv;
uniform vec2 uUvScale;
uniform vec2 uUvOffset;
#ifdef VERTEX_LIGHT
uniform vec3 uEmission;
uniform vec3 uFogColor;
out vec3 vLit;
out vec3 vAdd;
#else
out vec3 vWorld;
out vec3 vNormal;
out vec4 vLightPos;
out vec3 vAmbient;
out vec3 vSun;
#endif
out float vFog;
out vec2 vUv;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vec3 n = normalize(uNormalMat * aNormal);
    // The shapes have no texture coordinates: their textures lie on in world metres, projected
    // along the face's main axis, so that scaling an object does not stretch them (exact on flat
    // faces; a textured round thing is better made a model). The picture's top is up on walls
    // and forward on the ground.
    vec3 a = abs(n);
    vec2 world = a.y > a.x && a.y > a.z ? vec2(w.x, -w.z) : (a.x > a.z ? vec2(w.z, -w.y) : vec2(w.x, -w.y));
    vUv = mix(aUv, world, uWorldUv) * uUvScale + uUvOffset;
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vec3 sun = uSunColor * max(dot(n, -uSunDir), 0.0);
    vFog = clamp(1.0 - exp(-length(uCameraPos - w.xyz) * uFogDensity), 0.0, 1.0);
#ifdef VERTEX_LIGHT
    // Without shadows, highlights or lamps a pixel's light is the vertices' light, and the fog's
    // share is known there too: the pixel only multiplies its colour in and adds the rest. A
    // software rasteriser pays for every value it interpolates across a triangle.
    vLit = (ambient + sun) * (1.0 - vFog);
    vAdd = uEmission * (1.0 - vFog) + uFogColor * vFog;
#else
    vWorld = w.xyz;
    vNormal = n;
#ifdef SHADOWS
    vLightPos = uLightViewProj * w;
#endif
    vAmbient = ambient;
    vSun = sun;
#endif
    gl_Position = uViewProj * w;
}
)";

const char* const kLitFragment = R"(#version 330 core
#ifdef VERTEX_LIGHT
in vec3 vLit;
in vec3 vAdd;
#else
in vec3 vWorld;
in vec3 vNormal;
in vec4 vLightPos;
in vec3 vAmbient;
in vec3 vSun;
#endif
in float vFog;
in vec2 vUv;
out vec4 fragColor;
uniform vec3 uColor;
uniform float uAlpha;
uniform vec3 uEmission;
uniform sampler2D uAlbedoMap;
uniform float uSmoothness;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPos;
uniform sampler2DShadow uShadowMap;
uniform int uLightCount;
uniform vec4 uLightPos[8];
uniform vec3 uLightColor[8];
uniform vec3 uFogColor;

#ifdef SHADOWS
float shadowFactor() {
    vec3 p = vLightPos.xyz / vLightPos.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // One filtered lookup: the comparison is blended over 2x2 texels, which softens the edge.
    return texture(uShadowMap, vec3(p.xy, p.z - 0.002));
}
#endif

void main() {
    // PLAIN: an item without a texture (a variant of the shader, not a branch, which a software
    // rasteriser would run both sides of).
#ifdef PLAIN
    vec3 albedo = uColor;
#else
    vec3 albedo = uColor * texture(uAlbedoMap, vUv).rgb;
#endif
    bool lit = gl_FrontFacing;  // a one-sided plane seen from behind gets the ground's light
#ifdef VERTEX_LIGHT
    fragColor = vec4(albedo * (lit ? vLit : uGroundAmbient * (1.0 - vFog)) + vAdd, uAlpha);
#else
#ifdef SHADOWS
    float shade = (lit && vSun != vec3(0.0)) ? shadowFactor() : 1.0;
#else
    float shade = 1.0;
#endif
    vec3 light = lit ? vAmbient + vSun * shade : uGroundAmbient;
    vec3 highlight = vec3(0.0);
#if defined(SPECULAR) || defined(LAMPS)
    vec3 n = normalize(vNormal);
    if (!lit) n = -n;
#endif
#ifdef SPECULAR
    if (uSmoothness > 0.0) {
        vec3 v = normalize(uCameraPos - vWorld);
        vec3 h = normalize(v - uSunDir);
        float power = mix(8.0, 160.0, uSmoothness);
        highlight = uSunColor * pow(max(dot(n, h), 0.0), power) * uSmoothness * 0.6 * shade;
    }
#endif
#ifdef LAMPS
    for (int i = 0; i < uLightCount; ++i) {
        vec3 d = uLightPos[i].xyz - vWorld;
        float dist = length(d);
        float att = clamp(1.0 - dist / uLightPos[i].w, 0.0, 1.0);
        light += uLightColor[i] * att * att * max(dot(n, d / max(dist, 1e-4)), 0.0);
    }
#endif
    vec3 c = albedo * light + highlight + uEmission;
    fragColor = vec4(mix(c, uFogColor, vFog), uAlpha);
#endif
}
)";

// Needs the position attribute alone. The two matrices are multiplied together before the point
// here, while the lit pass moves the point by uModel first, so rounding may differ in the last
// bits and the two depths should not be compared for exact equality.
const char* const kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * uModel * vec4(aPos, 1.0); }
)";

// Declares no output: the depth comes from the rasterised position, and a colour buffer attached
// during this pass would get undefined values unless colour writes are off.
const char* const kDepthFragment = R"(#version 330 core
void main() {}
)";

// The sky: a gradient from the skybox colour overhead to a paler horizon, worked out at the
// dome's points (its rings follow the gradient's bends), and the sun's disc and glare per pixel,
// bright enough for the bloom and sun-shaft passes to pick up.
const char* const kSkyVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uViewProjRot;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec3 vDir;
out vec3 vColor;
void main() {
    // The dome's points are directions; on the far plane, behind everything drawn.
    vDir = aPos;
    float y = aPos.y;
    vColor = y >= 0.0 ? mix(uHorizon, uZenith, pow(y, 0.55)) : mix(uHorizon, uGround, min(1.0, -y * 6.0));
    gl_Position = (uViewProjRot * vec4(aPos, 1.0)).xyww;
}
)";

// Without SUN, for a view the sun's glare cannot reach: the dome's colours alone.
const char* const kSkyFragment = R"(#version 330 core
in vec3 vDir;
in vec3 vColor;
out vec4 fragColor;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
void main() {
#ifdef SUN
    float s = max(dot(normalize(vDir), -uSunDir), 1e-6);
    // pow(s, 900) and pow(s, 40) from one logarithm.
    float l = log2(s);
    fragColor = vec4(vColor + uSunColor * (exp2(l * 900.0) * 6.0 + exp2(l * 40.0) * 0.25), 1.0);
#else
    fragColor = vec4(vColor, 1.0);
#endif
}
)";

// Spreads a flat square around uCentre along two world-space directions, so it faces the camera
// when uRight and uUp are the camera's own axes. No model matrix is involved. A corner at 1 with
// uSize 0.3 lies 0.3 from the centre along that axis, and vCorner keeps the unscaled corner, so
// the falloff looks the same at every size.
const char* const kGlowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uViewProj;
uniform vec3 uCentre;
uniform vec3 uRight;
uniform vec3 uUp;
uniform float uSize;
out vec2 vCorner;
void main() {
    vCorner = aPos.xy;
    gl_Position = uViewProj * vec4(uCentre + (uRight * aPos.x + uUp * aPos.y) * uSize, 1.0);
}
)";

// The subtracted 0.0067 is just under exp(-5), so the halo reaches zero at about radius 1 and ends
// without a visible rim; at a square's corner, where r2 is 2, the value is negative and the pixel
// is dropped. The fade is in the colour while alpha stays 1, so this suits additive blending;
// blended by alpha it would paint dark opaque discs.
const char* const kGlowFragment = R"(#version 330 core
in vec2 vCorner;
out vec4 fragColor;
uniform vec3 uColor;
void main() {
    float r2 = dot(vCorner, vCorner);
    float a = exp(-r2 * 5.0) - 0.0067;
    if (a <= 0.0) discard;
    fragColor = vec4(uColor * a * 1.6, 1.0);
}
)";

// Takes positions already in clip space and derives the texture coordinates from them: (-1, -1)
// gives (0, 0) and (1, 1) gives (1, 1). A single oversized triangle works as well as a square,
// since the mapping is linear. The effects' fragment shaders read vUv by this name. Depth is fixed
// at the middle of the range, so a depth test left on could reject the pass.
const char* const kScreenVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
out vec2 vUv;
void main() {
    vUv = aPos.xy * 0.5 + 0.5;
    gl_Position = vec4(aPos.xy, 0.0, 1.0);
}
)";

// Bright pass and 4x4 downsample in one: four bilinear taps average a 4x4 block of the source.
const char* const kBrightFragment = R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uSource;
uniform vec2 uSourceTexel;
uniform float uThreshold;
void main() {
    vec3 c = vec3(0.0);
    c += texture(uSource, vUv + uSourceTexel * vec2(-1.0, -1.0)).rgb;
    c += texture(uSource, vUv + uSourceTexel * vec2(1.0, -1.0)).rgb;
    c += texture(uSource, vUv + uSourceTexel * vec2(-1.0, 1.0)).rgb;
    c += texture(uSource, vUv + uSourceTexel * vec2(1.0, 1.0)).rgb;
    c *= 0.25;
    // The brightest channel, not the luminance: a red lamp is bright though its luminance is low.
    float bright = max(c.r, max(c.g, c.b));
    // Squared just above the threshold, so that a pale sky barely blooms while lamps do; bounded,
    // so that the sun's disc glows without flooding the picture.
    float over = min(max(bright - uThreshold, 0.0), 2.0);
    float knee = over * over / max(bright, 1e-4);
    fragColor = vec4(c * knee, 1.0);
}
)";

// Blurs along one direction per run, so a round blur takes one run across and one down, with uStep
// being one texel along that axis. The offsets fall between texels on purpose: 1.3846 blends about
// 62% of the first neighbour with 38% of the second, which needs linear filtering on uSource. The
// weights add up to 1 (0.227 + 2 x 0.316 + 2 x 0.070), so repeated runs keep the brightness.
const char* const kBlurFragment = R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uSource;
uniform vec2 uStep;
void main() {
    // 9 taps folded into 5 bilinear fetches.
    vec3 c = texture(uSource, vUv).rgb * 0.2270270270;
    c += texture(uSource, vUv + uStep * 1.3846153846).rgb * 0.3162162162;
    c += texture(uSource, vUv - uStep * 1.3846153846).rgb * 0.3162162162;
    c += texture(uSource, vUv + uStep * 3.2307692308).rgb * 0.0702702703;
    c += texture(uSource, vUv - uStep * 3.2307692308).rgb * 0.0702702703;
    fragColor = vec4(c, 1.0);
}
)";

// What can shine through: open sky near the sun. Geometry (depth below the far plane) blocks it.
const char* const kShaftMaskFragment = R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uColor;
uniform sampler2D uDepth;
uniform vec2 uSunUv;
uniform float uAspect;
uniform vec2 uSourceTexel;
void main() {
    float sky = 0.0;
    sky += texture(uDepth, vUv + uSourceTexel * vec2(-1.0, -1.0)).r >= 0.99999 ? 0.25 : 0.0;
    sky += texture(uDepth, vUv + uSourceTexel * vec2(1.0, -1.0)).r >= 0.99999 ? 0.25 : 0.0;
    sky += texture(uDepth, vUv + uSourceTexel * vec2(-1.0, 1.0)).r >= 0.99999 ? 0.25 : 0.0;
    sky += texture(uDepth, vUv + uSourceTexel * vec2(1.0, 1.0)).r >= 0.99999 ? 0.25 : 0.0;
    vec2 d = (vUv - uSunUv) * vec2(uAspect, 1.0);
    float near = exp(-dot(d, d) * 12.0);
    // Only light brighter than the open sky around it shines through: the sun and its glare.
    vec3 c = max(texture(uColor, vUv).rgb - vec3(0.7), vec3(0.0));
    fragColor = vec4(min(c, vec3(4.0)) * sky * near, 1.0);
}
)";

// Radial blur towards the sun's position on screen.
const char* const kShaftBlurFragment = R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uSource;
uniform vec2 uSunUv;
uniform float uLength;
void main() {
    const int kSamples = 28;
    vec2 step = (uSunUv - vUv) * uLength / float(kSamples);
    vec2 uv = vUv;
    vec3 c = vec3(0.0);
    float weight = 1.0, total = 0.0;
    for (int i = 0; i < kSamples; ++i) {
        c += texture(uSource, uv).rgb * weight;
        total += weight;
        weight *= 0.96;
        uv += step;
    }
    fragColor = vec4(c / total, 1.0);
}
)";

// Both effects are added on top, so they can brighten the scene but not darken it, and the sum is
// not clamped here. An intensity of zero cancels its term, yet both textures are still sampled and
// need something valid bound. They may be smaller than the scene, since all three are read with
// the same 0 to 1 coordinates.
const char* const kCompositeFragment = R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform sampler2D uShafts;
uniform float uBloomIntensity;
uniform float uShaftIntensity;
uniform vec3 uShaftColor;
void main() {
    vec3 c = texture(uScene, vUv).rgb;
    c += texture(uBloom, vUv).rgb * uBloomIntensity;
    c += texture(uShafts, vUv).rgb * uShaftColor * uShaftIntensity;
    fragColor = vec4(c, 1.0);
}
)";

// Turns display pixels into clip space and flips y, because the UI counts downwards from the top.
// With uOrigin at 0 and uScreen 800 x 600, the point (200, 150) becomes (0.25, 0.25) and then
// (-0.5, 0.5). uScreen has to be in the units of aPos and not zero.
const char* const kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uOrigin;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    vec2 p = (aPos - uOrigin) / uScreen;
    gl_Position = vec4(p.x * 2.0 - 1.0, 1.0 - p.y * 2.0, 0.0, 1.0);
}
)";

// The vertex colour tints the texel and the alphas multiply too: 0.5 on 0.5 leaves 0.25. Colour is
// not multiplied by alpha here, so the blend function has to do that.
const char* const kUiTexturedFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uAtlas;
void main() { fragColor = vColor * texture(uAtlas, vUv); }
)";

// Links with the same vertex shader as the textured variant: GLSL lets a fragment shader leave out
// an input such as vUv that the vertex stage writes.
const char* const kUiPlainFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

}  // namespace tb::render::shaders
