/*
 * Checks how CanvasLayout fits a 1280 by 720 canvas into windows of other shapes. The
 * parameterised test maps a button to window coordinates with widgetRect and back with toCanvas,
 * so drawing and hit-testing must agree. The last test covers panels as large as the canvas.
 */
#include <gtest/gtest.h>

#include "platform/builtin/widgets.h"
#include "platform/ui/canvas_layout.h"

namespace tb::ui {
namespace {

struct LayoutCase {
    float w, h;
    float scale;
    Vec2 offset;
};

class CanvasFit : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(CanvasFit, ScalesUniformlyAndMapsThePointerBackOntoTheSameWidget) {
    const LayoutCase& c = GetParam();
    CanvasLayout l(c.w, c.h);
    EXPECT_FLOAT_EQ(l.scale(), c.scale);
    EXPECT_FLOAT_EQ(l.offset().x, c.offset.x);
    EXPECT_FLOAT_EQ(l.offset().y, c.offset.y);
    // What the player touches in the window is what the engine's UI hit-tests on the canvas.
    Button b;
    // A widget's position is its centre, so this one spans 1020 to 1180 across and 580 to 620
    // down.
    b.position = {1100, 600};
    b.size = {160, 40};
    Rect r = l.widgetRect(b.position, b.size);
    EXPECT_NEAR(r.width(), 160 * c.scale, 1e-3f);
    EXPECT_NEAR(r.height(), 40 * c.scale, 1e-3f);
    for (Vec2 inside : {r.centre(), Vec2{r.min.x + 1, r.min.y + 1}, Vec2{r.max.x - 1, r.max.y - 1}})
        EXPECT_TRUE(b.contains(l.toCanvas(inside)));
    for (Vec2 outside : {Vec2{r.min.x - 2, r.centre().y}, Vec2{r.centre().x, r.max.y + 2}})
        EXPECT_FALSE(b.contains(l.toCanvas(outside)));
}

// The scale is the smaller of width / 1280 and height / 720, and the spare space is halved. For
// 640 by 480 that is 0.5, leaving (480 - 360) / 2 = 60 above.
INSTANTIATE_TEST_SUITE_P(Windows, CanvasFit,
                         ::testing::Values(LayoutCase{1280, 720, 1, {0, 0}},
                                           LayoutCase{2560, 1440, 2, {0, 0}},
                                           LayoutCase{1920, 720, 1, {320, 0}},   // wider: bars left and right
                                           LayoutCase{1280, 1024, 1, {0, 152}},  // taller: above and below
                                           LayoutCase{640, 480, 0.5f, {0, 60}}));

TEST(CanvasLayout, FullScreenPanelsCoverTheWholeWindow) {
    CanvasLayout l(1920, 720);
    // Merely scaled, the backdrop would span 320 to 1600 and leave the side bars uncovered.
    Rect backdrop = l.widgetRect({640, 360}, {1280, 720});
    EXPECT_FLOAT_EQ(backdrop.min.x, 0);
    EXPECT_FLOAT_EQ(backdrop.max.x, 1920);
    Rect banner = l.widgetRect({640, 660}, {1280, 120});  // spans the width only
    EXPECT_FLOAT_EQ(banner.max.x, 1920);
    EXPECT_FLOAT_EQ(banner.min.y, 600);
    Rect small = l.widgetRect({640, 360}, {100, 100});
    // Smaller widgets are not stretched: the left edge is 640 - 50 = 590 on the canvas, plus the
    // 320 bar.
    EXPECT_FLOAT_EQ(small.min.x, 320 + 590);
}

}  // namespace
}  // namespace tb::ui
