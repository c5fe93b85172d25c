// The bay guide and the hit feedback on the fixture level: the guide finds the bay from its
// sensors, glows green only while all six flags hold, runs its ring down with the countdown,
// reads the distance and puts the edge arrow up only when the bay is out of the picture; a
// counted hit shows what it took and a parked car's alarm.
#include <gtest/gtest.h>

#include <cmath>

#include "level/BayGuide.h"
#include "level/HitFeedback.h"
#include "level_test.h"
#include "platform/builtin/render_components.h"

namespace {

using leveltest::Level;

void replace(std::string& text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    if (at == std::string::npos) throw std::runtime_error("the fixture has no " + from);
    text.replace(at, from.size(), to);
}

// The fixture with the guide, the hit feedback and their labels; with `volumes` the bay's
// sensors stand round (10, 0, 20) with volumes: corners 1 m square at x = +-1, z = +-3.
void withGuide(std::string& text, bool volumes = true) {
    replace(text, R"({"name": "Signs", "children": [)",
            R"({"name": "Guide", "components": [
                 {"type": "BayGuide", "edgeArrow": "/GuideArrow", "distanceText": "/GuideDistance"},
                 {"type": "HitFeedback", "coinLoss": "/HitLoss", "hitCount": "/Canvas/HitCount", "carAlarm": "/CarAlarm"}]},
               {"name": "GuideArrow", "components": [{"type": "Image", "sprite": "arrow_up"}]},
               {"name": "GuideDistance", "components": [{"type": "Text"}]},
               {"name": "HitLoss", "components": [{"type": "Text"}]},
               {"name": "CarAlarm", "components": [{"type": "Text"}]},
               {"name": "Signs", "children": [)");
    if (!volumes) return;
    replace(text, R"({"name": "Sensors", "children": [)",
            R"({"name": "Sensors", "position": [10, 0, 20], "children": [)");
    const char* at[] = {"-1, 1, 3", "1, 1, 3", "-1, 1, -3", "1, 1, -3"};
    for (int i = 0; i < 4; ++i) {
        std::string name = "Corner" + std::to_string(i + 1);
        replace(text, R"({"name": ")" + name + R"(", "components": [)",
                R"({"name": ")" + name + R"(", "position": [)" + at[i] +
                    R"(], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [1, 2, 1]}, )");
    }
}

struct Guided : Level {
    explicit Guided(bool volumes = true) : Level([volumes](std::string& t) { withGuide(t, volumes); }) {
        t.frames(2);
    }
    game::BayGuide& guide() { return *t.component<game::BayGuide>("/Guide"); }
    tb::Material& outline() { return *t.component<tb::MeshRenderer>("/Sensors/Guide/Left")->material; }
    tb::Transform& piece(const std::string& name) {
        return t.engine.activeScene().findPath("/Sensors/Guide/" + name)->transform();
    }
};

bool green(const tb::Material& m) { return m.color.g > 0.9f && m.color.r < 0.5f; }

TEST(Guide, OutlinesTheBayItsSensorsStandIn) {
    Guided l;
    EXPECT_EQ(l.guide().targetKind(), game::BayGuide::TargetKind::Bay);
    tb::Vec3 c = l.guide().targetPoint();
    EXPECT_NEAR(c.x, 10, 1e-3);
    EXPECT_NEAR(c.z, 20, 1e-3);
    // The volumes reach x = +-1.5 and z = +-3.5; the outline stands a little outside them.
    EXPECT_NEAR(l.piece("Left").position().x, 10 - 1.95f, 1e-3);
    EXPECT_NEAR(l.piece("Right").position().x, 10 + 1.95f, 1e-3);
    EXPECT_NEAR(l.piece("Far").position().z, 20 + 3.95f, 1e-3);
}

TEST(Guide, SensorsWithoutVolumesStillGetABaySizedOutline) {
    Guided l(false);
    float x = l.piece("Left").position().x, far = l.piece("Far").position().z;
    EXPECT_TRUE(std::isfinite(x) && std::fabs(x) < 3) << x;
    EXPECT_TRUE(std::isfinite(far) && std::fabs(far) < 6) << far;
}

TEST(Guide, GlowsGreenOnlyWhileAllSixFlagsHold) {
    for (int except = -1; except < 6; ++except) {
        Guided l;
        l.park(true, except);
        l.t.frames(2);
        EXPECT_EQ(green(l.outline()), except < 0) << "flag left clear: " << except;
        EXPECT_EQ(l.guide().parked(), except < 0);
    }
}

TEST(Guide, RingRunsDownWithTheParkedCountdownAndGoesWhenTheTruckLeaves) {
    Guided l;
    EXPECT_FALSE(l.active("/Sensors/Guide/RingLeft"));
    l.park();
    l.t.frames(61);  // a second parked
    ASSERT_TRUE(l.active("/Sensors/Guide/RingLeft"));
    float full = 7.9f + 2 * 0.45f;
    EXPECT_NEAR(l.piece("RingLeft").localScale().z, full * 0.75f, full * 0.03f);
    l.park(false);
    l.t.frames(2);
    EXPECT_FALSE(l.active("/Sensors/Guide/RingLeft"));
    EXPECT_FALSE(green(l.outline()));
}

TEST(Guide, ReadsTheDistanceFromTheTruck) {
    Guided l;
    l.t.engine.activeScene().findPath("/Truck")->transform().setPosition({10, 0, 0});
    l.t.frames(1);
    EXPECT_EQ(l.text("/GuideDistance"), "Bay 20 m");
    l.park();
    l.t.frames(2);
    EXPECT_EQ(l.text("/GuideDistance"), "In the bay");
}

struct ArrowRow {
    float yaw;  // of a camera at (10, 5, 0), looking level
    bool shown;
    const char* side;  // where the arrow stands: "left", "right", "bottom"
};
class EdgeArrow : public testing::TestWithParam<ArrowRow> {};

TEST_P(EdgeArrow, StandsAtTheEdgeOnlyWhileTheBayIsOutOfThePicture) {
    Guided l;
    tb::GameObject& cam = l.t.engine.createObject("Camera");
    cam.addComponent<tb::Camera>();
    cam.transform().setPosition({10, 5, 0});
    cam.transform().setRotation(tb::Quat::euler(10, GetParam().yaw, 0));
    l.t.frames(1);
    EXPECT_EQ(l.guide().arrowShown(), GetParam().shown);
    if (!GetParam().shown) return;
    tb::Vec2 at = l.t.component<tb::Image>("/GuideArrow")->position;
    std::string side = at.x < 200 ? "left" : at.x > 1080 ? "right" : at.y > 400 ? "bottom" : "top";
    EXPECT_EQ(side, GetParam().side) << at.x << ", " << at.y;
}

INSTANTIATE_TEST_SUITE_P(Rows, EdgeArrow,
                         testing::Values(ArrowRow{0, false, ""}, ArrowRow{90, true, "left"},
                                         ArrowRow{-90, true, "right"}, ArrowRow{180, true, "bottom"}));

TEST(HitFeedback, ShowsWhatAHitTookForAWhile) {
    struct Row {
        int coins;
        bool shown;
    };
    for (Row row : {Row{1000, true}, Row{149, false}}) {
        Guided l;
        l.t.store.setInt("Coins", row.coins);
        l.t.frames(1);
        l.hooks("/Cone").onCollisionEnter(l.truckHit());
        l.t.frames(1);
        EXPECT_EQ(l.active("/HitLoss"), row.shown) << row.coins;
        if (row.shown) {
            EXPECT_EQ(l.text("/HitLoss"), "\u2212150 $");
        }
        EXPECT_TRUE(l.active("/Guide/HitFlash"));
        l.t.frames(int(2.1 * 60));
        EXPECT_FALSE(l.active("/HitLoss"));
        EXPECT_FALSE(l.active("/Guide/HitFlash"));
    }
}

TEST(HitFeedback, AParkedCarsAlarmShowsOnScreenWhileItSounds) {
    Guided l;
    EXPECT_FALSE(l.active("/CarAlarm"));
    l.hooks("/ParkedCar").onCollisionEnter(l.truckHit());
    l.t.frames(1);
    EXPECT_TRUE(l.active("/CarAlarm"));
    EXPECT_FALSE(l.active("/HitLoss"));  // a car costs no coins
    l.t.frames(int(4.1 * 60));
    EXPECT_FALSE(l.active("/CarAlarm"));
}

}  // namespace
