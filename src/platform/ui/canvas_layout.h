#pragma once
// The UI is laid out on a 1280 x 720 reference canvas. In the window it is scaled uniformly to
// fit and centred, so that round things stay round and nothing leaves the screen; the pointer
// is mapped back through the same transform, so what the player touches is what is drawn.
// Panels as large as the canvas stretch over the whole window, so a window of another shape
// has no bare margins around a full-screen backdrop.
#include "platform/core/math.h"

namespace tb::ui {

struct Rect {
    Vec2 min, max;
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    Vec2 centre() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
    bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class CanvasLayout {
public:
    static constexpr float kWidth = 1280, kHeight = 720;

    CanvasLayout() = default;
    CanvasLayout(float windowWidth, float windowHeight);

    float scale() const { return scale_; }
    Vec2 offset() const { return offset_; }
    float windowWidth() const { return width_; }
    float windowHeight() const { return height_; }

    Vec2 toWindow(Vec2 canvas) const {
        return {offset_.x + canvas.x * scale_, offset_.y + canvas.y * scale_};
    }
    Vec2 toCanvas(Vec2 window) const {
        return {(window.x - offset_.x) / scale_, (window.y - offset_.y) / scale_};
    }
    // The window rectangle of a widget given by its centre and size on the canvas.
    Rect widgetRect(Vec2 centre, Vec2 size) const;
    // Reference pixels (a font size, a line width) in window pixels.
    float pixels(float canvasPixels) const { return canvasPixels * scale_; }

private:
    float width_ = kWidth, height_ = kHeight;
    float scale_ = 1;
    Vec2 offset_{};
};

}  // namespace tb::ui
