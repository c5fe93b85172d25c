/*
 * Builds and applies the renderer's 4x4 matrices for column vectors: translation sits in column 3,
 * and in a product the right-hand matrix acts first. A perspective matrix times a view matrix
 * gives the viewProj that projectToScreen uses to place world points in pixels.
 * viewDepthFromBuffer undoes the depth mapping of perspective, so those two have to change
 * together, and depthHides builds on it. Nothing here calls OpenGL or keeps state between calls.
 */
#include "platform/render/mat4.h"

#include <cmath>

namespace tb::render {

Mat4 Mat4::translation(Vec3 t) {
    Mat4 r;
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

Mat4 Mat4::rotation(Quat q) {
    q = q.normalized();
    Mat4 r;
    // Columns are the images of the unit axes, which keeps this in step with Quat * Vec3.
    Vec3 cx = q * Vec3::right(), cy = q * Vec3::up(), cz = q * Vec3::forward();
    r.at(0, 0) = cx.x, r.at(1, 0) = cx.y, r.at(2, 0) = cx.z;
    r.at(0, 1) = cy.x, r.at(1, 1) = cy.y, r.at(2, 1) = cy.z;
    r.at(0, 2) = cz.x, r.at(1, 2) = cz.y, r.at(2, 2) = cz.z;
    return r;
}

Mat4 Mat4::scaling(Vec3 s) {
    Mat4 r;
    r.at(0, 0) = s.x;
    r.at(1, 1) = s.y;
    r.at(2, 2) = s.z;
    return r;
}

// Scaling the rotation's columns equals rotation * scale, and filling column 3 afterwards equals a
// translation on the left, so no full matrix product is needed.
Mat4 Mat4::trs(Vec3 t, Quat q, Vec3 s) {
    Mat4 r = rotation(q);
    for (int row = 0; row < 3; ++row) {
        r.at(row, 0) *= s.x;
        r.at(row, 1) *= s.y;
        r.at(row, 2) *= s.z;
    }
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

Mat4 Mat4::view(Vec3 position, Quat rotation) {
    // The inverse of a rigid pose: transpose the rotation, rotate the negated position.
    Quat inv = rotation.normalized().inverse();
    Mat4 r = Mat4::rotation(inv);
    // An unrotated camera at (0, 0, -5) gets the translation (0, 0, 5), so the world's origin lies
    // 5 in front of it.
    Vec3 t = inv * (-position);
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

Mat4 Mat4::perspective(float verticalFovDeg, float aspect, float nearClip, float farClip) {
    float f = 1.0f / std::tan(std::clamp(verticalFovDeg, 1.0f, 179.0f) * kDeg2Rad * 0.5f);
    // The negated comparisons catch NaN as well as zero and negative values.
    if (!(aspect > 0)) aspect = 1;
    if (!(nearClip > 0)) nearClip = 0.01f;
    if (!(farClip > nearClip)) farClip = nearClip + 1;
    Mat4 r;
    // The default matrix is the identity, whose 1 at (3, 3) would be added to w; w has to be z
    // alone.
    r.m.fill(0);
    r.at(0, 0) = f / aspect;
    r.at(1, 1) = f;
    // With near 1 and far 3 this is 2 and the next term -3: z = 1 gives (2 - 3) / 1 = -1 and z = 3
    // gives (6 - 3) / 3 = 1.
    r.at(2, 2) = (farClip + nearClip) / (farClip - nearClip);
    r.at(2, 3) = -2.0f * farClip * nearClip / (farClip - nearClip);
    r.at(3, 2) = 1;
    return r;
}

// Maps each pair of bounds linearly to -1 and 1, with w left at 1: l = 2 and r = 6 give a scale of
// 0.5 and an offset of -2. The bounds of a pair must differ, as their difference is a divisor.
Mat4 Mat4::orthographic(float l, float r, float b, float t, float n, float f) {
    Mat4 o;
    o.at(0, 0) = 2 / (r - l);
    o.at(1, 1) = 2 / (t - b);
    o.at(2, 2) = 2 / (f - n);
    o.at(0, 3) = -(r + l) / (r - l);
    o.at(1, 3) = -(t + b) / (t - b);
    o.at(2, 3) = -(f + n) / (f - n);
    return o;
}

Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += a.at(row, k) * b.at(k, col);
            r.at(row, col) = s;
        }
    return r;
}

// The bottom row is left out, which suits poses and views; a perspective projection needs
// transform4 for its w.
Vec3 Mat4::transformPoint(Vec3 p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

Vec3 Mat4::transformDirection(Vec3 d) const {
    return {at(0, 0) * d.x + at(0, 1) * d.y + at(0, 2) * d.z,
            at(1, 0) * d.x + at(1, 1) * d.y + at(1, 2) * d.z,
            at(2, 0) * d.x + at(2, 1) * d.y + at(2, 2) * d.z};
}

std::array<float, 4> Mat4::transform4(Vec3 p) const {
    std::array<float, 4> out{};
    for (int row = 0; row < 4; ++row)
        out[size_t(row)] = at(row, 0) * p.x + at(row, 1) * p.y + at(row, 2) * p.z + at(row, 3);
    return out;
}

// Scaling by (-1, 1, 1) gives -1, on which drawItems swaps the front-face winding.
float Mat4::det3() const {
    return at(0, 0) * (at(1, 1) * at(2, 2) - at(1, 2) * at(2, 1)) -
           at(0, 1) * (at(1, 0) * at(2, 2) - at(1, 2) * at(2, 0)) +
           at(0, 2) * (at(1, 0) * at(2, 1) - at(1, 1) * at(2, 0));
}

Mat4 Mat4::inverse() const {
    // Cofactor expansion; the renderer inverts a handful of matrices per frame.
    const auto& a = m;
    std::array<float, 16> inv{};
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // The first row of the adjugate (0, 4, 8 and 12 in column-major order) times the matrix's
    // first column.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Mat4 r;
    // The limit is absolute: a uniform scale of 1e-7 has the determinant 1e-21 and also yields the
    // identity.
    if (std::fabs(det) < 1e-20f) return r;  // singular: identity rather than infinities
    for (size_t i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
    return r;
}

ScreenPoint projectToScreen(const Mat4& viewProj, const Mat4& view, Vec3 world, float width, float height) {
    ScreenPoint s;
    s.depth = view.transformPoint(world).z;
    auto c = viewProj.transform4(world);
    s.inFront = c[3] > 1e-4f;
    // Dividing by a negative w would mirror the point, so x and y stay 0; depth is already set.
    if (!s.inFront) return s;
    float nx = c[0] / c[3], ny = c[1] / c[3];
    // On 800 x 600, nx = ny = 0.5 lands at (600, 150). Points beyond the sides get coordinates
    // outside the viewport, so callers check the range themselves.
    s.x = (nx * 0.5f + 0.5f) * width;
    s.y = (1.0f - (ny * 0.5f + 0.5f)) * height;
    return s;
}

// Solves the perspective depth formula for z, so both clip distances must be the projection's own.
// With 1 and 3, a value of 0.75 becomes ndc 0.5 and 6 / (4 - 1) = 2.
float viewDepthFromBuffer(float bufferDepth, float nearClip, float farClip) {
    float ndc = bufferDepth * 2 - 1;
    return 2 * nearClip * farClip / (farClip + nearClip - ndc * (farClip - nearClip));
}

bool depthHides(float bufferDepth, float depth, float nearClip, float farClip) {
    if (bufferDepth >= 1) return false;  // nothing drawn there: the sky
    // At a depth of 10 the margin is 0.45, so only something nearer than 9.55 hides the point.
    return viewDepthFromBuffer(bufferDepth, nearClip, farClip) < depth - (0.25f + 0.02f * depth);
}

}  // namespace tb::render
