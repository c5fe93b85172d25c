// The glTF reader on files made by hand: what it reads, in the game's frame, and every broken
// file it must refuse with the file's name instead of crashing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/models/glb_reader.h"
#include "platform/models/gltf_fixture.h"

namespace tb::models {
namespace {

// Reads straight from memory. The path is only the name that errors carry, so no such file has to
// exist.
std::shared_ptr<Model> read(const tbtest::GltfFixture& f, const ModelLimits& limits = {}) {
    auto bytes = f.bytes();
    return readGlb(bytes.data(), bytes.size(), "models/test.glb", limits);
}

// Compares each component with a small tolerance, because the fixture's quaternion is rounded to
// eight decimals and its rotated vectors don't come out exact.
void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST(GlbReader, ReadsNodesMaterialsAndTrianglesIntoTheGamesFrame) {
    tbtest::GltfFixture f;
    auto m = read(f);
    ASSERT_EQ(m->nodes.size(), 2u);
    EXPECT_EQ(m->roots, std::vector<int>{0});
    int wheel = m->findNode("Wheel");
    ASSERT_EQ(wheel, 1);
    EXPECT_EQ(m->nodes[1].parent, 0);
    EXPECT_EQ(m->nodes[0].children, std::vector<int>{1});
    EXPECT_EQ(m->findNode("Door"), -1);
    // glTF's +x is the model's left: the wheel 1 m to glTF's +x is 1 m to the game's left, and
    // its quarter turn about y (towards glTF's +x) turns the game's forward towards -x.
    expectNear(m->nodes[1].translation, {-1, 0.5f, 2});
    expectNear(m->nodes[1].rotation * Vec3::forward(), {-1, 0, 0});
    EXPECT_EQ(m->nodes[1].parts, m->nodes[0].parts);  // one mesh, two nodes: shared parts

    ASSERT_EQ(m->parts.size(), 1u);
    const Part& p = m->parts[0];
    ASSERT_EQ(p.mesh.vertices.size(), 3u);
    ASSERT_EQ(p.mesh.indices.size(), 3u);
    // The second corner is (1, 0, 0) in the fixture; the change of frame negates x and leaves y
    // and z alone.
    expectNear(p.mesh.vertices[1].position, {-1, 0, 0});
    // Still facing its normal after the mirror: the triangle was turned round.
    const auto& v = p.mesh.vertices;
    const auto& i = p.mesh.indices;
    // With the corners mirrored but still in the order 0, 1, 2, the edges (-1, 0, 0) and (0, 1, 0)
    // give a face of (0, 0, -1), against the normal (0, 0, 1). The dot product is positive only if
    // the winding was reversed along with the mirror.
    Vec3 face = cross(v[i[1]].position - v[i[0]].position, v[i[2]].position - v[i[0]].position);
    EXPECT_GT(dot(face, v[0].normal), 0);
    // The third corner's texture coordinates are (0, 1) in the file, so v has to pass through
    // without being flipped.
    EXPECT_FLOAT_EQ(v[2].uv.y, 1);
    // A loose lower bound: the triangle's longest side is about 1.414, so no sphere round it can
    // have a radius below about 0.707.
    EXPECT_GT(p.radius, 0.5f);

    ASSERT_EQ(m->materials.size(), 1u);
    const ModelMaterial& mat = m->materials[0];
    EXPECT_EQ(mat.look.name, "Paint");
    EXPECT_EQ(mat.look.color, (Color{0.5f, 0.25f, 1.0f, 1.0f}));
    // Smoothness is the opposite of glTF's roughness: 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(mat.look.smoothness, 0.75f);
    EXPECT_FLOAT_EQ(mat.look.emission.b, 0.3f);
    // Found by following indices: the material names texture 0, that names image 0, and the
    // image's uri is cut down to the bare name.
    EXPECT_EQ(mat.look.texture, "asphalt");
    EXPECT_TRUE(mat.doubleSided);
    EXPECT_EQ(p.material, 0);
}

TEST(GlbReader, AMatrixNodeIsReadAsItsPlacement) {
    tbtest::GltfFixture f;
    // A half turn about z with a doubled scale, moved to (3, 4, 5): columns are the axes.
    f.doc["nodes"][1].erase("translation");
    // glTF lets a node have either a matrix or separate translation, rotation and scale, so the
    // fixture's own values must go before the matrix is set.
    f.doc["nodes"][1].erase("rotation");
    f.doc["nodes"][1]["matrix"] = {-2, 0, 0, 0, 0, -2, 0, 0, 0, 0, 2, 0, 3, 4, 5, 1};
    auto m = read(f);
    const Node& n = m->nodes[1];
    expectNear(n.translation, {-3, 4, 5});
    // Two axes are negative, but together they make a half turn and not a mirror, so the scale
    // must come out as a positive 2 with the signs left to the rotation.
    expectNear(n.scale, {2, 2, 2});
    expectNear(n.rotation * Vec3::right(), {-1, 0, 0});
    expectNear(n.rotation * Vec3::up(), {0, -1, 0});
}

// One way to damage the fixture. The name also becomes part of the test's name, so it must be
// unique and hold only letters, digits and underscores; says is a fragment that the error message
// must contain.
struct Broken {
    const char* name;
    std::function<void(tbtest::GltfFixture&)> spoil;
    const char* says;
};

class BrokenFiles : public testing::TestWithParam<Broken> {};

TEST_P(BrokenFiles, AreRefusedWithTheFileNamed) {
    tbtest::GltfFixture f;
    GetParam().spoil(f);
    auto bytes = f.bytes();
    // These three damage the finished bytes, since bytes() would write a correct header and
    // lengths whatever spoil did. They are picked by name: rename a case without changing it here
    // and the file is no longer damaged.
    if (std::string(GetParam().name) == "truncated") bytes.resize(bytes.size() / 2);
    if (std::string(GetParam().name) == "wrong_magic") bytes[0] = 'x';
    if (std::string(GetParam().name) == "empty") bytes.clear();
    try {
        readGlb(bytes.data(), bytes.size(), "models/bad.glb");
        FAIL() << "read a broken file";
    } catch (const ModelError& e) {
        std::string what = e.what();
        // rfind() from position 0 can match only at the very start, so the message must begin with
        // the file's name. An exception of another type isn't caught here and fails the test.
        EXPECT_EQ(what.rfind("models/bad.glb: ", 0), 0u) << what;
        EXPECT_NE(what.find(GetParam().says), std::string::npos) << what;
    }
}

// For the cases that are damaged after the file has been put together.
void none(tbtest::GltfFixture&) {}

// The numbers follow the fixture's layout. Indices start at byte 96, so 98 is the second one, and
// 7 is past the three vertices. Byte 4 is the first position's y. Nine positions of 12 bytes need
// 108, more than the view's 36.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenFiles,
    testing::Values(
        Broken{"empty", none, "wrong magic"}, Broken{"wrong_magic", none, "wrong magic"},
        Broken{"truncated", none, "unreadable glTF"},
        Broken{"huge_declared_buffer", [](auto& f) { f.doc["buffers"][0]["byteLength"] = 1u << 30; },
               "unreadable glTF"},
        Broken{"buffer_in_another_file", [](auto& f) { f.doc["buffers"][0]["uri"] = "/etc/passwd"; },
               "unreadable glTF"},
        Broken{"view_outside_its_buffer", [](auto& f) { f.doc["bufferViews"][0]["byteOffset"] = 1000; },
               "buffer view outside its buffer"},
        Broken{"accessor_past_its_view", [](auto& f) { f.doc["accessors"][0]["count"] = 9; },
               "accessor outside its buffer view"},
        Broken{"huge_count", [](auto& f) { f.doc["accessors"][0]["count"] = 4000000000u; },
               "more than the bound"},
        Broken{"index_past_the_vertices", [](tbtest::GltfFixture& f) { f.put<uint16_t>(98, 7); },
               "past the vertices"},
        Broken{"position_not_a_number", [](tbtest::GltfFixture& f) { f.put<float>(4, std::nanf("")); },
               "not a finite number"},
        Broken{"indices_of_floats", [](auto& f) { f.doc["accessors"][3]["componentType"] = 5126; },
               "unexpected component type"},
        Broken{"points_not_triangles", [](auto& f) { f.doc["meshes"][0]["primitives"][0]["mode"] = 0; },
               "only triangles"},
        Broken{"missing_material", [](auto& f) { f.doc["meshes"][0]["primitives"][0]["material"] = 4; },
               "no material 4"},
        Broken{"missing_mesh", [](auto& f) { f.doc["nodes"][1]["mesh"] = 3; }, "no mesh 3"},
        Broken{"own_child", [](auto& f) { f.doc["nodes"][1]["children"] = {1}; }, "has two parents"},
        Broken{"cycle",
               [](auto& f) {
                   // Body and Wheel become each other's child, so each has exactly one parent and
                   // the two-parents check can't catch it. The scene's list is emptied so that
                   // Body isn't a root as well, which leaves only the cycle to refuse.
                   f.doc["nodes"][1]["children"] = {0};
                   f.doc["scenes"][0]["nodes"] = nlohmann::json::array();
               },
               "cycle"},
        Broken{"embedded_image",
               [](auto& f) {
                   f.doc["images"][0] = {{"bufferView", 0}, {"mimeType", "image/png"}};
               },
               "images inside the file are not read"},
        Broken{"image_outside_the_textures",
               [](auto& f) { f.doc["images"][0]["uri"] = "../../../etc/shadow.png"; },
               "is not a PNG under textures/"}),
    [](const testing::TestParamInfo<Broken>& info) { return std::string(info.param.name); });

TEST(GlbReader, FilesBeyondTheBoundsAreRefused) {
    tbtest::GltfFixture f;
    ModelLimits small;
    // The fixture's binary part alone is 104 bytes, so the file is sure to be over this bound.
    small.maxFileBytes = 100;
    EXPECT_THROW(read(f, small), ModelError);
    ModelLimits fewTriangles;
    // Zero allows no triangle at all, so the fixture's single one is already too many.
    fewTriangles.maxTriangles = 0;
    try {
        read(f, fewTriangles);
        FAIL();
    } catch (const ModelError& e) {
        EXPECT_NE(std::string(e.what()).find("bound"), std::string::npos) << e.what();
    }
}

// An empty result means refused. The uri must be exactly "../textures/", one plain file name and
// ".png": a subfolder, a second "..", an empty name or another ending each fail.
TEST(GlbReader, TextureUrisNameAPngUnderTextures) {
    struct Case {
        const char* uri;
        const char* name;
    };
    for (Case c :
         {Case{"../textures/asphalt.png", "asphalt"}, Case{"../textures/tyre_2-b.png", "tyre_2-b"},
          Case{"../textures/sub/asphalt.png", ""}, Case{"../textures/../x.png", ""}, Case{"asphalt.png", ""},
          Case{"../textures/.png", ""}, Case{"../textures/a.jpg", ""}, Case{"/abs/../textures/a.png", ""}})
        EXPECT_EQ(textureNameFromUri(c.uri), c.name) << c.uri;
}

}  // namespace
}  // namespace tb::models
