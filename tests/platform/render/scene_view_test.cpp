#include <gtest/gtest.h>

#include "platform/render/scene_view.h"
#include "support/game_test.h"

namespace tb::render {
namespace {

// A truck's lamps, a camera with its effects, a sun and things that must not be drawn.
const char* kScene = R"({
  "materials": {
    "Paint": { "color": [0.8, 0.1, 0.1] },
    "Lamp": { "color": [0.3, 0.05, 0.05], "texture": "checker", "smoothness": 0.6 },
    "Sky": { "color": [0.2, 0.3, 0.9] }
  },
  "skybox": "Sky",
  "objects": [
    { "name": "Sun", "rotation": [90, 0, 0], "components": [ { "type": "Light", "lightType": "Directional", "intensity": 0.5 } ] },
    { "name": "Camera", "position": [0, 2, -10], "components": [
      { "type": "Camera", "fieldOfView": 50, "background": [1, 0, 0, 1] },
      { "type": "Bloom", "threshold": 0.9 }, { "type": "SunShafts", "enabled": false } ] },
    { "name": "Truck", "position": [10, 0, 0], "scale": [2, 2, 2], "children": [
      { "name": "Body", "position": [0, 1, 0], "components": [ { "type": "MeshRenderer", "material": "Paint" } ] },
      { "name": "BrakeOn", "position": [1, 0, 0], "components": [
        { "type": "MeshRenderer", "material": "Lamp" }, { "type": "Light", "color": [1, 0, 0, 1], "range": 5 } ] },
      { "name": "BrakeOff", "position": [-1, 0, 0], "components": [
        { "type": "MeshRenderer", "material": "Lamp" }, { "type": "Light", "enabled": false } ] },
      { "name": "Hidden", "active": false, "components": [ { "type": "MeshRenderer", "material": "Paint" } ] },
      { "name": "Label", "position": [0, 3, 0], "components": [ { "type": "Text3D", "text": "P4", "characterSize": 0.1 } ] }
    ] },
    { "name": "Switched", "components": [ { "type": "MeshRenderer", "enabled": false, "material": "Paint" } ] }
  ]
})";

const DrawItem* itemAt(const SceneView& v, Vec3 where) {
    for (const DrawItem& d : v.items)
        if (distance(d.model.transformPoint({}), where) < 1e-3f) return &d;
    return nullptr;
}

TEST(SceneView, DrawsWhatIsActiveWithItsMaterialsAndLamps) {
    tbtest::GameTest t;
    t.loadText("view", kScene);
    t.frames(1);
    SceneView v;
    gatherScene(t.engine, v);

    ASSERT_EQ(v.items.size(), 3u);  // body and two lamps; the hidden and the switched-off are not drawn
    const DrawItem* body = itemAt(v, {10, 2, 0});
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->color.r, 0.8f);
    EXPECT_GE(body->boundingRadius, 0.8661f * 2 - 1e-3f);  // the parent's scale counts

    const DrawItem* on = itemAt(v, {12, 0, 0});
    const DrawItem* off = itemAt(v, {8, 0, 0});
    ASSERT_TRUE(on && off);
    EXPECT_GT(on->emission.x, 1.0f);  // a lamp whose light is on glows in the light's colour
    EXPECT_EQ(on->emission.y, 0.0f);
    EXPECT_EQ(off->emission.x, 0.0f);
    EXPECT_EQ(on->pattern, Pattern::Checker);
    EXPECT_FLOAT_EQ(on->smoothness, 0.6f);
    ASSERT_EQ(v.glows.size(), 1u);
    ASSERT_EQ(v.lights.size(), 1u);
    EXPECT_NEAR(distance(v.lights[0].position, {12, 0, 0}), 0, 1e-4f);

    EXPECT_TRUE(v.sun.fromScene);
    EXPECT_NEAR(v.sun.direction.y, -1, 1e-4f);  // pitched 90 degrees: shining straight down
    EXPECT_FLOAT_EQ(v.sun.color.x, 0.5f);
    EXPECT_FLOAT_EQ(v.sky.b, 0.9f);  // the skybox wins over the camera's background

    EXPECT_TRUE(v.camera.present);
    EXPECT_FLOAT_EQ(v.camera.fieldOfView, 50);
    EXPECT_TRUE(v.effects.bloom);
    EXPECT_FLOAT_EQ(v.effects.bloomThreshold, 0.9f);
    EXPECT_FALSE(v.effects.sunShafts);

    ASSERT_EQ(v.labels.size(), 1u);
    EXPECT_EQ(v.labels[0].text, "P4");
    EXPECT_NEAR(v.labels[0].height, 0.1f * kText3DMetresPerCharacterSize * 2, 1e-4f);
}

