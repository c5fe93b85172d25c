// A MeshRenderer's model, node and material slots are checked when the scene loads, against
// the real models of content/models: what is not there fails the load with the file, the
// object and the component named.
#include <gtest/gtest.h>

#include "platform/builtin/render_components.h"
#include "platform/models/model.h"
#include "support/game_test.h"

namespace {

struct Renderer {
    const char* name;
    const char* fields;  // the MeshRenderer's fields in the scene file
    const char* error;   // what the load says after "/Thing: MeshRenderer: ", or "" when it loads
};

class MeshRendererFields : public testing::TestWithParam<Renderer> {};

TEST_P(MeshRendererFields, AreCheckedWhenTheSceneLoads) {
    tbtest::GameTest t;
    std::string text = R"({"materials": {"Paint": {"color": [1, 0, 0]}}, "objects": [
        {"name": "Thing", "components": [{"type": "MeshRenderer", )" +
                       std::string(GetParam().fields) + "}]}]}";
    t.defineScene("v", text);
    bool loaded = t.engine.loadSceneNow("v");
    std::string expected = GetParam().error;
    if (expected.empty()) {
        EXPECT_TRUE(loaded) << t.lastError();
        auto* m = t.component<tb::MeshRenderer>("/Thing");
        ASSERT_NE(m, nullptr);
        const auto& drawn = m->drawn();
        EXPECT_EQ(drawn.model != nullptr, !m->model.empty());
    } else {
        EXPECT_FALSE(loaded);
        EXPECT_NE(t.lastError().find("v (test scene): /Thing: MeshRenderer: " + expected), std::string::npos)
            << t.lastError();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MeshRendererFields,
    testing::Values(
        Renderer{"shape", R"("shape": "Cylinder", "material": "Paint")", ""},
        Renderer{"whole_model", R"("model": "truck_cab")", ""},
        Renderer{"one_node", R"("model": "truck_cab", "node": "WheelFL")", ""},
        Renderer{"slots", R"("model": "traffic_cone", "materials": ["Paint", null, "Paint"])", ""},
        Renderer{"no_model", R"("model": "no_such")", "no model named \"no_such\" (models/no_such.glb)"},
        Renderer{"model_by_path", R"("model": "../models/truck_cab")", "no model named \"../models/truck_cab\""},
        Renderer{"no_node", R"("model": "truck_cab", "node": "Door")", "model \"truck_cab\" has no node \"Door\""},
        Renderer{"too_many_slots", R"("model": "traffic_cone", "materials": ["Paint", "Paint", "Paint", "Paint"])",
                 "materials names 4 slots, model \"traffic_cone\" has 3"},
        Renderer{"material_on_a_model", R"("model": "traffic_cone", "material": "Paint")",
                 "material colours a shape; a model's slots take \"materials\""},
        Renderer{"node_without_model", R"("node": "Cab")", "node \"Cab\" needs a model"},
        Renderer{"slots_without_model", R"("materials": ["Paint"])", "materials fill a model's slots"}),
    [](const testing::TestParamInfo<Renderer>& info) { return std::string(info.param.name); });

TEST(MeshRenderer, AMaterialNamesATextureThatIsThere) {
    tbtest::GameTest t;
    t.defineScene("v", R"({"materials": {"Gravel": {"color": [1, 1, 1], "texture": "gravel"}}, "objects": []})");
    EXPECT_FALSE(t.engine.loadSceneNow("v"));
    EXPECT_NE(t.lastError().find("v (test scene): materials/Gravel: no texture named \"gravel\" (textures/gravel.png)"),
              std::string::npos)
        << t.lastError();
}

// A name the game changes after loading is looked up again; a bad one is said once and draws
// nothing, and a good one after it draws again.
TEST(MeshRenderer, ANameChangedAtRunTimeIsLookedUpAgain) {
    tbtest::GameTest t;
    t.loadText("v", R"({"objects": [{"name": "Thing", "components": [{"type": "MeshRenderer", "model": "traffic_cone"}]}]})");
    auto* m = t.component<tb::MeshRenderer>("/Thing");
    auto cone = m->drawn().model;
    ASSERT_NE(cone, nullptr);
    m->node = "Cone";
    EXPECT_EQ(m->drawn().model, cone);
    EXPECT_EQ(m->drawn().node, 0);
    m->model = "truck_cab";
    EXPECT_THROW(m->drawn(), tb::FieldError);  // truck_cab has no node "Cone"
    EXPECT_EQ(m->drawn().model, nullptr);     // asked again: nothing, without a second complaint
    m->node = "Cab";
    EXPECT_EQ(m->drawn().model->name, "truck_cab");
}

}  // namespace
