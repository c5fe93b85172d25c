#pragma once
// A 4x4 matrix for the renderer, column-major as OpenGL reads it. The world is left-handed
// (x right, y up, z forward); view space keeps +z forward, so the projection below maps
// z in [near, far] to [-1, 1] with w = z and no mirroring between the world and the screen.
#include <array>

#include "platform/core/math.h"

namespace tb::render {

struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int col) { return m[size_t(col * 4 + row)]; }
    float at(int row, int col) const { return m[size_t(col * 4 + row)]; }
    const float* data() const { return m.data(); }

    static Mat4 identity() { return {}; }
    static Mat4 translation(Vec3 t);
    static Mat4 rotation(Quat q);
    static Mat4 scaling(Vec3 s);
    // Translation * rotation * scale: the pose of a transform.
    static Mat4 trs(Vec3 t, Quat q, Vec3 s);
    // The view from a camera at `position` looking along its rotation's +z.
    static Mat4 view(Vec3 position, Quat rotation);
    static Mat4 perspective(float verticalFovDeg, float aspect, float nearClip, float farClip);
    static Mat4 orthographic(float left, float right, float bottom, float top, float nearClip, float farClip);

    friend Mat4 operator*(const Mat4& a, const Mat4& b);
    Vec3 transformPoint(Vec3 p) const;      // w = 1, no divide
    Vec3 transformDirection(Vec3 d) const;  // w = 0
    // Homogeneous result of (p, 1).
    std::array<float, 4> transform4(Vec3 p) const;
    Mat4 inverse() const;
    // Determinant of the upper 3x3: negative when the pose mirrors (turns winding around).
    float det3() const;
};

// Where a world point lands on a viewport of `width` x `height` pixels (origin top-left), and
// whether it lies in front of the camera.
struct ScreenPoint {
    float x = 0, y = 0;
    float depth = 0;  // view-space distance along the camera's forward axis
    bool inFront = false;
};
ScreenPoint projectToScreen(const Mat4& viewProj, const Mat4& view, Vec3 world, float width, float height);

// The distance along the view of a depth-buffer value (0..1) of a perspective projection.
float viewDepthFromBuffer(float bufferDepth, float nearClip, float farClip);
// Whether what the depth buffer holds at a point's pixel stands in front of the point, `depth`
// metres along the view: more than a hand's width nearer, and more the further off it is, so
// that a label resting on a surface is not hidden by that surface.
bool depthHides(float bufferDepth, float depth, float nearClip, float farClip);

}  // namespace tb::render
