/*
 * Measures and blends angles in degrees the shorter way round, and converts, builds and blends
 * quaternions, normalizing them so that rounding errors do not distort the result.
 */
#include "platform/core/math.h"

namespace tb {

float deltaAngle(float current, float target) {
    // From 350 to 10, fmod gives -340 and adding 360 gives 20; from 10 to 350, 340 becomes -20.
    // Exactly 180 stays positive.
    float d = std::fmod(target - current, 360.0f);
    if (d < 0) d += 360.0f;
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

Vec3 Quat::eulerAngles() const {
    // Inverse of y * x * z order.
    Quat q = normalized();
    float sinX = 2.0f * (q.w * q.x - q.y * q.z);
    // Rounding can push the sine just past 1, where asin would return NaN.
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    float ex, ey, ez;
    // At a pitch of 90 degrees either way, heading and roll turn about the same axis, so roll is
    // set to 0 and heading carries both.
    if (std::fabs(sinX) > 0.99999f) {
        ex = std::copysign(90.0f, sinX);
        ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)) * kRad2Deg;
        ez = 0;
    } else {
        ex = std::asin(sinX) * kRad2Deg;
        ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) * kRad2Deg;
        ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) * kRad2Deg;
    }
    auto wrap = [](float d) { return d < 0 ? d + 360.0f : d; };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.normalized();
    if (f.sqrLength() == 0) return {};
    Vec3 r = cross(up, f);
    // Looking along up leaves the cross product without a direction; with the default up, x then
    // serves as right.
    if (r.sqrLength() < 1e-12f) r = cross(Vec3::right(), f).sqrLength() > 1e-12f ? Vec3::right() : Vec3::forward();
    r = r.normalized();
    Vec3 u = cross(f, r);
    // Columns r, u, f form the rotation matrix.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // The branch is chosen so that s, four times one component, stays well above zero. A half turn
    // about y has trace -1 and m11 = 1, giving s = 4 and y = 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quat Quat::slerp(Quat a, Quat b, float t) {
    t = clamp01(t);
    float c = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation, so flipping b takes the shorter arc.
    if (c < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        c = -c;
    }
    // For nearly equal rotations sin(theta) is close to 0; a normalized linear mix avoids dividing
    // by it.
    if (c > 0.9995f) {
        Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
        return r.normalized();
    }
    float theta = std::acos(c);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

}  // namespace tb
