/*
 * Makes texture images on the CPU: repeatable noise, a pixel canvas with antialiased shapes and
 * bitmap text, and small colour helpers. The noise goes from an integer hash through smoothed
 * lattice noise to a sum of octaves, wrapping its lattice so that the result tiles. Every shape
 * measures a pixel centre's signed distance to its edge, turns that into coverage and hands it to
 * blend(), which writes through the wrapping at(). Paint lands in call order, later over earlier,
 * and stays in float until image() converts it to bytes.
 */
#include "tools/assetgen/painter.h"

#include <algorithm>
#include <cmath>

namespace tb::assetgen {

namespace {

// Each step can be undone (xor-shifts and odd multipliers), so different inputs never collide.
// Zero maps to zero, and hash01() adds a constant to the seed so that seed 0 does not start from
// there.
uint32_t mix32(uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

// Remainder that is never negative, as % keeps the sign of v: wrap(-1, 8) gets -1 and returns 7. n
// must be above zero.
int wrap(int v, int n) {
    int r = v % n;
    return r < 0 ? r + n : r;
}

// For t in 0..1. The slope is zero at both ends, so neighbouring noise cells join without a
// crease.
float smooth(float t) { return t * t * (3 - 2 * t); }

// Coverage of a pixel centre at signed distance `d` from an edge (negative inside).
float coverage(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

// The capitals, digits and a few signs, five columns by seven rows, top row first; bit 4 is the
// left column.
struct Glyph {
    char c;
    uint8_t rows[7];
};
constexpr Glyph kFont[] = {
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}}, {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}}, {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}}, {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}}, {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}}, {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}}, {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}}, {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}}, {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}}, {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'Y', {0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04}}, {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}}, {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}}, {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}}, {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}}, {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}}, {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}}, {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}},
    {' ', {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
};

// Null for a character outside the table, lower case included; callers must check.
const Glyph* glyphOf(char c) {
    for (const Glyph& g : kFont)
        if (g.c == c) return &g;
    return nullptr;
}

}  // namespace

// Hashes the seed first, then y, then x, so swapping x and y gives another value. The top 24 bits
// fit a float exactly, which keeps the result below 1.
float hash01(int x, int y, uint32_t seed) {
    uint32_t h =
        mix32(uint32_t(x) * 0x9E3779B1u ^ mix32(uint32_t(y) * 0x85EBCA77u ^ mix32(seed + 0x27D4EB2Fu)));
    return float(h >> 8) / float(1u << 24);
}

// u and v are in lattice cells. Corners are wrapped before hashing, so with periodU 4 the cell at
// u = 3.5 blends columns 3 and 0, and the pattern repeats without a seam. Both periods must be
// above zero.
float tileNoise2(float u, float v, int periodU, int periodV, uint32_t seed) {
    // floor, not a plain cast, so that negative coordinates keep a fraction in 0..1.
    int x0 = int(std::floor(u)), y0 = int(std::floor(v));
    float fx = smooth(u - float(x0)), fy = smooth(v - float(y0));
    auto at = [&](int x, int y) { return hash01(wrap(x, periodU), wrap(y, periodV), seed); };
    float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    float top = a + (b - a) * fx, bottom = c + (d - c) * fx;
    return top + (bottom - top) * fy;
}

float tileNoise(float u, float v, int period, uint32_t seed) {
    return tileNoise2(u, v, period, period, seed);
}

// Here u and v span one tile over 0..1. Each octave doubles the cell count and uses it as its
// period too, so all octaves repeat together at 1. Needs at least one octave, or the final
// division is 0 / 0.
float fbm2(float u, float v, int cellsU, int cellsV, int octaves, uint32_t seed, float gain) {
    float sum = 0, amp = 1, total = 0;
    for (int o = 0; o < octaves; ++o) {
        int pu = cellsU << o, pv = cellsV << o;
        // The seed step gives each octave its own lattice values.
        sum += tileNoise2(u * float(pu), v * float(pv), pu, pv, seed + uint32_t(o) * 101u) * amp;
        total += amp;
        amp *= gain;
    }
    // Dividing by the summed weights keeps the result in 0..1 for a gain that is not negative:
    // three octaves at gain 0.5 divide by 1.75.
    return sum / total;
}

float fbm(float u, float v, int cells, int octaves, uint32_t seed, float gain) {
    return fbm2(u, v, cells, cells, octaves, seed, gain);
}

// Xorshift: the state must not be zero, since zero would yield zero forever.
uint32_t Rng::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

Canvas::Canvas(int width, int height, Color fill)
    : width_(width), height_(height), pixels_(size_t(width) * size_t(height), fill) {}

