#pragma once
// Painting textures: a canvas of float colours, noise that tiles, and shapes with soft edges
// that wrap round the canvas's edges, so that every texture repeats without a seam. All of it
// is integer hashing and plain arithmetic: the same call paints the same pixels on every run.
//
// Textures are mostly grey: the renderer multiplies them by their material's colour, so one
// "asphalt" serves a grey car park and a dark street, and a scene recolours what it tiles.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/models/png.h"

namespace tb::assetgen {

// Hashes of integer lattice points: uniform in [0, 1).
float hash01(int x, int y, uint32_t seed);
// Value noise in [0, 1) with smooth steps, tiling every `period` lattice cells. (u, v) in cells.
float tileNoise(float u, float v, int period, uint32_t seed);
float tileNoise2(float u, float v, int periodU, int periodV, uint32_t seed);
// Octaves of tileNoise over a picture: (u, v) in [0, 1) of the picture, `cells` lattice cells
// across it for the first octave, each next octave twice as fine at `gain` the strength.
// Result roughly in [0, 1), mean 0.5.
float fbm(float u, float v, int cells, int octaves, uint32_t seed, float gain = 0.5f);
// The same with its own cell count along each axis: streaks, grain, brushing.
float fbm2(float u, float v, int cellsU, int cellsV, int octaves, uint32_t seed, float gain = 0.5f);

// A small random sequence for placing things (stones, cracks).
class Rng {
public:
    explicit Rng(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    uint32_t next();
    float uniform() { return float(next() >> 8) / float(1u << 24); }  // [0, 1)
    float range(float lo, float hi) { return lo + (hi - lo) * uniform(); }

private:
    uint32_t state_;
};

class Canvas {
public:
    Canvas(int width, int height, Color fill = Color::white());

    int width() const { return width_; }
    int height() const { return height_; }
    // The pixel at (x, y), wrapping round: shapes cross the edges and come back on the other side.
    Color& at(int x, int y);
    Color at(int x, int y) const { return const_cast<Canvas*>(this)->at(x, y); }

    // Lays `c` over the pixel by `coverage` (0..1).
    void blend(int x, int y, Color c, float coverage);
    // Multiplies every channel of the pixel by `f`.
    void darken(int x, int y, float f);

    // Shapes in pixels, their edges smoothed over one pixel.
    void rect(float x0, float y0, float x1, float y1, Color c, float alpha = 1);
    void disc(float cx, float cy, float radius, Color c, float alpha = 1);
    void line(Vec2 a, Vec2 b, float width, Color c, float alpha = 1);
    // Text in the built-in 5 x 7 capitals and digits, each pixel of the font `scale` pixels;
    // (x, y) is the top left of the first letter.
    void text(const std::string& s, float x, float y, float scale, Color c);
    static float textWidth(const std::string& s, float scale);

    // Every pixel: colour = f(u, v, colour), with u, v in [0, 1) at the pixel's centre.
    template <class F>
    void apply(F f) {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                Color& p = pixels_[size_t(y) * size_t(width_) + size_t(x)];
                p = f((float(x) + 0.5f) / float(width_), (float(y) + 0.5f) / float(height_), p);
            }
    }

    // 8-bit RGBA, each channel clamped to [0, 1] and rounded.
    models::Image image() const;

private:
    int width_, height_;
    std::vector<Color> pixels_;
};

Color grey(float v);
Color scaled(Color c, float f);
Color mixed(Color a, Color b, float t);

}  // namespace tb::assetgen
