/*
 * Turns boxes, lathed profiles, extruded outlines and flat pictures into one list of vertices and
 * triangle indices. The box, lathe and extrude methods build in a scratch MeshBuilder through
 * quad() or triangle(), then pass it to add(), which applies the caller's Place and appends it to
 * `mesh`; decals go straight in. Winding is settled in two steps: triangle() and quad() turn faces
 * to agree with the normals given, and add() swaps corners again when a Place mirrors.
 */
#include "tools/assetgen/mesh_builder.h"

#include <algorithm>
#include <cmath>

namespace tb::assetgen {

namespace {

float cross2(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Positive when the points run counter-clockwise; the last joins back to the first. The square
// (0,0), (1,0), (1,1), (0,1) sums to 0 + 1 + 1 + 0 = 2, halved to 1.
float signedArea(const std::vector<Vec2>& pts) {
    float a = 0;
    for (size_t i = 0; i < pts.size(); ++i) a += cross2(pts[i], pts[(i + 1) % pts.size()]);
    return a * 0.5f;
}

Vec2 normalized2(Vec2 v) {
    float l = v.length();
    return l > 1e-9f ? Vec2{v.x / l, v.y / l} : Vec2{};
}

// Normals at the two ends of each segment of an open or closed line of 2D normals: shared with
// the neighbour when the corner is gentle, the segment's own when it is sharp.
struct EndNormals {
    Vec2 start, end;
};
std::vector<EndNormals> endNormals(const std::vector<Vec2>& segmentNormals, bool closed,
                                   float smoothBelowDegrees) {
    size_t n = segmentNormals.size();
    // Corners are compared by cosine: 35 degrees gives about 0.82, so a right angle, with a dot
    // product of 0, stays hard. At 0 degrees the limit is 1 and only segments in line are joined.
    float limit = std::cos(smoothBelowDegrees * kDeg2Rad);
    std::vector<EndNormals> out(n);
    for (size_t i = 0; i < n; ++i) out[i] = {segmentNormals[i], segmentNormals[i]};
    for (size_t i = 0; i < n; ++i) {
        if (!closed && i + 1 == n) break;
        size_t j = (i + 1) % n;
        Vec2 a = segmentNormals[i], b = segmentNormals[j];
        if (a.x * b.x + a.y * b.y >= limit) {
            Vec2 shared = normalized2(a + b);
            out[i].end = shared;
            out[j].start = shared;
        }
    }
    return out;
}

}  // namespace

void MeshBuilder::triangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    Vec3 face = cross(b.position - a.position, c.position - a.position);
    if (face.sqrLength() < 1e-14f) return;  // nothing to see: a corner on the axis of a lathe
    auto base = uint32_t(mesh.vertices.size());
    mesh.vertices.insert(mesh.vertices.end(), {a, b, c});
    // The cross product shows which way a, b, c faces; if it opposes the summed normals, two
    // indices trade places. Callers may list corners in either order, but the normals must point
    // outward.
    if (dot(face, a.normal + b.normal + c.normal) >= 0)
        mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2});
    else
        mesh.indices.insert(mesh.indices.end(), {base, base + 2, base + 1});
}

