// The game's textures, one painter each. Sizes are chosen at 128 pixels a metre, the scale at
// which the renderer lays a texture on the primitive shapes in world metres: a 256-pixel brick
// wall repeats every 2 m. Grey textures take their colour from the material they are used in.
#include "tools/assetgen/textures.h"

#include <cmath>

#include "tools/assetgen/painter.h"

namespace tb::assetgen {

namespace {

// A crack: a wandering line from `start`, `steps` segments long.
void crack(Canvas& c, Rng& rng, Vec2 start, int steps, float width, float darkness) {
    Vec2 at = start;
    float heading = rng.range(0, 2 * kPi);
    for (int i = 0; i < steps; ++i) {
        heading += rng.range(-0.6f, 0.6f);
        Vec2 next = at + Vec2{std::cos(heading), std::sin(heading)} * rng.range(4, 10);
        c.line(at, next, width, grey(darkness), 0.75f);
        if (rng.uniform() < 0.12f) crack(c, rng, next, steps / 3, width * 0.7f, darkness);  // a branch
        at = next;
    }
}

}  // namespace

models::Image paintAsphalt() {
    Canvas c(512, 512);
    c.apply([](float u, float v, Color) {
        float wear = fbm(u, v, 4, 3, 11);    // lighter where traffic polished it
        float grain = fbm(u, v, 96, 2, 12);  // the aggregate
        float g = 0.92f + (wear - 0.5f) * 0.26f + (grain - 0.5f) * 0.3f;
        float stone = hash01(int(u * 512), int(v * 512), 13);
        if (stone > 0.97f) g += 0.28f * (stone - 0.97f) / 0.03f;  // light chips of stone
        if (stone < 0.04f) g -= 0.2f;                             // pits
        return grey(g);
    });
    Rng rng(7);
    // Oil dropped by parked engines, soaked in.
    for (int k = 0; k < 5; ++k) {
        Vec2 at{rng.range(0, 512), rng.range(0, 512)};
        for (int i = 0; i < 4; ++i) {
            // Drawn one by one: the order of a call's arguments differs between compilers, and the file must not.
            float radius = rng.range(6, 18);
            float dy = rng.range(-14, 14);
            float dx = rng.range(-14, 14);
            c.disc(at.x + dx, at.y + dy, radius, grey(0.55f), 0.18f);
        }
    }
    for (int k = 0; k < 4; ++k) crack(c, rng, {rng.range(0, 512), rng.range(0, 512)}, 14, 1.4f, 0.38f);
    return c.image();
}

models::Image paintBricks() {
    Canvas c(256, 256);
    const int rowPx = 32, brickPx = 64, mortar = 3;
    c.apply([&](float u, float v, Color) {
        int x = int(u * 256), y = int(v * 256);
        int row = y / rowPx;
        int shifted = x + (row % 2) * (brickPx / 2);
        int brick = shifted / brickPx;
        int bx = shifted % brickPx, by = y % rowPx;
        float grain = fbm(u, v, 32, 3, 21);
        if (bx < mortar || by < mortar) return grey(0.6f + (grain - 0.5f) * 0.1f);
        float tone = 0.82f + 0.18f * hash01(brick % (256 / brickPx), row, 22);
        // The faces are a little darker at their edges, where they were chipped and weathered.
        float edge =
            std::min({float(bx - mortar), float(brickPx - bx), float(by - mortar), float(rowPx - by)});
        float chip = edge < 2 ? 0.93f : 1.0f;
        return grey((tone + (grain - 0.5f) * 0.12f) * chip);
    });
    return c.image();
}

models::Image paintGrid() {
    // Cladding panels a metre square, with dark seams and a lit lip above each.
    Canvas c(256, 256);
    c.apply([](float u, float v, Color) {
        int x = int(u * 256) % 128, y = int(v * 256) % 128;
        int panel = (int(u * 2) + 2 * int(v * 2));
        float streak = fbm2(u, v, 32, 2, 3, 31);  // rain streaks run down the panels
        float g = 0.9f + 0.08f * hash01(panel, 0, 32) + (streak - 0.5f) * 0.08f;
        if (x < 4 || y < 4)
            g = 0.55f;
        else if (y < 6)
            g = 1.0f;
        return grey(g);
    });
    return c.image();
}

models::Image paintTiles() {
    // Floor tiles half a metre square in light grout.
    Canvas c(256, 256);
    c.apply([](float u, float v, Color) {
        int x = int(u * 256), y = int(v * 256);
        if (x % 64 < 2 || y % 64 < 2) return grey(0.7f);
        float tone = 0.9f + 0.1f * hash01(x / 64, y / 64, 41);
        float speck = hash01(x, y, 42) > 0.97f ? -0.06f : 0.0f;
        return grey(tone + speck + (fbm(u, v, 16, 2, 43) - 0.5f) * 0.05f);
    });
    return c.image();
}

models::Image paintStripes() {
    // Bands half a metre wide, with a little grime.
    Canvas c(128, 128);
    c.apply([](float u, float v, Color) {
        bool light = int(u * 128) < 64;
        float g = (light ? 1.0f : 0.7f) + (fbm(u, v, 8, 3, 51) - 0.5f) * 0.08f;
        return grey(g);
    });
    return c.image();
}

models::Image paintChecker() {
    Canvas c(256, 256);
    c.apply([](float u, float v, Color) {
        bool light = (int(u * 2) + int(v * 2)) % 2 == 0;
        return grey((light ? 1.0f : 0.72f) + (fbm(u, v, 8, 2, 61) - 0.5f) * 0.04f);
    });
    return c.image();
}

models::Image paintConcrete() {
    Canvas c(256, 256);
    c.apply([](float u, float v, Color) {
        float blotch = fbm(u, v, 4, 4, 71);
        float g = 0.9f + (blotch - 0.5f) * 0.16f;
        float pore = hash01(int(u * 256), int(v * 256), 72);
        if (pore < 0.015f) g -= 0.18f;
        // Where the shuttering boards met, a metre apart.
        int y = int(v * 256) % 128;
        if (y < 2) g -= 0.05f;
        return grey(g);
    });
    return c.image();
}

models::Image paintRoadPaint() {
    // Road paint, worn through to the dark road in patches and along fine cracks.
    Canvas c(128, 128);
    c.apply([](float u, float v, Color) {
        float wear = fbm(u, v, 4, 4, 81);
        float grit = hash01(int(u * 128), int(v * 128), 82);
        float paint = std::clamp((0.66f - wear) * 12, 0.0f, 1.0f);
        float g = 0.32f + (0.97f - 0.32f) * paint - (grit > 0.9f ? 0.05f : 0.0f);
        return grey(g);
    });
    Rng rng(83);
    for (int k = 0; k < 3; ++k) crack(c, rng, {rng.range(0, 128), rng.range(0, 128)}, 8, 0.8f, 0.45f);
    return c.image();
}

models::Image paintPlanks() {
    // Deck boards 0.2 m wide running along u, with grain and dark gaps.
    Canvas c(256, 256);
    const float boardPx = 25.6f;
    c.apply([&](float u, float v, Color) {
        float y = v * 256;
        int board = int(y / boardPx);
        float inBoard = std::fmod(y, boardPx);
        if (inBoard < 1.6f) return grey(0.35f);
        float grain = fbm2(u + 0.37f * float(board), v, 2, 20, 3, 91);
        float rings = 0.5f + 0.5f * std::sin((grain * 18 + v * 40) * 2);
        float g = 0.78f + 0.14f * hash01(board, 0, 92) + rings * 0.08f;
        // A butt joint somewhere along each board.
        float joint = std::fmod(u * 256 + hash01(board, 1, 93) * 256, 256.0f);
        if (joint < 1.5f) g = 0.4f;
        return grey(g);
    });
    return c.image();
}

models::Image paintTyre() {
    // Round a tyre (u, four repeats to a turn) and across it (v): sidewall, tread, sidewall.
    // The tread has two grooves round it and slanted blocks between; the outer sidewall carries
    // raised letters.
    Canvas c(256, 128);
    c.apply([](float u, float v, Color) {
        float g = 0.85f + (fbm(u, v, 8, 2, 101) - 0.5f) * 0.06f;
        if (v > 0.3f && v < 0.7f) {
            float across = (v - 0.3f) / 0.4f;
            float slant = std::fmod(u * 16 + across * 0.6f + 8, 1.0f);
            bool groove = std::fabs(across - 0.33f) < 0.05f || std::fabs(across - 0.67f) < 0.05f ||
                          (slant < 0.12f && (across < 0.3f || across > 0.7f)) ||
                          (slant > 0.5f && slant < 0.58f);
            g = groove ? 0.35f : 1.0f;
        } else if (std::fabs(v - 0.3f) < 0.02f || std::fabs(v - 0.7f) < 0.02f) {
            g = 0.7f;  // the shoulder's edge
        }
        return grey(g);
    });
    c.text("TRUCKBAY", 64 - Canvas::textWidth("TRUCKBAY", 1.5f) / 2, 100, 1.5f, grey(1.0f));
    c.text("TRUCKBAY", 192 - Canvas::textWidth("TRUCKBAY", 1.5f) / 2, 100, 1.5f, grey(1.0f));
    return c.image();
}

models::Image paintPlate() {
    // A number plate: the blue band with the country letters, black characters on white.
    Canvas c(128, 32, grey(0.96f));
    c.rect(0, 0, 14, 32, {0.1f, 0.25f, 0.75f, 1});
    c.text("TR", 2, 18, 1, grey(1.0f));
    std::string number = "34 TB 07";
    c.text(number, 16 + (112 - Canvas::textWidth(number, 2.6f)) / 2, 7, 2.6f, grey(0.05f));
    c.rect(0, 0, 128, 1, grey(0.2f));
    c.rect(0, 31, 128, 32, grey(0.2f));
    return c.image();
}

models::Image paintMetal() {
    // Brushed steel: fine streaks along u.
    Canvas c(128, 128);
    c.apply([](float u, float v, Color) {
        float streak = fbm2(u, v, 1, 32, 3, 111);
        return grey(0.86f + (streak - 0.5f) * 0.2f +
                    (hash01(int(u * 128), int(v * 128), 112) - 0.5f) * 0.03f);
    });
    return c.image();
}

}  // namespace tb::assetgen
