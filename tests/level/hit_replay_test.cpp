// "Watch that hit again" on the test level, real Bullet: reversing into the barrier keeps the
// six seconds before the hit with its contact point and speed; watching it from the pause panel
// drives the display truck along those poses from the replay camera while the real truck stays
// put, and Close brings back the camera and the panel.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/register_all.h"
#include "level/HitReplay.h"
#include "level/PauseMen.h"
#include "platform/builtin/render_components.h"
#include "platform/physics/rigidbody.h"
#include "support/game_test.h"

namespace {

using nlohmann::json;

// The test level with a replay: a box for the display truck, a marker, a camera deeper than
// the level's, the overlay with Close and the pause panel's button.
std::string levelWithReplay() {
    std::ifstream in(std::string(TB_TEST_CONTENT_DIR) + "/scenes/level.json");
    json scene = json::parse(in);
    json& objects = scene["objects"];
    objects.push_back(json::parse(R"({"name": "HitReplay", "components": [{"type": "HitReplay",
        "model": "/HitReplay/Truck", "camera": "/HitReplay/Camera", "marker": "/HitReplay/Marker",
        "panel": "/Canvas/HitReplay", "speedText": "/Canvas/HitReplay/Speed",
        "watchButtons": ["/Canvas/PauseMenu/WatchHit", "/Canvas/Failed/WatchHit"],
        "panels": ["/Canvas/PauseMenu", "/Canvas/Failed"]}], "children": [
          {"name": "Truck", "components": [{"type": "MeshRenderer", "shape": "Box"}]},
          {"name": "Marker", "components": [{"type": "MeshRenderer", "shape": "Sphere"}]},
          {"name": "Camera", "components": [{"type": "Camera", "depth": 10}]}]})"));
    for (json& o : objects) {
        if (o.value("name", "") != "Canvas") continue;
        o["children"].push_back(json::parse(R"({"name": "HitReplay", "children": [
            {"name": "Speed", "components": [{"type": "Text"}]},
            {"name": "Close", "components": [{"type": "Button", "position": [640, 56], "size": [140, 44],
              "onClick": [{"target": "/HitReplay", "component": "HitReplay", "op": "Close"}]}]}]})"));
        for (json& panel : o["children"]) {
            std::string name = panel.value("name", "");
            if (name != "PauseMenu" && name != "Failed") continue;
            panel["children"].push_back(json::parse(R"({"name": "WatchHit", "components": [{"type": "Button",
                "position": [640, 600], "size": [300, 46],
                "onClick": [{"target": "/HitReplay", "component": "HitReplay", "op": "Watch"}]}]})"));
        }
    }
    return scene.dump();
}

struct Replayed {
    Replayed() { t.loadText("level", levelWithReplay()); }
    void frame(float throttle) {
        t.engine.input().beginFrame();
        t.engine.input().setAxis(tb::Axis::Drive, throttle);
        t.engine.frame(1.0 / 60);
    }
    bool active(const std::string& path) {
        tb::GameObject* o = t.find(path);
        return o && o->activeInHierarchy();
    }
    tb::Rigidbody& truck() { return *t.component<tb::Rigidbody>("/Truck"); }
    game::HitReplay& replay() { return *t.component<game::HitReplay>("/HitReplay"); }
    tb::Vec3 shown() { return t.find("/HitReplay/Truck")->transform().position(); }

    tbtest::GameTest t{game::registerAll};
};

// How far `p` lies from the path the poses draw.
float offPath(const std::vector<tb::Recording::Pose>& poses, tb::Vec3 p) {
    float best = 1e9f;
    for (size_t i = 0; i + 1 < poses.size(); ++i) {
        tb::Vec3 a = poses[i].position, ab = poses[i + 1].position - a;
        float len2 = ab.x * ab.x + ab.y * ab.y + ab.z * ab.z;
        tb::Vec3 ap = p - a;
        float k = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y + ap.z * ab.z) / len2, 0.0f, 1.0f) : 0;
        best = std::min(best, tb::distance(p, a + ab * k));
    }
    return best;
}