// Both coordinates wrap, so a shape crossing one edge continues at the opposite one and the
// texture still tiles.
Color& Canvas::at(int x, int y) {
    return pixels_[size_t(wrap(y, height_)) * size_t(width_) + size_t(wrap(x, width_))];
}

// Moves all four channels towards c, alpha included; c.a is a target value and does not weaken the
// paint.
void Canvas::blend(int x, int y, Color c, float cover) {
    if (cover <= 0) return;
    Color& p = at(x, y);
    p = mixed(p, c, std::min(cover, 1.0f));
}

void Canvas::darken(int x, int y, float f) {
    Color& p = at(x, y);
    p = {p.r * f, p.g * f, p.b * f, p.a};
}

void Canvas::rect(float x0, float y0, float x1, float y1, Color c, float alpha) {
    for (int y = int(std::floor(y0)) - 1; y <= int(std::ceil(y1)); ++y)
        for (int x = int(std::floor(x0)) - 1; x <= int(std::ceil(x1)); ++x) {
            float px = float(x) + 0.5f, py = float(y) + 0.5f;
            // The largest of the four side distances is negative only inside. With x0 = 2.5, the
            // pixel centred at 2.5 has distance 0 and gets half coverage.
            float d = std::max({x0 - px, px - x1, y0 - py, py - y1});
            blend(x, y, c, coverage(d) * alpha);
        }
}

void Canvas::disc(float cx, float cy, float r, Color c, float alpha) {
    for (int y = int(std::floor(cy - r)) - 1; y <= int(std::ceil(cy + r)); ++y)
        for (int x = int(std::floor(cx - r)) - 1; x <= int(std::ceil(cx + r)); ++x) {
            float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy;
            blend(x, y, c, coverage(std::sqrt(dx * dx + dy * dy) - r) * alpha);
        }
}

void Canvas::line(Vec2 a, Vec2 b, float width, Color c, float alpha) {
    float half = width * 0.5f;
    Vec2 d = b - a;
    // The floor avoids dividing by zero when a equals b; the line then becomes a round dot.
    float len2 = std::max(1e-6f, d.x * d.x + d.y * d.y);
    int x0 = int(std::floor(std::min(a.x, b.x) - half)) - 1,
        x1 = int(std::ceil(std::max(a.x, b.x) + half)) + 1;
    int y0 = int(std::floor(std::min(a.y, b.y) - half)) - 1,
        y1 = int(std::ceil(std::max(a.y, b.y) + half)) + 1;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            Vec2 p{float(x) + 0.5f, float(y) + 0.5f};
            // Clamping t to the segment picks its nearest point, which gives the line round ends.
            float t = std::clamp(((p.x - a.x) * d.x + (p.y - a.y) * d.y) / len2, 0.0f, 1.0f);
            Vec2 q = a + d * t;
            blend(x, y, c, coverage((p - q).length() - half) * alpha);
        }
}

// Six columns a character, less the gap after the last: three characters at scale 2 are (18 - 1) *
// 2 = 34 wide.
float Canvas::textWidth(const std::string& s, float scale) {
    return s.empty() ? 0 : (float(s.size()) * 6 - 1) * scale;
}

void Canvas::text(const std::string& s, float x, float y, float scale, Color c) {
    for (size_t i = 0; i < s.size(); ++i) {
        const Glyph* g = glyphOf(s[i]);
        // An unknown character still takes its six columns, because gx comes from the index; this
        // keeps text() in step with textWidth().
        if (!g) continue;
        float gx = x + float(i) * 6 * scale;
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col)
                if (g->rows[row] & (0x10 >> col))
                    rect(gx + float(col) * scale, y + float(row) * scale, gx + float(col + 1) * scale,
                         y + float(row + 1) * scale, c);
    }
}

models::Image Canvas::image() const {
    models::Image img;
    img.width = width_;
    img.height = height_;
    img.rgba.resize(pixels_.size() * 4);
    // Colours may leave 0..1 while painting, so they are clamped here, then rounded to nearest:
    // 0.5 becomes 128.
    auto byte = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (size_t i = 0; i < pixels_.size(); ++i) {
        const Color& p = pixels_[i];
        img.rgba[i * 4 + 0] = byte(p.r);
        img.rgba[i * 4 + 1] = byte(p.g);
        img.rgba[i * 4 + 2] = byte(p.b);
        img.rgba[i * 4 + 3] = byte(p.a);
    }
    return img;
}

Color grey(float v) { return {v, v, v, 1}; }
// Leaves alpha alone and does not clamp, so a factor above 1 can pass 1.
Color scaled(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }
// t is not clamped: 0 gives a, 1 gives b, and values outside extrapolate.
Color mixed(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace tb::assetgen
