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
    ASSERT_NE(on->texture, nullptr);
    EXPECT_EQ(on->texture->name, "checker");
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

// Models from content/models: each part an item in its material, a scene's shared material in
// the slots it fills (recolouring it recolours the model), one model read once for all users.
const char* kModels = R"({
  "materials": { "Orange": { "color": [1, 0.5, 0] } },
  "objects": [
    { "name": "Cone", "position": [0, 0, 5], "components": [
      { "type": "MeshRenderer", "model": "traffic_cone", "materials": ["Orange"] } ] },
    { "name": "Plain", "position": [2, 0, 5], "components": [ { "type": "MeshRenderer", "model": "traffic_cone" } ] },
    { "name": "Truck", "position": [0, 0, 20], "components": [ { "type": "MeshRenderer", "model": "truck_cab" } ] },
    { "name": "Wheel", "position": [5, 1, 0], "components": [
      { "type": "MeshRenderer", "model": "truck_cab", "node": "WheelFL", "castShadows": false } ] }
  ]
})";

std::vector<const DrawItem*> itemsNear(const SceneView& v, Vec3 origin) {
    std::vector<const DrawItem*> out;
    for (const DrawItem& d : v.items)
        if (distance(d.model.transformPoint({}), origin) < 1e-3f) out.push_back(&d);
    return out;
}

TEST(SceneView, ModelsAreDrawnPartByPartInTheirSlotsMaterials) {
    tbtest::GameTest t;
    t.loadText("models", kModels);
    t.frames(1);
    SceneView v;
    gatherScene(t.engine, v);
    auto cone = itemsNear(v, {0, 0, 5}), plain = itemsNear(v, {2, 0, 5});
    ASSERT_EQ(cone.size(), 3u);  // base, bands and body: one item per material
    ASSERT_EQ(plain.size(), 3u);
    const models::Model& model = *cone[0]->source;
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(cone[i]->source, plain[i]->source);  // read once, shared by both
        EXPECT_FALSE(cone[i]->worldUv);
        int slot = model.parts[size_t(cone[i]->part)].material;
        if (slot == 0) {
            EXPECT_EQ(cone[i]->color, (Color{1, 0.5f, 0, 1}));  // the scene's Orange
            EXPECT_EQ(plain[i]->color, model.materials[0].look.color);
        } else {
            EXPECT_EQ(cone[i]->color, model.materials[size_t(slot)].look.color);
        }
        if (model.materials[size_t(slot)].look.name == "Band") {
            EXPECT_GT(cone[i]->emission.x, 0.1f);  // reflective
        }
    }
    t.engine.materials().find("Orange")->color = {0, 0, 1, 1};
    gatherScene(t.engine, v);
    int blue = 0;
    for (const DrawItem* d : itemsNear(v, {0, 0, 5})) blue += d->color == Color{0, 0, 1, 1};
    EXPECT_EQ(blue, 1);
}

TEST(SceneView, ANodeIsDrawnWhereItsObjectStands) {
    tbtest::GameTest t;
    t.loadText("models", kModels);
    t.frames(1);
    SceneView v;
    gatherScene(t.engine, v);
    // Drawn alone, the left front wheel stands at its object, without its place in the model.
    auto wheel = itemsNear(v, {5, 1, 0});
    ASSERT_GE(wheel.size(), 2u);  // tyre and rim
    for (const DrawItem* d : wheel) {
        EXPECT_FALSE(d->castShadows);
        EXPECT_NEAR(d->model.transformDirection(Vec3::right()).x, 1, 1e-4f);
    }
    // Drawn with the whole truck it is at its hub, turned round to face out to the left.
    auto hub = itemsNear(v, {-1.1f, 0.6f, 22.4f});
    ASSERT_EQ(hub.size(), wheel.size());
    for (size_t i = 0; i < hub.size(); ++i) {
        EXPECT_NEAR(hub[i]->model.transformDirection(Vec3::right()).x, -1, 1e-4f);
        EXPECT_EQ(hub[i]->part, wheel[i]->part);
    }
    // Every part of the truck is there once, each culled by a sphere round the part itself.
    size_t truckItems = 0;
    for (const DrawItem& d : v.items)
        if (d.source && d.source->name == "truck_cab") ++truckItems;
    size_t truckParts = 0;
    for (const auto& n : hub[0]->source->nodes) truckParts += n.parts.size();
    EXPECT_EQ(truckItems - wheel.size(), truckParts);
    const DrawItem* cab = itemsNear(v, {0, 2.35f, 22.75f}).at(0);
    EXPECT_LT(cab->boundingRadius, 2.5f);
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

namespace tb::render {
namespace {

TEST(CameraBlend, EasesFromTheOldCameraToTheNewOneAndThenFollowsIt) {
    CameraBlend blend;
    int a = 0, b = 0;  // two cameras, told apart by address
    CameraView from, to;
    from.position = {0, 10, 0};
    to.position = {20, 2, 0};
    to.fieldOfView = 40;
    CameraView v = from;
    blend.apply(&a, v, 1 / 60.0f);
    EXPECT_FALSE(blend.blending());  // the first camera is taken as it is
    std::vector<float> xs;
    for (int frame = 0; frame < 60; ++frame) {
        v = to;
        blend.apply(&b, v, 1 / 60.0f);
        xs.push_back(v.position.x);
    }
    // From where the old camera stood, never a cut: each frame a small step, always forwards.
    EXPECT_LT(xs.front(), 2.0f);
    for (size_t i = 1; i < xs.size(); ++i) {
        EXPECT_GE(xs[i], xs[i - 1]);
        EXPECT_LT(xs[i] - xs[i - 1], 1.5f);
    }
    EXPECT_NEAR(xs.back(), 20, 1e-3f);
    EXPECT_FALSE(blend.blending());
    // Once there, the view is the new camera's own, moving as it moves.
    to.position.x = 25;
    v = to;
    blend.apply(&b, v, 1 / 60.0f);
    EXPECT_NEAR(v.position.x, 25, 1e-4f);
    EXPECT_NEAR(v.fieldOfView, 40, 1e-4f);
}

}  // namespace
}  // namespace tb::render
