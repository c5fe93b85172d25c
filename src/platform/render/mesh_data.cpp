/*
 * Generates the renderer's built-in meshes as vertex and index lists, on the CPU and without
 * shared state. The solid shapes and the plane pass their triangles through addQuad or
 * addTriangle, which pick the winding from an outward direction, so the generators need not care
 * about corner order. The sky dome and the screen quad write their indices directly: the dome's
 * index layout is a contract with Renderer::drawSky, and both are drawn with culling off.
 */
#include "platform/render/mesh_data.h"

#include <algorithm>
#include <cmath>

namespace tb::render {

namespace {

// Adds a quad a-b-c-d (in order round its edge) facing `normal`, choosing the winding that
// makes the faces point along it.
void addQuad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal) {
    // Four new vertices for each quad, never shared, so that neighbouring faces keep their own
    // flat normals.
    auto base = uint32_t(m.vertices.size());
    for (Vec3 p : {a, b, c, d}) m.vertices.push_back({p, normal});
    bool outward = dot(cross(b - a, c - a), normal) > 0;
    if (outward)
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    else
        m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

// Joins vertices already in the mesh, swapping the last two when the face would point against the
// hint. The hint needs only a rough direction, not unit length.
void addTriangle(MeshData& m, uint32_t a, uint32_t b, uint32_t c, Vec3 outwardHint) {
    Vec3 pa = m.vertices[a].position, pb = m.vertices[b].position, pc = m.vertices[c].position;
    if (dot(cross(pb - pa, pc - pa), outwardHint) >= 0)
        m.indices.insert(m.indices.end(), {a, b, c});
    else
        m.indices.insert(m.indices.end(), {a, c, b});
}

}  // namespace

MeshData makeBox() {
    MeshData m;
    const float h = 0.5f;
    // Each face: its normal and two axes spanning it.
    struct Face {
        Vec3 n, u, v;
    };
    // Opposite faces share the same u and v, so one of each pair would wind inwards if addQuad did
    // not turn it round.
    const Face faces[] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const Face& f : faces) {
        Vec3 c = f.n * h, u = f.u * h, v = f.v * h;
        addQuad(m, c - u - v, c + u - v, c + u + v, c - u + v, f.n);
    }
    return m;
}