void MeshBuilder::quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal, float texMetres) {
    // Dropped only when both halves are empty: with one empty half it is still a visible triangle.
    if (cross(b - a, c - a).sqrLength() < 1e-14f && cross(c - a, d - a).sqrLength() < 1e-14f) return;
    Vec3 u = (b - a).normalized();
    // Where a and b coincide their edge has no direction, so the opposite edge lends its own.
    if (u.sqrLength() == 0) u = (c - d).normalized();
    Vec3 side = d - a;
    // Taking off the part along u leaves v square to it, so a slanted quad does not shear its
    // texture.
    Vec3 v = (side - u * dot(side, u)).normalized();
    auto vertex = [&](Vec3 p) {
        Vec3 rel = p - a;
        return Vertex{p, normal, {dot(rel, u) / texMetres, dot(rel, v) / texMetres}};
    };
    auto base = uint32_t(mesh.vertices.size());
    for (Vec3 p : {a, b, c, d}) mesh.vertices.push_back(vertex(p));
    bool outward = dot(cross(b - a, c - a), normal) + dot(cross(c - a, d - a), normal) > 0;
    if (outward)
        mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    else
        mesh.indices.insert(mesh.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

void MeshBuilder::box(Vec3 centre, Vec3 size, const BoxOptions& o) {
    MeshBuilder piece;
    Vec3 h = size * 0.5f;
    // Held below the smallest half size so that the insets stay above zero. A 0.5 x 0.04 x 0.5 box
    // with bevel 0.012 has insets of 0.238, 0.008 and 0.238; asking for 0.05 there would give
    // 0.0198.
    float b = std::clamp(o.bevel, 0.0f, std::min({h.x, h.y, h.z}) * 0.99f);
    Vec3 in{h.x - b, h.y - b, h.z - b};
    auto axis = [](int i) { return i == 0 ? Vec3::right() : i == 1 ? Vec3::up() : Vec3::forward(); };
    auto comp = [](Vec3 v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; };
    // Faces: inset by the bevel on their two other axes.
    for (int i = 0; i < 3; ++i)
        for (float s : {1.0f, -1.0f}) {
            int j = (i + 1) % 3, k = (i + 2) % 3;
            Vec3 n = axis(i) * s, aj = axis(j) * comp(in, j), ak = axis(k) * comp(in, k);
            Vec3 c = n * comp(h, i);
            piece.quad(c - aj - ak, c + aj - ak, c + aj + ak, c - aj + ak, n, o.texMetres);
        }
    if (b > 0) {
        // Edges: between two faces, along the third axis.
        for (int i = 0; i < 3; ++i)
            for (float si : {1.0f, -1.0f})
                for (float sj : {1.0f, -1.0f}) {
                    // Each pair of axes comes up once, with four sign choices: 12 edges. p lies on
                    // the rim of one face and q on the rim of the other, so the strip meets both.
                    int j = (i + 1) % 3, k = (i + 2) % 3;
                    Vec3 ni = axis(i) * si, nj = axis(j) * sj, ak = axis(k) * comp(in, k);
                    Vec3 p = ni * comp(h, i) + nj * comp(in, j), q = ni * comp(in, i) + nj * comp(h, j);
                    piece.quad(p - ak, p + ak, q + ak, q - ak, (ni + nj).normalized(), o.texMetres);
                }
        // Corners.
        for (float sx : {1.0f, -1.0f})
            for (float sy : {1.0f, -1.0f})
                for (float sz : {1.0f, -1.0f}) {
                    Vec3 n = Vec3{sx, sy, sz}.normalized();
                    Vec3 px{sx * h.x, sy * in.y, sz * in.z}, py{sx * in.x, sy * h.y, sz * in.z},
                        pz{sx * in.x, sy * in.y, sz * h.z};
                    piece.triangle({px, n, {}}, {py, n, {}}, {pz, n, {}});
                }
    }
    // Centred first, placed second: a turn in o.place swings the box about the origin, which is
    // how addRim fans out its spokes.
    piece.transform({centre, {}, Vec3::one()});
    add(piece.mesh, o.place);
}

void MeshBuilder::lathe(const std::vector<Vec2>& profile, const LatheOptions& o) {
    if (profile.size() < 2 || o.sides < 3) return;
    MeshBuilder piece;
    std::vector<Vec2> segN;
    float rmax = 0;
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        Vec2 t = profile[i + 1] - profile[i];
        // The right-hand side of the profile's direction: going up (0, 1) gives (1, 0), away from
        // the axis. A profile listed from the top down would face inward.
        segN.push_back(normalized2({t.y, -t.x}));
    }
    for (Vec2 p : profile) rmax = std::max(rmax, p.x);
    auto ends = endNormals(segN, false, o.smoothBelowDegrees);
    float sweep = o.sweepDegrees * kDeg2Rad, start = o.startDegrees * kDeg2Rad;
    float total = 0;
    for (size_t i = 0; i + 1 < profile.size(); ++i) total += (profile[i + 1] - profile[i]).length();
    float along = 0;
    for (size_t s = 0; s + 1 < profile.size(); ++s) {
        Vec2 p0 = profile[s], p1 = profile[s + 1];
        float len = (p1 - p0).length();
        if (len < 1e-7f) continue;
        for (int j = 0; j < o.sides; ++j) {
            float a0 = start + sweep * float(j) / float(o.sides),
                  a1 = start + sweep * float(j + 1) / float(o.sides);
            auto vertex = [&](Vec2 p, Vec2 n, float angle, float v) {
                float c = std::cos(angle), sn = std::sin(angle);
                // Counted repeats end on a whole number, so a full turn joins without a seam. In
                // metres, u uses the widest radius for every ring and the texture is squeezed
                // where the profile narrows.
                float tu = o.texRepeatsRound > 0 ? (angle - start) / sweep * float(o.texRepeatsRound)
                                                 : angle * std::max(rmax, 1e-3f) / o.texMetres;
                float tv = o.texAlongWhole ? v / std::max(total, 1e-6f) : v / o.texMetres;
                return Vertex{{p.x * c, p.y, p.x * sn}, Vec3{n.x * c, n.y, n.x * sn}.normalized(), {tu, tv}};
            };
            Vertex a = vertex(p0, ends[s].start, a0, along), b = vertex(p0, ends[s].start, a1, along);
            Vertex c = vertex(p1, ends[s].end, a1, along + len), d = vertex(p1, ends[s].end, a0, along + len);
            // Where p0 is on the axis a and b coincide and triangle() drops this half; where p1
            // is, it drops the other.
            piece.triangle(a, b, c);
            piece.triangle(a, c, d);
        }
        along += len;
    }
    add(piece.mesh, o.place);
}

void MeshBuilder::cylinder(float radius, float height, const LatheOptions& o) {
    // The right-angled corners exceed the default smoothing limit, so the rims stay hard. With 24
    // sides this makes 24 x (1 + 2 + 1) = 96 triangles.
    lathe({{0, 0}, {radius, 0}, {radius, height}, {0, height}}, o);
}

// Texture v grows downward from the top edge. Winding follows `normal` alone, so a wrong sign in
// `right` leaves the picture visible but mirrored.
void MeshBuilder::decal(Vec3 centre, Vec3 right, Vec3 up, Vec3 normal, Vec2 size) {
    Vec3 r = right * (size.x * 0.5f), u = up * (size.y * 0.5f);
    Vertex tl{centre - r + u, normal, {0, 0}}, tr{centre + r + u, normal, {1, 0}};
    Vertex br{centre + r - u, normal, {1, 1}}, bl{centre - r - u, normal, {0, 1}};
    triangle(tl, tr, br);
    triangle(tl, br, bl);
}

void MeshBuilder::extrude(const std::vector<Vec2>& outline, float x0, float x1, const ExtrudeOptions& o) {
    if (outline.size() < 3) return;
    MeshBuilder piece;
    // Counter-clockwise in (z, y): the outward side of each edge is its right.
    std::vector<Vec2> pts = outline;
    // The side normals below depend on this direction, and the caps index the reordered points.
    if (signedArea(pts) < 0) std::reverse(pts.begin(), pts.end());
    size_t n = pts.size();
    std::vector<Vec2> segN(n);
    for (size_t i = 0; i < n; ++i) {
        Vec2 e = pts[(i + 1) % n] - pts[i];
        segN[i] = normalized2({e.y, -e.x});
    }
    auto ends = endNormals(segN, true, o.smoothBelowDegrees);
    float along = 0;
    for (size_t i = 0; i < n; ++i) {
        Vec2 p = pts[i], q = pts[(i + 1) % n];
        float len = (q - p).length();
        if (len < 1e-7f) continue;
        // An outline point holds z in its x, so the components change places here and in at().
        Vec3 n0{0, ends[i].start.y, ends[i].start.x}, n1{0, ends[i].end.y, ends[i].end.x};
        auto at = [](float x, Vec2 v) { return Vec3{x, v.y, v.x}; };
        Vertex a{at(x0, p), n0, {x0 / o.texMetres, along / o.texMetres}};
        Vertex b{at(x1, p), n0, {x1 / o.texMetres, along / o.texMetres}};
        Vertex c{at(x1, q), n1, {x1 / o.texMetres, (along + len) / o.texMetres}};
        Vertex d{at(x0, q), n1, {x0 / o.texMetres, (along + len) / o.texMetres}};
        piece.triangle(a, b, c);
        piece.triangle(a, c, d);
        along += len;
    }
    if (o.caps) {
        std::vector<uint32_t> tris = triangulate(pts);
        for (float x : {x0, x1}) {
            Vec3 normal{x == std::max(x0, x1) ? 1.0f : -1.0f, 0, 0};
            for (size_t t = 0; t + 2 < tris.size(); t += 3) {
                Vertex v[3];
                for (int k = 0; k < 3; ++k) {
                    Vec2 p = pts[tris[t + size_t(k)]];
                    v[k] = {{x, p.y, p.x}, normal, {p.x / o.texMetres, -p.y / o.texMetres}};
                }
                piece.triangle(v[0], v[1], v[2]);
            }
        }
    }
    add(piece.mesh, o.place);
}

// `other` must not be this builder's own mesh: push_back can move the vertices while they are
// being read.
void MeshBuilder::add(const MeshData& other, const Place& place) {
    auto base = uint32_t(mesh.vertices.size());
    for (Vertex v : other.vertices) {
        v.position = place.point(v.position);
        v.normal = place.normal(v.normal);
        mesh.vertices.push_back(v);
    }
    bool flip = place.mirrors();
    for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        uint32_t a = other.indices[i], b = other.indices[i + 1], c = other.indices[i + 2];
        // Mirroring reverses the way a triangle faces; swapping two corners turns it back.
        if (flip) std::swap(b, c);
        mesh.indices.insert(mesh.indices.end(), {base + a, base + b, base + c});
    }
}