TEST(SceneView, FollowsTheSceneWhenLampsSwitchAndObjectsGo) {
    tbtest::GameTest t;
    t.loadText("view", kScene);
    t.frames(1);
    t.find("/Truck/BrakeOff")->getComponent<Light>()->setEnabled(true);
    t.find("/Truck/BrakeOn")->setActive(false);
    t.engine.destroy(*t.find("/Truck/Body"));
    t.frames(1);
    SceneView v;
    gatherScene(t.engine, v);
    ASSERT_EQ(v.items.size(), 1u);
    EXPECT_GT(v.items[0].emission.x, 0);
    EXPECT_EQ(v.glows.size(), 1u);
}

TEST(SceneView, WithoutCameraOrSkyboxTheDefaultsStand) {
    tbtest::GameTest t;
    t.loadText(
        "bare",
        R"({"objects": [ { "name": "Cam", "components": [ { "type": "Camera", "enabled": false, "background": [0, 1, 0, 1] } ] } ]})");
    t.frames(1);
    SceneView v;
    gatherScene(t.engine, v);
    EXPECT_FALSE(v.camera.present);
    EXPECT_FALSE(v.sun.fromScene);
    EXPECT_NEAR(v.sun.direction.length(), 1, 1e-4f);
    EXPECT_FLOAT_EQ(v.sky.g, 0.62f);
}

TEST(SceneView, PhysicsPosesMoveBodiesAndTheirChildren) {
    tbtest::GameTest t;
    t.loadText("view", kScene);
    t.frames(1);
    SceneView v;
    // The truck drawn between two steps, half a metre behind its transform.
    gatherScene(t.engine, v, [](const GameObject& o, Vec3& p, Quat& q) {
        if (o.name() != "Truck") return false;
        p = o.transform().position() - Vec3{0.5f, 0, 0};
        q = o.transform().rotation();
        return true;
    });
    EXPECT_NE(itemAt(v, {9.5f, 2, 0}), nullptr);
    EXPECT_NE(itemAt(v, {11.5f, 0, 0}), nullptr);
    EXPECT_FALSE(v.camera.onBody);

    // A camera mounted on the truck moves with it already: no follow shift on top.
    t.find("/Camera")->setParent(t.find("/Truck"));
    gatherScene(t.engine, v, [](const GameObject& o, Vec3& p, Quat& q) {
        if (o.name() != "Truck") return false;
        p = o.transform().position();
        q = o.transform().rotation();
        return true;
    });
    EXPECT_TRUE(v.camera.onBody);
    EXPECT_EQ(followShift(v.camera, {{{10, 0, 0}, {9, 0, 0}}}), Vec3{});
}

TEST(SceneView, TheCameraMovesWithTheBodyItLooksAt) {
    CameraView cam;
    cam.position = {0, 2, -10};
    std::vector<BodyShift> bodies = {
        {{0, 1, 0}, {0, 1, -0.3f}},  // straight ahead: the one followed
        {{30, 0, 0}, {29, 0, 0}},    // off to the side
        {{0, 1, -20}, {0, 1, -22}},  // behind the camera
    };
    Vec3 s = followShift(cam, bodies);
    EXPECT_NEAR(s.z, -0.3f, 1e-5f);
    EXPECT_NEAR(s.x, 0, 1e-5f);
    EXPECT_EQ(followShift(cam, {bodies[1], bodies[2]}), Vec3{});
}

}  // namespace
}  // namespace tb::render
