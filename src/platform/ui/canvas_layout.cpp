#include "platform/ui/canvas_layout.h"

#include <algorithm>

namespace tb::ui {

CanvasLayout::CanvasLayout(float windowWidth, float windowHeight)
    : width_(std::max(1.0f, windowWidth)), height_(std::max(1.0f, windowHeight)) {
    scale_ = std::min(width_ / kWidth, height_ / kHeight);
    offset_ = {(width_ - kWidth * scale_) * 0.5f, (height_ - kHeight * scale_) * 0.5f};
}

Rect CanvasLayout::widgetRect(Vec2 centre, Vec2 size) const {
    Vec2 half{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
    Rect r{toWindow(centre - half), toWindow(centre + half)};
    // A panel spanning the canvas in one direction spans the window in that direction.
    if (centre.x - half.x <= 0.5f && centre.x + half.x >= kWidth - 0.5f) r.min.x = 0, r.max.x = width_;
    if (centre.y - half.y <= 0.5f && centre.y + half.y >= kHeight - 0.5f) r.min.y = 0, r.max.y = height_;
    return r;
}

}  // namespace tb::ui
