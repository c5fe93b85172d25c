// The motion behaviours on real frames: rates, frozen time, the hand switch and the garage camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "decor/SOmobileFX.h"
#include "decor/motion.h"
#include "decor/register.h"
#include "platform/builtin/animation.h"
#include "support/game_test.h"

namespace {

// Slide and Turn start a quarter turn round, so their local axes differ from the world's and
// moving along a world axis by mistake would show. Scroll is declared as a material of its own
// because Parallax is checked in two places, its own offset and the texture offset of the material
// that Back's Image names.
const char* kProps = R"({"materials": {"Scroll": {"color": [1, 1, 1]}}, "objects": [
    {"name": "Spin", "components": [{"type": "Rotator", "dir": [0, 1, 0]}]},
    {"name": "Still", "components": [{"type": "Rotator", "dir": [0, 0, 0]}]},
    {"name": "Ground", "components": [{"type": "GroundRotate"}]},
    {"name": "Back", "components": [{"type": "Image", "material": "Scroll"}, {"type": "Parallax"}]},
    {"name": "Slide", "rotation": [0, 90, 0], "components": [{"type": "SOmobileFX_MoveBy", "moveby": [0, 0, 2]}]},
    {"name": "Turn", "rotation": [0, 90, 0], "components": [{"type": "SOmobileFX_Rotate", "rotation": [0, 0, 30]}]}]})";

// The component types are registered when t is built, before SetUp loads the JSON that names them.
// Loading runs no frame, so a test decides itself when the first update happens.
struct Props : ::testing::Test {
    tbtest::GameTest t{game::registerDecor};
    void SetUp() override { t.loadText("props", kProps); }
    tb::Transform& at(const char* path) { return t.find(path)->transform(); }
};

TEST_F(Props, MoveAtTheirRatesOnFrameTime) {
    t.frames(1);  // start: the first frame's update already turns
    t.seconds(1.0);
    // 61 updates of 1/60 s.
    const float s = 61.0f / 60.0f;
    // At 100 degrees a second, 61 updates make about 101.7 degrees, still clear of the wrap at
    // 360.
    EXPECT_NEAR(at("/Spin").localEulerAngles().y, 100 * s, 0.2);
    // Compared exactly: a zero axis has to leave the rotation untouched, and a NaN from
    // normalising it would fail here too.
    EXPECT_EQ(at("/Still").localRotation(), tb::Quat::identity());
    // Both move along their own axes, which the fixture turns a quarter about up: local forward
    // is world +x.
    const tb::Vec3 slid = at("/Slide").position();
    EXPECT_NEAR(slid.x, 2 * s, 1e-3);
    EXPECT_NEAR(slid.y, 0, 1e-4);
    EXPECT_NEAR(slid.z, 0, 1e-4);
    // Turning about its own forward axis leaves that axis where it was and rolls the top.
    const tb::Vec3 forward = at("/Turn").transformDirection({0, 0, 1});
    EXPECT_NEAR(forward.x, 1, 1e-4);
    EXPECT_NEAR(forward.y, 0, 1e-4);
    EXPECT_NEAR(forward.z, 0, 1e-4);
    const tb::Vec3 up = at("/Turn").transformDirection({0, 1, 0});
    EXPECT_NEAR(up.x, 0, 1e-4);
    // The roll is the angle between the object's up and the world's, 30.5 degrees after 61
    // updates. The clamp matters because rounding can push up.y just past 1, where acos gives NaN.
    EXPECT_NEAR(std::acos(std::clamp(up.y, -1.0f, 1.0f)) * 180 / 3.14159265f, 30 * s, 0.05);
    // Measured against the engine's own clock instead of s, so the check doesn't depend on how
    // much time the first frame counted.
    EXPECT_NEAR(t.component<game::Parallax>("/Back")->offset.x, 0.5f * t.engine.time().time, 1e-5);
    EXPECT_FLOAT_EQ(t.component<game::Parallax>("/Back")->offset.y, 0);
    EXPECT_NEAR(t.engine.materials().find("Scroll")->textureOffset.x, 0.5f * t.engine.time().time, 1e-5);
}