void MeshBuilder::transform(const Place& place) {
    MeshData moved;
    // Emptying the mesh first keeps the data add() reads apart from the data it writes.
    std::swap(moved, mesh);
    add(moved, place);
}

// Each pass cuts one corner off until three remain. The barrier's 12-point profile takes 9 passes
// plus the last triangle: 10 in all.
std::vector<uint32_t> triangulate(const std::vector<Vec2>& outline) {
    std::vector<uint32_t> out;
    size_t n = outline.size();
    if (n < 3) return out;
    std::vector<uint32_t> left(n);
    for (size_t i = 0; i < n; ++i) left[i] = uint32_t(i);
    // Reversing the indices, not the points, keeps the result valid for the caller's outline.
    if (signedArea(outline) < 0) std::reverse(left.begin(), left.end());
    auto inside = [](Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
        return cross2(b - a, p - a) >= 0 && cross2(c - b, p - b) >= 0 && cross2(a - c, p - c) >= 0;
    };
    size_t guard = 0;
    while (left.size() > 3 && guard++ < n * n) {
        bool clipped = false;
        for (size_t i = 0; i < left.size(); ++i) {
            uint32_t ia = left[(i + left.size() - 1) % left.size()], ib = left[i],
                     ic = left[(i + 1) % left.size()];
            Vec2 a = outline[ia], b = outline[ib], c = outline[ic];
            // Zero is refused too, since a corner on a straight line would give an empty triangle.
            if (cross2(b - a, c - b) <= 0) continue;  // a reflex corner is no ear
            bool empty = true;
            for (uint32_t k : left)
                if (k != ia && k != ib && k != ic && inside(outline[k], a, b, c)) {
                    empty = false;
                    break;
                }
            if (!empty) continue;
            out.insert(out.end(), {ia, ib, ic});
            // Neighbours have changed, so the scan restarts; taking the first ear found makes the
            // result repeatable.
            left.erase(left.begin() + std::ptrdiff_t(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not a simple polygon: what is left stays open
    }
    if (left.size() == 3) out.insert(out.end(), {left[0], left[1], left[2]});
    return out;
}

}  // namespace tb::assetgen
