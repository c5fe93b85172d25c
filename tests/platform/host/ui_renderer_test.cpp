// How the UI's draw lists are cut into plain fills and textured stretches: real ImGui draw lists,
// built as the painter builds them, without a window.
#include "platform/host/ui_renderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tb::host {
namespace {

class UiRuns : public ::testing::Test {
protected:
    void SetUp() override {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = {1280, 720};
        io.IniFilename = nullptr;
        io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(intptr_t(1)));
        ImGui::NewFrame();
    }
    void TearDown() override {
        ImGui::EndFrame();
        ImGui::DestroyContext();
    }

    // The runs of the one command `draw` leaves in a fresh list.
    std::vector<UiRun> runsOf(const std::function<void(ImDrawList&)>& draw) {
        ImDrawList* dl = ImGui::GetForegroundDrawList();
        dl->_ResetForNewFrame();
        dl->PushClipRectFullScreen();
        dl->PushTextureID(ImGui::GetIO().Fonts->TexID);
        draw(*dl);
        EXPECT_EQ(dl->CmdBuffer.Size, 1) << "one texture, one clip: one command";
        const ImDrawCmd& cmd = dl->CmdBuffer[0];
        std::vector<UiRun> runs = {{7, 7, true}};  // what a caller's vector held before: cleared
        splitPlainRuns(*dl, cmd, ImGui::GetIO().Fonts->TexUvWhitePixel, runs);
        return runs;
    }
    void text(ImDrawList& dl, const char* s, float y) { dl.AddText({20, y}, IM_COL32_WHITE, s); }
};

// Triangles of a filled rectangle without anti-aliasing: 2; a label's glyphs: 2 per letter.
TEST_F(UiRuns, LayersKeepTheirOrderAndOnlyLargeFillsGoPlain) {
    struct Case {
        std::string name;
        std::function<void(ImDrawList&)> draw;
        std::vector<bool> plain;  // the runs' kinds, in order
    };
    const ImU32 dim = IM_COL32(0, 0, 0, 150);
    const std::vector<Case> cases = {
        {"a dim over the screen",
         [&](ImDrawList& dl) {
             dl.AddRectFilled({0, 0}, {1280, 720}, dim);
         },
         {true}},
        {"a label alone", [&](ImDrawList& dl) { text(dl, "Garage", 10); }, {false}},
        {"dim, then a label on it, then a panel over both",
         [&](ImDrawList& dl) {
             dl.AddRectFilled({0, 0}, {1280, 720}, dim);
             text(dl, "Register", 100);
             dl.AddRectFilled({300, 100}, {900, 600}, dim, 12);
         },
         {true, false, true}},
        // A button's small frame between two labels is not worth its own draw call.
        {"a small fill between labels joins them",
         [&](ImDrawList& dl) {
             text(dl, "Play", 10);
             dl.AddRectFilled({10, 40}, {40, 60}, dim);
             text(dl, "Shop", 80);
         },
         {false}},
        // Many small fills that add up to a large area are drawn plain together.
        {"small fills together",
         [&](ImDrawList& dl) {
             for (int i = 0; i < 20; ++i)
                 dl.AddRectFilled({float(i) * 60, 0}, {float(i) * 60 + 50, 100}, dim);
         },
         {true}},
        {"an outline is textured where ImGui draws its lines from the atlas",
         [&](ImDrawList& dl) {
             dl.AddRect({10, 10}, {400, 300}, dim, 0, 0, 2);
         },
         {false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<UiRun> runs = runsOf(c.draw);
        std::vector<bool> kinds;
        for (const UiRun& r : runs) kinds.push_back(r.plain);
        EXPECT_EQ(kinds, c.plain);
        // The runs tile the command's indices exactly, in order.
        unsigned next = 0;
        for (const UiRun& r : runs) {
            EXPECT_EQ(r.first, next);
            EXPECT_EQ(r.count % 3, 0u);
            next += r.count;
        }
        EXPECT_EQ(next, ImGui::GetForegroundDrawList()->CmdBuffer[0].ElemCount);
    }
}

// A damaged list (an index past its vertices, a command longer than its indices) is drawn with
// the atlas, never read past its end.
TEST_F(UiRuns, IndicesOutsideTheListAreNotRead) {
    ImDrawList* dl = ImGui::GetForegroundDrawList();
    dl->_ResetForNewFrame();
    dl->PushClipRectFullScreen();
    dl->AddRectFilled({0, 0}, {1280, 720}, IM_COL32(0, 0, 0, 150));
    ImDrawCmd cmd = dl->CmdBuffer[0];
    dl->IdxBuffer[1] = ImDrawIdx(dl->VtxBuffer.Size + 5);
    std::vector<UiRun> runs;
    splitPlainRuns(*dl, cmd, ImGui::GetIO().Fonts->TexUvWhitePixel, runs);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_FALSE(runs[0].plain);  // the triangle with the bad index
    EXPECT_TRUE(runs[1].plain);
    cmd.ElemCount += 30;
    splitPlainRuns(*dl, cmd, ImGui::GetIO().Fonts->TexUvWhitePixel, runs);
    EXPECT_FALSE(runs.back().plain);
    EXPECT_EQ(runs.back().first + runs.back().count, cmd.ElemCount);
}

}  // namespace
}  // namespace tb::host
