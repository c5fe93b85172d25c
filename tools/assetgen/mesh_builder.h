#pragma once
// Building meshes from a few solid shapes, each placed where it belongs in its node's frame
// (metres; x right, y up, z forward). Every shape winds its triangles to face out and carries
// texture coordinates: in metres divided by the `texMetres` a texture repeat covers, so that a
// texture keeps its scale whatever the size of the piece.
//
//   MeshBuilder body;
//   body.box({0, 1.2f, 0}, {2.4f, 1.8f, 2.0f}, {.bevel = 0.08f});
//   body.lathe({{0, 0}, {0.2f, 0}, {0.05f, 0.75f}}, {.sides = 20, .at = {0, 0.03f, 0}});
#include <vector>

#include "platform/core/math.h"
#include "platform/models/mesh.h"

namespace tb::assetgen {

using models::MeshData;
using models::Vertex;

// Where a shape goes: scaled, then turned, then moved.
struct Place {
    Vec3 at{};
    Quat turn{};
    Vec3 size = Vec3::one();

    Vec3 point(Vec3 p) const { return at + turn * Vec3{p.x * size.x, p.y * size.y, p.z * size.z}; }
    Vec3 normal(Vec3 n) const { return (turn * Vec3{n.x / size.x, n.y / size.y, n.z / size.z}).normalized(); }
    bool mirrors() const { return size.x * size.y * size.z < 0; }
};

struct BoxOptions {
    float bevel = 0;      // the edges cut at 45 degrees by this much
    float texMetres = 1;  // metres one texture repeat covers
    Place place{};        // applied after the box is made about its centre
};

struct LatheOptions {
    int sides = 24;
    float texMetres = 1;
    float startDegrees = 0, sweepDegrees = 360;  // less than a full turn for open shapes
    float smoothBelowDegrees = 35;               // profile corners sharper than this keep a hard edge
    int texRepeatsRound = 0;                     // > 0: u runs from 0 to this round the turn, not in metres
    bool texAlongWhole = false;                  // v runs from 0 to 1 along the whole profile, not in metres
    Place place{};
};

struct ExtrudeOptions {
    float texMetres = 1;
    bool caps = true;
    float smoothBelowDegrees = 0;  // outline corners gentler than this are shaded round
    Place place{};
};

class MeshBuilder {
public:
    MeshData mesh;

    // One triangle, wound to face along the normal of its corners.
    void triangle(const Vertex& a, const Vertex& b, const Vertex& c);
    // A flat quad a-b-c-d round its edge, facing `normal`, with its texture laid on from a.
    void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal, float texMetres = 1);

    // A box about `centre`, its edges cut by `bevel`.
    void box(Vec3 centre, Vec3 size, const BoxOptions& options = {});
    // A solid of revolution about the y axis: `profile` holds (radius, height) points from the
    // bottom up; a radius of zero closes the end. Texture u runs round, v along the profile.
    void lathe(const std::vector<Vec2>& profile, const LatheOptions& options = {});
    // A cylinder along y standing on y = 0, with caps: the lathe of a rectangle.
    void cylinder(float radius, float height, const LatheOptions& options = {});
    // A flat picture facing `normal`: `right` and `up` (unit, in the picture's plane) are how
    // a viewer facing it sees the texture's x and y; the whole texture covers `size`.
    void decal(Vec3 centre, Vec3 right, Vec3 up, Vec3 normal, Vec2 size);
    // A 2D outline (z forward, y up; any simple polygon, either winding) pushed out along x from
    // x0 to x1, with flat caps at both ends.
    void extrude(const std::vector<Vec2>& outline, float x0, float x1, const ExtrudeOptions& options = {});

    // Appends another mesh, placed.
    void add(const MeshData& other, const Place& place = {});
    // Every vertex moved through `place` (a part built about its own centre, put in position).
    void transform(const Place& place);
};

// Triangulates a simple polygon by clipping ears; indices into `outline`, counter-clockwise.
std::vector<uint32_t> triangulate(const std::vector<Vec2>& outline);

}  // namespace tb::assetgen