TEST(HitReplay, KeepsTheSixSecondsBeforeAHitAndPlaysThemWithoutTouchingTheTruck) {
    Replayed r;
    r.frame(0);
    r.frame(0);
    EXPECT_FALSE(r.active("/HitReplay/Truck"));
    EXPECT_NE(tb::Camera::main(r.t.engine), r.t.component<tb::Camera>("/HitReplay/Camera"));
    // Standing still first, so that more than six seconds have passed at the hit.
    while (r.t.engine.time().time < 6.0) r.frame(0);
    float speedBefore = 0;
    double hitAt = 0;
    for (int i = 0; i < 600 && r.t.component<tb::Text>("/Canvas/HitCount")->text != "1"; ++i) {
        speedBefore = r.truck().velocity().length();
        r.frame(-0.3f);
        hitAt = r.t.engine.time().time;
    }
    ASSERT_EQ(r.t.component<tb::Text>("/Canvas/HitCount")->text, "1");
    tb::Vec3 truckAtHit = r.truck().transform().position();

    const auto& poses = r.replay().snapshot();
    ASSERT_GT(poses.size(), 100u);
    EXPECT_NEAR(poses.back().time, hitAt, 0.05);
    EXPECT_NEAR(poses.back().time - poses.front().time, 6.0, 0.05);
    EXPECT_LT(tb::distance(poses.back().position, truckAtHit), 0.1f);
    EXPECT_GT(tb::distance(poses.front().position, poses.back().position), 1.0f);  // it moved
    // On the barrier's face (x within +-2, z 4.0 to 4.6, up to 1.2 m high).
    tb::Vec3 point = r.replay().contactPoint();
    EXPECT_LT(std::abs(point.x), 2.2f);
    EXPECT_GT(point.z, 3.8f);
    EXPECT_LT(point.z, 4.8f);
    EXPECT_GT(speedBefore, 0.5f);
    EXPECT_NEAR(r.replay().impactSpeed(), speedBefore, 0.3f * speedBefore);

    // Only now does the pause panel offer it.
    r.t.component<game::PauseMen>("/DrivingControls")->Pause();
    r.frame(0);
    ASSERT_TRUE(r.active("/Canvas/PauseMenu/WatchHit"));
    tb::Camera* before = tb::Camera::main(r.t.engine);
    ASSERT_TRUE(r.t.press("/Canvas/PauseMenu/WatchHit"));
    r.frame(0);
    ASSERT_TRUE(r.replay().watching());
    EXPECT_FALSE(r.active("/Canvas/PauseMenu"));
    EXPECT_TRUE(r.active("/HitReplay/Truck"));
    EXPECT_EQ(tb::Camera::main(r.t.engine), r.t.component<tb::Camera>("/HitReplay/Camera"));
    EXPECT_LT(tb::distance(r.t.find("/HitReplay/Marker")->transform().position(), point), 1e-4f);
    EXPECT_EQ(r.t.component<tb::Text>("/Canvas/HitReplay/Speed")->text,
              "Hit at " + std::to_string(int(std::lround(r.replay().impactSpeed() * 3.6f))) + " km/h");
    // The camera looks at the contact point from a few metres back and up.
    tb::Vec3 eye = r.t.find("/HitReplay/Camera")->transform().position();
    EXPECT_GT(eye.y, point.y + 2);
    EXPECT_GT(tb::distance(eye, point), 5.0f);

    tb::Vec3 start = r.shown();
    EXPECT_LT(tb::distance(start, poses.front().position), 0.05f);
    tb::Vec3 still = r.truck().transform().position(), stillVelocity = r.truck().velocity();
    for (int i = 0; i < int(6.2 * 60); ++i) {
        r.frame(-1.0f);  // the driving keys held do nothing to the real truck
        EXPECT_LT(offPath(poses, r.shown()), 0.05f) << i;
    }
    // Holding the hit for half a second, then from the start again.
    EXPECT_LT(tb::distance(r.shown(), poses.back().position), 0.05f);
    EXPECT_EQ(r.truck().transform().position(), still);
    EXPECT_EQ(r.truck().velocity(), stillVelocity);
    for (int i = 0; i < int(0.5 * 60); ++i) r.frame(0);
    EXPECT_LT(tb::distance(r.shown(), start), 0.05f);

    ASSERT_TRUE(r.t.press("/Canvas/HitReplay/Close"));
    r.frame(0);
    EXPECT_FALSE(r.replay().watching());
    EXPECT_EQ(tb::Camera::main(r.t.engine), before);
    EXPECT_TRUE(r.active("/Canvas/PauseMenu"));
    EXPECT_FALSE(r.active("/HitReplay/Truck"));
    EXPECT_FALSE(r.active("/HitReplay/Marker"));
    EXPECT_EQ(r.t.engine.timeScale(), 0);
    EXPECT_EQ(r.t.errorCount(), 0) << r.t.lastError();
}

TEST(HitReplay, NothingToWatchBeforeAHitAndTheBackKeyClosesIt) {
    Replayed r;
    while (r.t.engine.time().time < 3.5) r.frame(0);
    r.t.component<game::PauseMen>("/DrivingControls")->Pause();
    r.frame(0);
    EXPECT_TRUE(r.active("/Canvas/PauseMenu"));
    EXPECT_FALSE(r.active("/Canvas/PauseMenu/WatchHit"));
    r.replay().Watch();  // no hit yet: nothing happens
    EXPECT_FALSE(r.replay().watching());

    r.t.component<game::PauseMen>("/DrivingControls")->Resume();
    for (int i = 0; i < 600 && r.t.component<tb::Text>("/Canvas/HitCount")->text != "1"; ++i) r.frame(-0.3f);
    r.t.component<game::PauseMen>("/DrivingControls")->Pause();
    r.replay().Watch();
    r.frame(0);
    ASSERT_TRUE(r.replay().watching());
    r.t.engine.input().beginFrame();
    r.t.engine.input().setKey(tb::Key::Escape, true);
    r.t.engine.frame(1.0 / 60);
    EXPECT_FALSE(r.replay().watching());
    EXPECT_TRUE(r.active("/Canvas/PauseMenu"));
    EXPECT_EQ(r.t.engine.timeScale(), 0);
}

}  // namespace
