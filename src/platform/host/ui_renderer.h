#pragma once
// ImGui's draw lists drawn with OpenGL. Almost every pixel of the game's UI is a plain fill (a
// panel, a dim over the level, a button) that ImGui draws with its atlas's white texel, and on a
// software rasteriser that one texture read per pixel is a large share of what the fill costs:
// long stretches of plain fills are drawn with a program that reads no texture. The picture is
// the same, since the white texel reads as exactly white.
#include <epoxy/gl.h>
#include <imgui.h>

#include <string>
#include <vector>

#include "platform/render/gl_util.h"

namespace tb::host {

// A stretch of one draw command's indices, drawn with or without the atlas.
struct UiRun {
    unsigned first = 0;  // index into the command's elements, a multiple of 3
    unsigned count = 0;
    bool plain = false;
    bool operator==(const UiRun&) const = default;
};

// Below this many square pixels a stretch of plain fills is not worth a draw call of its own: it
// is drawn with the textured program, which shows it the same.
inline constexpr float kPlainRunMinArea = 4096;

// Splits a command's triangles into `runs` (cleared first) of plain fills (all three corners on
// `whiteUv`) and of everything else, in drawing order, so that the picture keeps the order of its
// layers. The caller keeps `runs` from frame to frame, so that a frame allocates nothing.
void splitPlainRuns(const ImDrawList& list, const ImDrawCmd& cmd, ImVec2 whiteUv, std::vector<UiRun>& runs,
                    float minPlainArea = kPlainRunMinArea);

class UiRenderer {
public:
    UiRenderer() = default;
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // The programs, the buffers and the font atlas (whose pixels ImGui may drop afterwards).
    bool init(std::string& error);
    // Draws into the bound frame buffer; leaves blending, the scissor and the programs off.
    void draw(const ImDrawData& data, int framebufferWidth, int framebufferHeight);

private:
    render::GlProgram textured_, plain_;
    GLuint vao_ = 0, vbo_ = 0, ebo_ = 0, atlas_ = 0;
    std::vector<UiRun> runs_;
};

}  // namespace tb::host
