/*
 * Checks the generated mesh of every listed shape against one set of rules: its size, unit normals
 * and outward winding. Each ShapeCase carries the expected half extents and says whether the shape
 * encloses a volume, which decides what counts as outwards. The vertices are scanned first for the
 * bounds, then the index list is walked three at a time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/mesh_data.h"

namespace tb::render {
namespace {

struct ShapeCase {
    MeshShape shape;
    Vec3 halfExtents;
    bool closed;
};

class MeshShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(MeshShapes, FitTheirSizeAndFaceOutwards) {
    const ShapeCase& c = GetParam();
    MeshData m = makeMesh(c.shape);
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    // Start inverted, so the first vertex replaces both bounds.
    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (const Vertex& v : m.vertices) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
        EXPECT_NEAR(v.normal.length(), 1, 1e-4f);
    }
    EXPECT_NEAR(hi.x, c.halfExtents.x, 1e-3f);
    EXPECT_NEAR(hi.y, c.halfExtents.y, 1e-3f);
    EXPECT_NEAR(hi.z, c.halfExtents.z, 1e-3f);
    EXPECT_NEAR(lo.x, -c.halfExtents.x, 1e-3f);
    EXPECT_NEAR(lo.y, -c.halfExtents.y, 1e-3f);
    EXPECT_NEAR(lo.z, -c.halfExtents.z, 1e-3f);
    // Back-face culling keeps the faces whose winding points out of the shape.
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        Vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
             d = m.vertices[m.indices[i + 2]].position;
        Vec3 n = cross(b - a, d - a);
        // A zero-area triangle has no facing, so the direction checks below would mean nothing for
        // it.
        ASSERT_GT(n.length(), 0) << "degenerate triangle " << i / 3;
        Vec3 centroid = (a + b + d) / 3;
        // The closed shapes are convex and centred on the origin, so a triangle's centroid itself
        // points outwards. The plane's centroids lie in the plane, at right angles to its normal,
        // so up is used instead.
        Vec3 outward = c.closed ? centroid : Vec3::up();
        EXPECT_GT(dot(n, outward), 0) << "triangle " << i / 3 << " faces inwards";
        EXPECT_GT(dot(n, m.vertices[m.indices[i]].normal), 0)
            << "triangle " << i / 3 << " disagrees with its normal";
    }
}

INSTANTIATE_TEST_SUITE_P(All, MeshShapes,
                         ::testing::Values(ShapeCase{MeshShape::Box, {0.5f, 0.5f, 0.5f}, true},
                                           ShapeCase{MeshShape::Sphere, {0.5f, 0.5f, 0.5f}, true},
                                           ShapeCase{MeshShape::Cylinder, {0.5f, 0.5f, 0.5f}, true},
                                           ShapeCase{MeshShape::Plane, {0.5f, 0, 0.5f}, false}));

}  // namespace
}  // namespace tb::render