// Half of 72 seconds is half a turn, 5 degrees a second. The half degree of tolerance covers a
// frame more or less, which is worth about 0.08 degrees. A half turn reads 180 either way round,
// so the direction is not tested here.
TEST_F(Props, GroundTurnsOnceIn72Seconds) {
    t.seconds(36.0);
    EXPECT_NEAR(std::abs(at("/Ground").eulerAngles().y - 180.0f), 0, 0.5);
}

TEST_F(Props, EverythingHoldsWhileGameTimeIsFrozen) {
    // Everything moves off its starting pose first, so a behaviour that resets when time stops
    // would be noticed as well.
    t.seconds(0.5);
    tb::Quat spin = at("/Spin").rotation();
    tb::Vec3 slide = at("/Slide").position();
    tb::Quat turn = at("/Turn").rotation();
    float scroll = t.component<game::Parallax>("/Back")->offset.x;
    t.engine.setTimeScale(0);
    // Frames keep running here with a time step of zero, which is why the values must match
    // exactly and not just nearly.
    t.seconds(3);
    EXPECT_EQ(at("/Spin").rotation(), spin);
    EXPECT_EQ(at("/Slide").position(), slide);
    EXPECT_EQ(at("/Turn").rotation(), turn);
    EXPECT_FLOAT_EQ(t.component<game::Parallax>("/Back")->offset.x, scroll);
}

TEST(TFShiftHand, ShowsExactlyTheChosenGroup) {
    tbtest::GameTest t(game::registerDecor);
    t.loadText("hands", R"({"objects": [{"name": "R"}, {"name": "L"}, {"name": "J"},
        {"name": "Hand", "components": [{"type": "TFShiftHand", "rightHandObjects": "/R", "leftHandObjects": "/L",
                                          "leftHandObjectsJapan": "/J"}]}]})");
    auto* hand = t.component<game::TFShiftHand>("/Hand");
    struct Case {
        int choice;
        bool r, l, j;
    };
    // The same hand takes the choices one after another, so a choice must also hide the group
    // shown before it. Choice 3 belongs to no group and leaves all three hidden.
    for (Case c : {Case{0, true, false, false}, Case{1, false, true, false}, Case{2, false, false, true},
                   Case{3, false, false, false}}) {
        hand->rightHand(c.choice);
        EXPECT_EQ(t.engine.activeScene().findPath("/R")->activeSelf(), c.r) << c.choice;
        EXPECT_EQ(t.engine.activeScene().findPath("/L")->activeSelf(), c.l) << c.choice;
        EXPECT_EQ(t.engine.activeScene().findPath("/J")->activeSelf(), c.j) << c.choice;
    }
}

TEST(MenuCamera, HidesItselfInScenesNamedGarage) {
    // The name given to loadText is the scene's name. "MyGarageScene" hides the camera and
    // "garage" does not, so the match is on part of the name and depends on case.
    for (auto [scene, visible] : {std::pair{"Garage", false}, std::pair{"MyGarageScene", false},
                                  std::pair{"garage", true}, std::pair{"giris", true}}) {
        tbtest::GameTest t(game::registerDecor);
        t.loadText(scene, R"({"objects": [{"name": "Cam", "components": [{"type": "MenuCamera"}]}]})");
        t.frames(1);
        EXPECT_EQ(t.engine.activeScene().findPath("/Cam")->activeSelf(), visible) << scene;
    }
}

TEST(SOMobileFXFlyOutGUI, PlaysTheAnimationThenGoesTwoSecondsLater) {
    tbtest::GameTest t(game::registerDecor);
    t.loadText("fly", R"({"objects": [
        {"name": "Shown", "components": [{"type": "Animation", "times": [0, 1], "positions": [[0, 0, 0], [0, 5, 0]]}]},
        {"name": "Panel", "components": [{"type": "SOMobileFXFlyOutGUI", "animatedObject": "/Shown"}]}]})");
    t.frames(1);
    t.component<game::SOMobileFXFlyOutGUI>("/Panel")->FlyOutEnded();
    EXPECT_TRUE(t.component<tb::Animation>("/Shown")->isPlaying());
    // The checks sit on both sides of the two seconds, at 1.9 and 2.1. A null result means the
    // panel is removed, not merely switched off, since findPath also finds inactive objects.
    t.seconds(1.9);
    EXPECT_NE(t.engine.activeScene().findPath("/Panel"), nullptr);
    t.seconds(0.2);
    EXPECT_EQ(t.engine.activeScene().findPath("/Panel"), nullptr);
}

}  // namespace
