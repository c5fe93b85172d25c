// The generator's shapes are closed and face out: their signed volume is the solid's volume
// (a face turned inwards subtracts instead of adding), and every triangle winds the way its
// corners' normals point.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "tools/assetgen/mesh_builder.h"

namespace tb::assetgen {
namespace {

double signedVolume(const MeshData& m) {
    double v = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
             c = m.vertices[m.indices[i + 2]].position;
        v += dot(a, cross(b, c)) / 6.0;
    }
    return v;
}

int trianglesAgainstTheirNormals(const MeshData& m) {
    int bad = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]],
                     &c = m.vertices[m.indices[i + 2]];
        Vec3 face = cross(b.position - a.position, c.position - a.position);
        bad += dot(face, a.normal + b.normal + c.normal) <= 0;
    }
    return bad;
}

struct Shape {
    const char* name;
    std::function<void(MeshBuilder&)> make;
    double volume;
    double tolerance;  // a share of the volume: round shapes are polygons
};

class Shapes : public testing::TestWithParam<Shape> {};

TEST_P(Shapes, AreClosedAndFaceOut) {
    MeshBuilder b;
    GetParam().make(b);
    ASSERT_FALSE(b.mesh.indices.empty());
    EXPECT_NEAR(signedVolume(b.mesh), GetParam().volume, GetParam().volume * GetParam().tolerance);
    EXPECT_EQ(trianglesAgainstTheirNormals(b.mesh), 0);
    for (const Vertex& v : b.mesh.vertices) EXPECT_NEAR(v.normal.length(), 1, 1e-4f);
}

// A box with its edges cut by b: each edge loses a prism b^2/2 across along its length less the
// two corners, and each corner keeps only the tetrahedron b^3/6 of its b-cube.
double bevelledBox(double x, double y, double z, double b) {
    return x * y * z - 2 * b * b * (x + y + z) + 16.0 / 3.0 * b * b * b;
}

// The L of the extrusion case: a 2 x 2 square without its 1 x 1 top-right quarter.
const std::vector<Vec2> kLShape = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};

INSTANTIATE_TEST_SUITE_P(
    Cases, Shapes,
    testing::Values(
        Shape{"box",
              [](MeshBuilder& b) {
                  b.box({1, 2, 3}, {2, 1, 0.5f});
              },
              1.0, 1e-4},
        Shape{"bevelled_box",
              [](MeshBuilder& b) {
                  b.box({}, {2, 1, 0.5f}, {.bevel = 0.1f});
              },
              bevelledBox(2, 1, 0.5, 0.1), 1e-3},
        Shape{"turned_and_mirrored_box",
              [](MeshBuilder& b) {
                  b.box({}, {2, 1, 0.5f}, {.place = {{3, 0, 0}, Quat::euler(20, 40, 60), {-1, 1, 1}}});
              },
              1.0, 1e-3},
        Shape{"cylinder", [](MeshBuilder& b) { b.cylinder(0.5f, 2, {.sides = 64}); }, kPi * 0.25 * 2, 2e-2},
        Shape{"cone_by_lathe",
              [](MeshBuilder& b) {
                  b.lathe({{0, 0}, {1, 0}, {0, 3}}, {.sides = 64});
              },
              kPi, 2e-2},
        Shape{"extruded_l", [](MeshBuilder& b) { b.extrude(kLShape, -0.5f, 1.5f); }, 3 * 2.0, 1e-4},
        Shape{"extruded_l_wound_the_other_way",
              [](MeshBuilder& b) {
                  b.extrude({kLShape.rbegin(), kLShape.rend()}, -0.5f, 1.5f);
              },
              3 * 2.0, 1e-4}),
    [](const testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

TEST(MeshBuilder, TriangulatesAConcaveOutlineIntoItsArea) {
    std::vector<uint32_t> tris = triangulate(kLShape);
    ASSERT_EQ(tris.size(), 3u * 4);
    double area = 0;
    for (size_t i = 0; i < tris.size(); i += 3) {
        Vec2 a = kLShape[tris[i]], b = kLShape[tris[i + 1]], c = kLShape[tris[i + 2]];
        double twice = double(b.x - a.x) * (c.y - a.y) - double(b.y - a.y) * (c.x - a.x);
        EXPECT_GT(twice, 0);  // counter-clockwise, none folded over
        area += twice / 2;
    }
    EXPECT_NEAR(area, 3, 1e-6);
}

// Texture coordinates are in metres over the texture's own span, so a texture keeps its scale
// on a long piece and on a short one.
TEST(MeshBuilder, TexturesKeepTheirScaleWhateverTheSize) {
    for (float length : {1.0f, 8.0f}) {
        MeshBuilder b;
        b.box({}, {length, 1, 1}, {.texMetres = 2});
        Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        for (const Vertex& v : b.mesh.vertices)
            if (std::fabs(v.normal.y - 1) < 1e-4f) {
                lo = {std::min(lo.x, v.uv.x), std::min(lo.y, v.uv.y)};
                hi = {std::max(hi.x, v.uv.x), std::max(hi.y, v.uv.y)};
            }
        // The top face, length x 1 m, in repeats of 2 m.
        float a = hi.x - lo.x, c = hi.y - lo.y;
        EXPECT_NEAR(std::max(a, c), std::max(length, 1.0f) / 2, 1e-4f);
        EXPECT_NEAR(std::min(a, c), std::min(length, 1.0f) / 2, 1e-4f);
    }
}

}  // namespace
}  // namespace tb::assetgen
