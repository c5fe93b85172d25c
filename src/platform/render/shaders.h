#pragma once
// GLSL 3.30 sources of the renderer's passes and of the UI's.
namespace tb::render::shaders {

// The lit pass is built once per quality level, with SHADOWS, SPECULAR and LAMPS defined as
// that level asks: a software rasteriser runs every branch a uniform would switch off, at the
// cost of about half the frame at the lowest quality.
extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kGlowVertex;
extern const char* const kGlowFragment;
extern const char* const kScreenVertex;
extern const char* const kBrightFragment;
extern const char* const kBlurFragment;
extern const char* const kShaftMaskFragment;
extern const char* const kShaftBlurFragment;
extern const char* const kCompositeFragment;
// ImGui's draw lists: its vertices in display pixels, coloured, with the font atlas or without.
extern const char* const kUiVertex;
extern const char* const kUiTexturedFragment;
extern const char* const kUiPlainFragment;

}  // namespace tb::render::shaders
