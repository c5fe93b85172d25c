// The generator's files through the game's own readers: a model written and read back is the
// model that was built, every model and texture it makes is one the game accepts, and the
// textures repeat without a seam.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/models/glb_reader.h"
#include "platform/models/png.h"
#include "tools/assetgen/catalogue.h"
#include "tools/assetgen/glb_writer.h"

namespace tb::assetgen {
namespace {

void expectNear(Vec3 a, Vec3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(GlbWriter, WhatIsWrittenReadsBackAsBuilt) {
    ModelBuilder b;
    int paint = b.material({.name = "Paint", .color = {0.8f, 0.1f, 0.1f, 1}, .roughness = 0.3f});
    int lamp = b.material({.name = "Lamp",
                           .roughness = 0.9f,
                           .metallic = 0.5f,
                           .emission = {1, 0.5f, 0},
                           .texture = "asphalt",
                           .doubleSided = true});
    Quat turn = Quat::euler(0, 30, 0);
    int body = b.node("Body", -1, {{1, 2, 3}, turn, Vec3::one()});
    int wheel = b.node("Wheel", body, {{-1, 0, 0.5f}, {}, {1, 2, 1}});
    b.node("Slot", body, {{0, 1, 0}, {}, Vec3::one()});
    b.mesh(body, paint).box({0, 0.5f, 0}, {2, 1, 4}, {.bevel = 0.1f});
    b.mesh(wheel, lamp).cylinder(0.4f, 0.3f, {.sides = 12});
    std::vector<uint8_t> bytes = writeGlb(b);
    EXPECT_EQ(writeGlb(b), bytes);

    auto m = models::readGlb(bytes.data(), bytes.size(), "models/test.glb");
    ASSERT_EQ(m->nodes.size(), 3u);
    EXPECT_EQ(m->roots, std::vector<int>{0});
    const models::Node& n0 = m->nodes[0];
    EXPECT_EQ(n0.name, "Body");
    expectNear(n0.translation, {1, 2, 3});
    expectNear(n0.rotation * Vec3::forward(), turn * Vec3::forward());
    EXPECT_EQ(m->nodes[1].parent, 0);
    expectNear(m->nodes[1].scale, {1, 2, 1});
    EXPECT_TRUE(m->nodes[2].parts.empty());  // a slot: a place, nothing to draw

    ASSERT_EQ(n0.parts.size(), 1u);
    const models::Part& part = m->parts[size_t(n0.parts[0])];
    EXPECT_EQ(part.material, paint);
    // The same corners, still facing out: the mirror into glTF's frame and back cancel.
    const MeshData& built = b.nodes()[0].meshes.at(paint).mesh;
    EXPECT_EQ(part.mesh.triangleCount(), built.triangleCount());
    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (const auto& v : part.mesh.vertices) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
    }
    expectNear(lo, {-1, 0, -2});
    expectNear(hi, {1, 1, 2});
    for (size_t i = 0; i < part.mesh.indices.size(); i += 3) {
        const auto& v = part.mesh.vertices;
        const auto& ix = part.mesh.indices;
        Vec3 face =
            cross(v[ix[i + 1]].position - v[ix[i]].position, v[ix[i + 2]].position - v[ix[i]].position);
        EXPECT_GT(dot(face, v[ix[i]].normal + v[ix[i + 1]].normal + v[ix[i + 2]].normal), 0)
            << "triangle " << i / 3;
    }
    // Corners shared by triangles are stored once.
    const models::Part& round = m->parts[size_t(m->nodes[1].parts.at(0))];
    EXPECT_LT(round.mesh.vertices.size(), b.nodes()[1].meshes.at(lamp).mesh.vertices.size());

    ASSERT_EQ(m->materials.size(), 2u);
    EXPECT_EQ(m->materials[0].look.name, "Paint");
    EXPECT_FLOAT_EQ(m->materials[0].look.smoothness, 0.7f);
    EXPECT_FALSE(m->materials[0].doubleSided);
    const models::ModelMaterial& l = m->materials[1];
    EXPECT_EQ(l.look.texture, "asphalt");
    EXPECT_TRUE(l.doubleSided);
    EXPECT_FLOAT_EQ(l.look.emission.g, 0.5f);
    EXPECT_FLOAT_EQ(l.look.metallic, 0.5f);
}

TEST(Catalogue, EveryModelIsOneTheGameReads) {
    std::set<std::string> textures;
    for (const Asset& a : catalogue())
        if (a.path.rfind("textures/", 0) == 0) textures.insert(a.path.substr(9, a.path.size() - 13));
    int models = 0;
    for (const Asset& a : catalogue()) {
        if (a.path.rfind("models/", 0) != 0) continue;
        ++models;
        SCOPED_TRACE(a.path);
        std::vector<uint8_t> bytes = a.make();
        auto m = models::readGlb(bytes.data(), bytes.size(), a.path);
        EXPECT_GT(m->triangleCount(), 0u);
        // Scenes and prefabs find nodes by name: no two alike.
        std::set<std::string> names;
        for (const auto& n : m->nodes) {
            EXPECT_TRUE(names.insert(n.name).second) << "two nodes named " << n.name;
        }
        for (const auto& mat : m->materials) {
            if (!mat.look.texture.empty()) {
                EXPECT_TRUE(textures.count(mat.look.texture)) << mat.look.texture;
            }
        }
    }
    EXPECT_GE(models, 4);
}

// Across an edge of a texture the pixels change hardly more than between the most different
// neighbours inside it (a seam between panels there is a seam between panels here too).
TEST(Catalogue, TexturesRepeatWithoutASeam) {
    for (const Asset& a : catalogue()) {
        if (a.path.rfind("textures/", 0) != 0 || a.path == "textures/plate.png") continue;
        SCOPED_TRACE(a.path);
        std::vector<uint8_t> bytes = a.make();
        models::Image img;
        std::string error;
        ASSERT_TRUE(models::decodePng(bytes.data(), bytes.size(), img, error)) << error;
        auto lum = [&](int x, int y) {
            return double(img.pixel(x, y)[0]) + img.pixel(x, y)[1] + img.pixel(x, y)[2];
        };
        auto step = [&](bool across, int at) {  // mean change between line `at` and the next, wrapping
            double sum = 0;
            int n = across ? img.height : img.width;
            for (int i = 0; i < n; ++i)
                sum += across ? std::fabs(lum(at, i) - lum((at + 1) % img.width, i))
                              : std::fabs(lum(i, at) - lum(i, (at + 1) % img.height));
            return sum / n;
        };
        // The tyre wraps round its turn only; across it the sidewall meets the rim.
        for (bool across : {true, false}) {
            if (!across && a.path == "textures/tyre.png") continue;
            int lines = across ? img.width : img.height;
            double inside = 0;
            for (int i = 0; i + 1 < lines; ++i) inside = std::max(inside, step(across, i));
            EXPECT_LE(step(across, lines - 1), inside * 1.25)
                << (across ? "left and right" : "top and bottom");
        }
    }
}

}  // namespace
}  // namespace tb::assetgen
