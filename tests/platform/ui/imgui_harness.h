#pragma once
// ImGui without a window, for tests of what the UI does: frames are built and thrown away,
// the pointer is set by hand, and each window frame is followed by one engine frame.
#include <imgui.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/ui_painter.h"
#include "support/game_test.h"

namespace tb::ui {

class Harness {
public:
    Harness(tbtest::GameTest& t, float w = 1280, float h = 720) : t_(t), layout_(w, h) {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = {w, h};
        io.DeltaTime = 1.0f / 60;
        io.KeyMap[ImGuiKey_Enter] = 13;
        std::string error;
        fonts_.load(error);
        unsigned char* pixels;
        int tw, th;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &tw, &th);
        painter_ = std::make_unique<UiPainter>(t.engine, fonts_);
    }
    ~Harness() {
        painter_.reset();
        ImGui::DestroyContext();
    }

    // Drawn after the scene's UI in every frame (overlays).
    std::function<void(const CanvasLayout&, const Fonts&)> overlay;

    // One window frame and one engine frame, with the pointer at `canvas` (reference pixels).
    void frame(Vec2 canvas, bool down, bool enter = false) {
        ImGuiIO& io = ImGui::GetIO();
        Vec2 w = layout_.toWindow(canvas);
        io.MousePos = {w.x, w.y};
        io.MouseDown[0] = down;
        io.KeysDown[13] = enter;
        ImGui::NewFrame();
        painter_->draw(layout_, true);
        if (overlay) overlay(layout_, fonts_);
        ImGui::Render();
        t_.engine.input().textInputActive = painter_->editingText();
        t_.frames(1);
    }
    void click(Vec2 at) {
        frame(at, false);
        frame(at, true);
        frame(at, false);
        frame(at, false);  // the engine runs the posted press
    }
    UiPainter& painter() { return *painter_; }

private:
    tbtest::GameTest& t_;
    CanvasLayout layout_;
    Fonts fonts_;
    std::unique_ptr<UiPainter> painter_;
};

}  // namespace tb::ui