// Each ring repeats its first vertex at the end, so the next column is always a + 1 without
// wrapping. The defaults give 25 * 17 = 425 vertices. It takes at least 3 slices and 2 stacks to
// enclose a volume.
MeshData makeSphere(int slices, int stacks) {
    MeshData m;
    const float r = 0.5f;
    for (int i = 0; i <= stacks; ++i) {
        float phi = kPi * float(i) / float(stacks);  // 0 at the top
        for (int j = 0; j <= slices; ++j) {
            float theta = 2 * kPi * float(j) / float(slices);
            Vec3 n{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
            m.vertices.push_back({n * r, n});
        }
    }
    for (int i = 0; i < stacks; ++i)
        for (int j = 0; j < slices; ++j) {
            auto a = uint32_t(i * (slices + 1) + j), b = a + 1;
            auto c = uint32_t((i + 1) * (slices + 1) + j), d = c + 1;
            // The sphere is centred on the origin, so a point on the quad's diagonal also serves
            // as its outward direction.
            Vec3 mid = (m.vertices[a].position + m.vertices[d].position) * 0.5f;
            // At the poles a whole ring falls on one point, so one triangle of each quad there
            // would have no area and is left out.
            if (i != 0) addTriangle(m, a, c, b, mid);
            if (i != stacks - 1) addTriangle(m, b, c, d, mid);
        }
    return m;
}

MeshData makeCylinder(int slices) {
    MeshData m;
    const float r = 0.5f, h = 0.5f;
    for (int j = 0; j <= slices; ++j) {
        float theta = 2 * kPi * float(j) / float(slices);
        Vec3 n{std::cos(theta), 0, std::sin(theta)};
        m.vertices.push_back({{n.x * r, -h, n.z * r}, n});
        m.vertices.push_back({{n.x * r, h, n.z * r}, n});
    }
    for (int j = 0; j < slices; ++j) {
        // Each column holds a bottom vertex, then a top one: a and b are this column's, c and d
        // the next one's.
        auto a = uint32_t(2 * j), b = a + 1, c = a + 2, d = a + 3;
        Vec3 out = m.vertices[a].normal + m.vertices[c].normal;
        addTriangle(m, a, b, c, out);
        addTriangle(m, c, b, d, out);
    }
    // The caps get their own rim vertices, because the side's normals point outwards and would
    // round off the edge's shading.
    for (float y : {-h, h}) {
        Vec3 n{0, y > 0 ? 1.0f : -1.0f, 0};
        auto centre = uint32_t(m.vertices.size());
        m.vertices.push_back({{0, y, 0}, n});
        for (int j = 0; j <= slices; ++j) {
            float theta = 2 * kPi * float(j) / float(slices);
            m.vertices.push_back({{std::cos(theta) * r, y, std::sin(theta) * r}, n});
        }
        for (int j = 0; j < slices; ++j)
            addTriangle(m, centre, centre + 1 + uint32_t(j), centre + 2 + uint32_t(j), n);
    }
    return m;
}

MeshData makePlane() {
    MeshData m;
    const float h = 0.5f;
    addQuad(m, {-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}, Vec3::up());
    return m;
}

std::span<const float> skyDomeRings() {
    // Close together where the sky's gradient bends (at and above the horizon, and where the
    // ground colour starts); in steps below that, where only the sun's glare changes.
    static constexpr float kRings[] = {-90, -70, -55, -45, -38, -32, -26, -21, -17, -13.5f, -11.5f, -9.6f, -6,
                                       -3,  -1.5f, 0, 1,  2.5f, 4.5f, 7,   10,  14,  19,    25,     33,    42,
                                       53,  65,  77, 90};
    // The array is static, so the span outlives the call. The elevations must stay ascending, as
    // drawSky stops at the first ring above its lowest elevation.
    return kRings;
}

MeshData makeSkyDome(int slices) {
    std::span<const float> rings = skyDomeRings();
    MeshData m;
    for (float degrees : rings) {
        float elevation = degrees * kDeg2Rad;
        for (int j = 0; j <= slices; ++j) {
            float theta = 2 * kPi * float(j) / float(slices);
            Vec3 d{std::cos(elevation) * std::cos(theta), std::sin(elevation), std::cos(elevation) * std::sin(theta)};
            m.vertices.push_back({d, -d});
        }
    }
    for (size_t i = 0; i + 1 < rings.size(); ++i)
        for (int j = 0; j < slices; ++j) {
            auto a = uint32_t(i * size_t(slices + 1) + size_t(j)), b = a + 1;
            auto c = uint32_t((i + 1) * size_t(slices + 1) + size_t(j)), d = c + 1;
            // The flat triangles at both poles are kept so that each band has exactly slices * 6
            // indices. drawSky relies on it: starting at the -9.6 degree ring, number 11, it skips
            // 11 * 32 * 6 = 2112 indices.
            m.indices.insert(m.indices.end(), {a, b, c, b, d, c});
        }
    return m;
}

MeshData makeScreenQuad() {
    MeshData m;
    for (Vec3 p : {Vec3{-1, -1, 0}, Vec3{1, -1, 0}, Vec3{1, 1, 0}, Vec3{-1, 1, 0}})
        m.vertices.push_back({p, {0, 0, 1}});
    // Counter-clockwise on screen, unlike the solid shapes' front faces, so it has to be drawn
    // with culling off.
    m.indices = {0, 1, 2, 0, 2, 3};
    return m;
}

MeshData makeMesh(MeshShape shape) {
    switch (shape) {
        case MeshShape::Box:
            return makeBox();
        case MeshShape::Cylinder:
            return makeCylinder();
        case MeshShape::Sphere:
            return makeSphere();
        case MeshShape::Plane:
            return makePlane();
    }
    // Reached only by a value outside the four named shapes.
    return makeBox();
}

}  // namespace tb::render
