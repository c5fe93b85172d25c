/*
 * Turns ImGui's draw data into OpenGL calls, choosing a textured or an untextured program for each
 * stretch of triangles. init has to succeed first, with an OpenGL context current and ImGui's
 * fonts in place; it hands the atlas's texture name to ImGui, which draw later compares with each
 * command's texture. draw uploads one list at a time, and for each command sets the scissor, fills
 * runs_ and issues one call per run. runs_ is scratch space, overwritten by the next command.
 */
#include "platform/host/ui_renderer.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "platform/render/shaders.h"

namespace tb::host {

namespace {

// Exact comparison works because ImGui copies this very coordinate into the vertices of its plain
// fills; nothing is computed in between.
bool onWhite(const ImDrawVert& v, ImVec2 white) { return v.uv.x == white.x && v.uv.y == white.y; }

}  // namespace

// Walks the triangles once, growing a stretch while the kind stays the same and closing it when
// the kind changes. At a minimum of 4096, a 100 x 100 panel (two triangles of 5000) gets a plain
// run, while a 50 x 50 one (2500 in all) joins the textured triangles.
void splitPlainRuns(const ImDrawList& list, const ImDrawCmd& cmd, ImVec2 whiteUv, std::vector<UiRun>& runs,
                    float minPlainArea) {
    runs.clear();
    // A stretch of triangles of one kind; a plain one too small for a draw call of its own is
    // drawn with the textured ones round it.
    UiRun stretch;
    float area = 0;
    // The kind is settled only here, once the whole area is known. Joining equal neighbours
    // matters because a demoted plain stretch often sits between textured ones: 6 textured, 6
    // small plain and 12 textured indices become one run of 24.
    auto close = [&] {
        if (stretch.count == 0) return;
        bool plain = stretch.plain && area >= minPlainArea;
        if (!runs.empty() && runs.back().plain == plain)
            runs.back().count += stretch.count;
        else
            runs.push_back({stretch.first, stretch.count, plain});
    };
    const unsigned triangles = cmd.ElemCount / 3;
    const auto indices = size_t(list.IdxBuffer.Size), vertices = size_t(list.VtxBuffer.Size);
    for (unsigned t = 0; t < triangles; ++t) {
        const size_t at = size_t(cmd.IdxOffset) + size_t(t) * 3;
        // A triangle that reaches past the list's indices or vertices counts as textured, so its
        // corners are not read here.
        bool plain = at + 3 <= indices;
        const ImDrawVert* corner[3] = {};
        for (int k = 0; plain && k < 3; ++k) {
            size_t v = size_t(cmd.VtxOffset) + list.IdxBuffer[int(at) + k];
            plain = v < vertices && onWhite(list.VtxBuffer[int(v)], whiteUv);
            if (plain) corner[k] = &list.VtxBuffer[int(v)];
        }
        if (stretch.count == 0 || stretch.plain != plain) {
            close();
            // The start is relative to the command; draw adds IdxOffset when it issues the call.
            stretch = {t * 3, 0, plain};
            area = 0;
        }
        stretch.count += 3;
        // Plain is still true only if all three corners were filled in, so none of the pointers is
        // null. Half the cross product is the area, and its absolute value makes the winding
        // irrelevant.
        if (plain) {
            ImVec2 a = corner[0]->pos, b = corner[1]->pos, c = corner[2]->pos;
            area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        }
    }
    // The last stretch has no change of kind after it to close it.
    close();
}

// The OpenGL context must still be current here, which is why the window destroys this object
// before its context. Names still at 0 were not created and are skipped.
UiRenderer::~UiRenderer() {
    if (atlas_) glDeleteTextures(1, &atlas_);
    if (ebo_) glDeleteBuffers(1, &ebo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool UiRenderer::init(std::string& error) {
    if (!textured_.build("ui", render::shaders::kUiVertex, render::shaders::kUiTexturedFragment, error))
        return false;
    if (!plain_.build("ui (plain)", render::shaders::kUiVertex, render::shaders::kUiPlainFragment, error))
        return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array remembers this binding, so draw need not bind the index buffer again. The
    // GL_ARRAY_BUFFER binding is not remembered, and draw binds it itself.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    const auto stride = GLsizei(sizeof(ImDrawVert));
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
    // The colour is four bytes, normalised so that 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
    glBindVertexArray(0);

    ImGuiIO& io = ImGui::GetIO();
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    // The pixels belong to ImGui. glTexImage2D copies them, so they are needed only until that
    // call returns.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    glGenTextures(1, &atlas_);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(intptr_t(atlas_)));
    textured_.use();
    textured_.set("uAtlas", 0);
    glUseProgram(0);
    return true;
}

void UiRenderer::draw(const ImDrawData& data, int framebufferWidth, int framebufferHeight) {
    if (framebufferWidth <= 0 || framebufferHeight <= 0 || data.CmdListsCount == 0) return;
    // ImGui's coordinates may be coarser than the frame buffer's pixels: a display 1280 wide on a
    // buffer 2560 wide gives a scale of 2. The scale is needed for the scissor, which is set in
    // pixels.
    const float sx = data.DisplaySize.x > 0 ? float(framebufferWidth) / data.DisplaySize.x : 1;
    const float sy = data.DisplaySize.y > 0 ? float(framebufferHeight) / data.DisplaySize.y : 1;
    glViewport(0, 0, framebufferWidth, framebufferHeight);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha has its own source factor of 1, so an opaque target stays opaque: 0.5 over 1 gives 0.5
    // + 0.5 = 1, where the colour's factor would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_SCISSOR_TEST);
    glActiveTexture(GL_TEXTURE0);
    // A sampler object left on this unit would override the filters set on the texture itself.
    glBindSampler(0, 0);
    // Uniforms belong to a program, so both need them. The order matters too: the loop ends with
    // plain_ in use, which is what current starts from.
    for (render::GlProgram* p : {&textured_, &plain_}) {
        p->use();
        p->set("uOrigin", data.DisplayPos.x, data.DisplayPos.y);
        p->set("uScreen", data.DisplaySize.x, data.DisplaySize.y);
    }
    const render::GlProgram* current = &plain_;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
    const GLenum indexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        // Each list replaces the contents of both buffers, so the offsets in its commands count
        // from the start of that list.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.VtxBuffer.Size) * GLsizeiptr(sizeof(ImDrawVert)),
                     list.VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list.IdxBuffer.Size) * GLsizeiptr(sizeof(ImDrawIdx)),
                     list.IdxBuffer.Data, GL_STREAM_DRAW);
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            if (cmd.UserCallback) {
                // ImDrawCallback_ResetRenderState is a marker value, not a real function, and must
                // not be called.
                if (cmd.UserCallback != ImDrawCallback_ResetRenderState) cmd.UserCallback(&list, &cmd);
                continue;
            }
            const float x0 = (cmd.ClipRect.x - data.DisplayPos.x) * sx,
                        y0 = (cmd.ClipRect.y - data.DisplayPos.y) * sy;
            const float x1 = (cmd.ClipRect.z - data.DisplayPos.x) * sx,
                        y1 = (cmd.ClipRect.w - data.DisplayPos.y) * sy;
            if (x1 <= x0 || y1 <= y0) continue;
            // OpenGL measures the scissor from the bottom edge, ImGui from the top: in a buffer
            // 720 high, a clip from 100 to 300 starts at 720 - 300 = 420 and is 200 high.
            glScissor(int(x0), int(float(framebufferHeight) - y1), int(x1 - x0), int(y1 - y0));
            glBindTexture(GL_TEXTURE_2D, GLuint(intptr_t(cmd.GetTexID())));
            // Only the atlas has a white texel to leave out; another picture is drawn as it is.
            const bool atlas = cmd.GetTexID() == ImGui::GetIO().Fonts->TexID;
            if (atlas)
                splitPlainRuns(list, cmd, white, runs_);
            else
                runs_.assign(1, {0, cmd.ElemCount - cmd.ElemCount % 3, false});
            for (const UiRun& run : runs_) {
                const render::GlProgram* program = run.plain ? &plain_ : &textured_;
                if (program != current) {
                    program->use();
                    current = program;
                }
                // The offset is in bytes: with 2-byte indices, IdxOffset 300 and first 6 give 612.
                // The base vertex is added to each index, which lets short indices reach vertices
                // beyond 65535 in a long list.
                glDrawElementsBaseVertex(
                    GL_TRIANGLES, GLsizei(run.count), indexType,
                    reinterpret_cast<void*>(uintptr_t((cmd.IdxOffset + run.first) * sizeof(ImDrawIdx))),
                    GLint(cmd.VtxOffset));
            }
        }
    }
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
}

}  // namespace tb::host
