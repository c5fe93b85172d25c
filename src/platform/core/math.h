#pragma once
// Small vector, quaternion and colour types of the engine.
// Axes: x right, y up, z forward. Positive angles about y turn forward towards +x
// (clockwise seen from above), which is what the game's steering and headings assume.
#include <algorithm>
#include <cmath>

namespace tb {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2 a, Vec2 b) = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend Vec3 operator*(float s, Vec3 a) { return a * s; }
    friend Vec3 operator/(Vec3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    Vec3& operator+=(Vec3 b) { return *this = *this + b; }
    Vec3& operator-=(Vec3 b) { return *this = *this - b; }
    friend bool operator==(Vec3 a, Vec3 b) = default;
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    float sqrLength() const { return x * x + y * y + z * z; }
    Vec3 normalized() const {
        float l = length();
        return l > 1e-6f ? *this / l : Vec3{};
    }
    static Vec3 up() { return {0, 1, 0}; }
    static Vec3 forward() { return {0, 0, 1}; }
    static Vec3 right() { return {1, 0, 0}; }
    static Vec3 one() { return {1, 1, 1}; }
};

inline float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
inline Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Color, Color) = default;
    static Color white() { return {1, 1, 1, 1}; }
    static Color green() { return {0, 1, 0, 1}; }
    static Color red() { return {1, 0, 0, 1}; }
    // The yellow of the game's colour table: the 8-bit triple (255, 235, 4).
    static Color yellow() { return {1.0f, 0.92156863f, 0.015686275f, 1.0f}; }
};

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    friend bool operator==(Quat, Quat) = default;

    static Quat identity() { return {}; }
    static Quat angleAxis(float degrees, Vec3 axis) {
        Vec3 n = axis.normalized();
        float h = degrees * kDeg2Rad * 0.5f;
        float s = std::sin(h);
        return {n.x * s, n.y * s, n.z * s, std::cos(h)};
    }
    // Euler angles in degrees, applied about z, then x, then y (roll, pitch, heading).
    static Quat euler(float xDeg, float yDeg, float zDeg) {
        return angleAxis(yDeg, Vec3::up()) * angleAxis(xDeg, Vec3::right()) *
               angleAxis(zDeg, Vec3::forward());
    }
    static Quat euler(Vec3 deg) { return euler(deg.x, deg.y, deg.z); }

    friend Quat operator*(Quat a, Quat b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
                a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    friend Vec3 operator*(Quat q, Vec3 v) {
        Vec3 u{q.x, q.y, q.z};
        Vec3 t = cross(u, v) * 2.0f;
        return v + t * q.w + cross(u, t);
    }
    Quat inverse() const { return {-x, -y, -z, w}; }
    Quat normalized() const {
        float l = std::sqrt(x * x + y * y + z * z + w * w);
        return l > 1e-9f ? Quat{x / l, y / l, z / l, w / l} : Quat{};
    }
    // Euler angles in degrees (0..360), the inverse of euler().
    Vec3 eulerAngles() const;

    // Rotation that looks along `forward` with `up` as near to up as possible.
    static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());
    static Quat slerp(Quat a, Quat b, float t);
};

inline float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
inline Vec3 lerp(Vec3 a, Vec3 b, float t) {
    t = clamp01(t);
    return a + (b - a) * t;
}
inline float inverseLerp(float a, float b, float v) { return a != b ? clamp01((v - a) / (b - a)) : 0.0f; }
inline float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
// Shortest signed difference between two angles in degrees, in (-180, 180].
float deltaAngle(float current, float target);
// Interpolates angles in degrees along the shorter way round.
float lerpAngle(float a, float b, float t);
inline bool approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1920929e-7f * 8);
}

}  // namespace tb
