/*
 * Turns a sprite name into a picture kind and paints that kind as vector shapes on an ImGui draw
 * list. The two steps are separate and keep no state between calls: spriteKind looks for words in
 * the name, and drawSprite takes a kind with a box, tint, angle and fill. drawSprite reduces the
 * box to a centre, a radius and the angle's cosine and sine; apart from the plain panel and the
 * ring, shapes are given in units of that radius, so one set of numbers serves any size. Parts are
 * laid down back to front, since later ones cover earlier ones.
 */
#include "platform/ui/sprites.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace tb::ui {

namespace {

// A plain substring test, so a word also matches inside a longer one. It is case-sensitive;
// spriteKind lower-cases the name before asking.
bool has(const std::string& s, const char* word) { return s.find(word) != std::string::npos; }

// Multiplies a colour's channels (keeps its alpha).
ImU32 shade(ImU32 c, float k) {
    // Goes through floats so that the product can be capped at 1: a factor above 1 brightens up to
    // full instead of wrapping round in the byte.
    ImVec4 v = ImGui::ColorConvertU32ToFloat4(c);
    return ImGui::ColorConvertFloat4ToU32(
        {std::min(1.0f, v.x * k), std::min(1.0f, v.y * k), std::min(1.0f, v.z * k), v.w});
}

// Scales the alpha instead of replacing it, so an opaque colour with 0.55 ends at 0.55 and a
// half-clear one at about 0.28.
ImU32 withAlpha(ImU32 c, float a) {
    ImVec4 v = ImGui::ColorConvertU32ToFloat4(c);
    return ImGui::ColorConvertFloat4ToU32({v.x, v.y, v.z, v.w * a});
}

// The sprite's own coordinates: the origin at the centre, x to the right and y down, as on the
// screen. With y down, the signs in at() make a positive angle turn counter-clockwise: at a
// quarter turn cs is 0 and sn is 1, so at(1, 0) lands at c.y - r, straight above the centre.
struct Frame {
    ImVec2 c;
    float r;  // half the smaller side
    float cs, sn;
    // A point given relative to the centre in units of r, turned with the sprite.
    ImVec2 at(float x, float y) const { return {c.x + (x * cs + y * sn) * r, c.y + (-x * sn + y * cs) * r}; }
};

// The points must form a convex outline, as ImGui's convex fill does not handle dents, and must
// fit the buffer of 16; the callers here pass three or four.
void polygon(ImDrawList* dl, const Frame& f, std::initializer_list<ImVec2> pts, ImU32 col) {
    ImVec2 buf[16];
    int n = 0;
    for (ImVec2 p : pts) buf[n++] = f.at(p.x, p.y);
    dl->AddConvexPolyFilled(buf, n, col);
}

void steeringWheel(ImDrawList* dl, const Frame& f, ImU32 col) {
    ImU32 dark = shade(col, 0.35f);
    // The dark ring is wider than the tinted one on the same radius, so an edge of 0.04 r shows on
    // both sides: 0.76 to 0.96 against 0.80 to 0.92.
    dl->AddCircle(f.c, f.r * 0.86f, dark, 48, f.r * 0.2f);
    dl->AddCircle(f.c, f.r * 0.86f, col, 48, f.r * 0.12f);
    // Three spokes, the lower one pointing down when straight.
    for (float a : {90.0f, 210.0f, 330.0f}) {
        // As y points down, 90 degrees is the bottom, and 210 and 330 are the upper left and upper
        // right.
        float rad = a * 3.14159265f / 180.0f;
        ImVec2 dir{std::cos(rad), std::sin(rad)};
        // The spokes run from 0.2 to 0.8 r, so the hub drawn next (0.24 r) hides their inner ends
        // and the outer ends meet the rim's inner edge.
        dl->AddLine(f.at(dir.x * 0.2f, dir.y * 0.2f), f.at(dir.x * 0.8f, dir.y * 0.8f), col, f.r * 0.12f);
    }
    dl->AddCircleFilled(f.c, f.r * 0.24f, dark, 24);
    dl->AddCircleFilled(f.c, f.r * 0.18f, col, 24);
    // A mark at the top shows how far the wheel is turned.
    dl->AddCircleFilled(f.at(0, -0.86f), f.r * 0.08f, IM_COL32(230, 60, 40, 255), 12);
}

void arrow(ImDrawList* dl, const Frame& base, float angle, ImU32 col) {
    Frame f = base;
    // Adds the arrow's own direction to the sprite's turn. The angle is recovered from the stored
    // sine and cosine, so an up arrow in a sprite turned by 90 degrees points left.
    float a = std::atan2(base.sn, base.cs) + angle;
    f.cs = std::cos(a), f.sn = std::sin(a);
    dl->AddCircleFilled(f.c, f.r * 0.95f, withAlpha(IM_COL32(20, 24, 32, 255), 0.55f), 32);
    dl->AddCircle(f.c, f.r * 0.95f, col, 32, f.r * 0.06f);
    // Pointing right before turning.
    polygon(dl, f, {{0.55f, 0}, {-0.15f, -0.5f}, {-0.15f, 0.5f}}, col);
    // The shaft reaches 0.05 r into the head, which leaves no gap between them. For an up arrow
    // the two corners land at (-0.18, 0.55) and (0.18, 0.1), an upright bar under the head.
    dl->AddRectFilled(f.at(-0.55f, -0.18f), f.at(-0.1f, 0.18f), col);
}

// `width` is half the pedal's width in units of r, while the half height stays at 0.9: drawSprite
// passes 0.5 for the narrow pedal and 0.8 for the brake.
void pedal(ImDrawList* dl, const Frame& f, ImU32 col, float width) {
    ImVec2 a = f.at(-width, -0.9f), b = f.at(width, 0.9f);
    dl->AddRectFilled(a, b, shade(col, 0.45f), f.r * 0.15f);
    dl->AddRect(a, b, col, f.r * 0.15f, 0, f.r * 0.06f);
    for (int i = 0; i < 5; ++i) {
        // Five grooves at -0.6, -0.3, 0, 0.3 and 0.6, evenly spread about the centre.
        float y = -0.6f + float(i) * 0.3f;
        dl->AddLine(f.at(-width * 0.7f, y), f.at(width * 0.7f, y), col, f.r * 0.07f);
    }
}

void star(ImDrawList* dl, const Frame& f, ImU32 col, bool hollow) {
    ImVec2 pts[10];
    for (int i = 0; i < 10; ++i) {
        // Starts at the top (minus 90 degrees with y down) and steps by 36 degrees, so even
        // indices are the tips and odd ones the notches between them.
        float a = -3.14159265f / 2 + float(i) * 3.14159265f / 5;
        float r = i % 2 ? 0.42f : 0.95f;
        pts[i] = f.at(std::cos(a) * r, std::sin(a) * r);
    }
    if (hollow) {
        dl->AddPolyline(pts, 10, col, ImDrawFlags_Closed, f.r * 0.08f);
        return;
    }
    // Filled as five triangles on a pentagon: the star is not convex.
    for (int i = 0; i < 10; i += 2) dl->AddTriangleFilled(pts[i], pts[(i + 1) % 10], pts[(i + 9) % 10], col);
    ImVec2 inner[5];
    // The notches 1, 3, 5, 7 and 9 bound the convex middle that the tip triangles leave open.
    for (int i = 0; i < 5; ++i) inner[i] = pts[i * 2 + 1];
    dl->AddConvexPolyFilled(inner, 5, col);
}

}  // namespace

// The tests run from top to bottom and the first match wins, so their order is part of the naming
// rules: "brake_pedal" is a brake because that word is tested before "pedal", and "play_circle" is
// a play button because "circle" comes later.
SpriteKind spriteKind(const std::string& name) {
    std::string n;
    // The cast matters: tolower is undefined for negative values, which bytes above 127 become
    // where char is signed.
    for (char c : name) n += char(std::tolower(static_cast<unsigned char>(c)));
    if (n.empty()) return SpriteKind::Panel;
    // The bare directions must be the whole name, while "arrow" may stand anywhere in it. An arrow
    // that names no direction, such as "arrow", falls through to the right-pointing one.
    if (has(n, "arrow") || n == "left" || n == "right" || n == "up" || n == "down") {
        if (has(n, "left")) return SpriteKind::ArrowLeft;
        if (has(n, "up")) return SpriteKind::ArrowUp;
        if (has(n, "down")) return SpriteKind::ArrowDown;
        return SpriteKind::ArrowRight;
    }
    if (has(n, "wheel") || has(n, "steer") || has(n, "direksiyon")) return SpriteKind::SteeringWheel;
    if (has(n, "reverse"))
        return has(n, "on") && !has(n, "off") ? SpriteKind::ReverseOn : SpriteKind::Reverse;
    if (has(n, "brake") || has(n, "fren")) return SpriteKind::BrakePedal;
    if (has(n, "pedal") || has(n, "gas") || has(n, "throttle")) return SpriteKind::Pedal;
    if (has(n, "horn") || has(n, "korna")) return SpriteKind::Horn;
    if (has(n, "camera") || has(n, "cam")) return SpriteKind::Camera;
    if (has(n, "pause")) return SpriteKind::Pause;
    // The || binds tighter than the ?:, so either word makes the star hollow: "star_off" gives
    // StarEmpty, "star_gold" gives Star.
    if (has(n, "star")) return has(n, "empty") || has(n, "off") ? SpriteKind::StarEmpty : SpriteKind::Star;
    if (has(n, "coin") || has(n, "money")) return SpriteKind::Coin;
    if (has(n, "lock")) return SpriteKind::Lock;
    if (has(n, "play")) return SpriteKind::Play;
    if (has(n, "circle") || has(n, "round")) return SpriteKind::Circle;
    if (has(n, "frame") || has(n, "outline")) return SpriteKind::Frame;
    return SpriteKind::Panel;
}

// `fill` affects the panel alone. The letter of the reverse button and the ring of Frame stay
// upright whatever the angle.
void drawSprite(ImDrawList* dl, SpriteKind kind, ImVec2 min, ImVec2 max, ImU32 col, float radians,
                float fill) {
    fill = std::clamp(fill, 0.0f, 1.0f);
    Frame f{{(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f},
            std::min(max.x - min.x, max.y - min.y) * 0.5f,
            std::cos(radians),
            std::sin(radians)};
    // Nothing is drawn for a box whose smaller side is one pixel or less, nor for a fully clear
    // tint. This also guards the panel's division by r, and it hides the coin, whose colours are
    // otherwise fixed.
    if (f.r <= 0.5f || (col >> IM_COL32_A_SHIFT) == 0) return;
    switch (kind) {
        case SpriteKind::Panel: {
            if (fill <= 0) return;
            // The exact comparison picks the plain rectangle for an unturned panel; other angles
            // need the corners worked out one by one.
            if (radians == 0) {
                dl->AddRectFilled(min, {min.x + (max.x - min.x) * fill, max.y}, col);
            } else {
                // Half sizes in units of r, so the smaller is 1. A 200 by 100 box has r = 50, hw =
                // 2 and hh = 1; with a fill of 0.25 the right edge is -2 + 4 * 0.25 = -1, a
                // quarter of the way across.
                float hw = (max.x - min.x) * 0.5f / f.r, hh = (max.y - min.y) * 0.5f / f.r;
                float right = -hw + 2 * hw * fill;
                polygon(dl, f, {{-hw, -hh}, {right, -hh}, {right, hh}, {-hw, hh}}, col);
            }
            return;
        }
        case SpriteKind::SteeringWheel:
            steeringWheel(dl, f, col);
            return;
        case SpriteKind::ArrowRight:
            arrow(dl, f, 0, col);
            return;
        case SpriteKind::ArrowLeft:
            arrow(dl, f, 3.14159265f, col);
            return;
        case SpriteKind::ArrowUp:
            arrow(dl, f, 3.14159265f / 2, col);
            return;
        case SpriteKind::ArrowDown:
            arrow(dl, f, -3.14159265f / 2, col);
            return;
        case SpriteKind::Pedal:
            pedal(dl, f, col, 0.5f);
            return;
        case SpriteKind::BrakePedal:
            pedal(dl, f, col, 0.8f);
            return;
        case SpriteKind::Horn: {
            // This dark disc has its own fixed alpha and does not follow the tint, so a light
            // picture stays readable over a bright scene.
            dl->AddCircleFilled(f.c, f.r * 0.95f, withAlpha(IM_COL32(20, 24, 32, 255), 0.55f), 32);
            // The horn is a small block and a flaring bell that share the edge at x = -0.2; two
            // strokes to the right stand for the sound.
            polygon(dl, f, {{-0.55f, -0.18f}, {-0.2f, -0.18f}, {-0.2f, 0.18f}, {-0.55f, 0.18f}}, col);
            polygon(dl, f, {{-0.2f, -0.18f}, {0.45f, -0.55f}, {0.45f, 0.55f}, {-0.2f, 0.18f}}, col);
            for (float k : {0.62f, 0.78f}) dl->AddLine(f.at(k, -0.3f), f.at(k, 0.3f), col, f.r * 0.07f);
            return;
        }
        case SpriteKind::Camera: {
            dl->AddCircleFilled(f.c, f.r * 0.95f, withAlpha(IM_COL32(20, 24, 32, 255), 0.55f), 32);
            dl->AddRectFilled(f.at(-0.6f, -0.35f), f.at(0.6f, 0.45f), col, f.r * 0.1f);
            // The hump starts above the body and ends just inside it (-0.3 against the body's top
            // at -0.35), so the two join.
            dl->AddRectFilled(f.at(-0.25f, -0.5f), f.at(0.2f, -0.3f), col);
            dl->AddCircleFilled(f.at(0, 0.05f), f.r * 0.27f, shade(col, 0.3f), 24);
            dl->AddCircleFilled(f.at(0, 0.05f), f.r * 0.16f, col, 24);
            return;
        }
        case SpriteKind::Pause:
            dl->AddRectFilled(f.at(-0.45f, -0.6f), f.at(-0.12f, 0.6f), col);
            dl->AddRectFilled(f.at(0.12f, -0.6f), f.at(0.45f, 0.6f), col);
            return;
        case SpriteKind::Reverse:
        case SpriteKind::ReverseOn: {
            bool lit = kind == SpriteKind::ReverseOn;
            // Lit, the disc is a fixed amber and the letter goes dark for contrast; unlit, the
            // letter takes the tint. The ring is tinted in both states.
            dl->AddCircleFilled(
                f.c, f.r * 0.95f,
                lit ? IM_COL32(240, 170, 30, 235) : withAlpha(IM_COL32(20, 24, 32, 255), 0.55f), 32);
            dl->AddCircle(f.c, f.r * 0.95f, col, 32, f.r * 0.08f);
            ImFont* font = ImGui::GetFont();
            float px = f.r * 1.2f;
            // Measured at the size it is drawn at, so that half the width and height can be taken
            // off to centre the letter. The font is ImGui's current one, so this needs a running
            // ImGui frame.
            ImVec2 size = font->CalcTextSizeA(px, FLT_MAX, 0, "R");
            dl->AddText(font, px, {f.c.x - size.x * 0.5f, f.c.y - size.y * 0.5f},
                        lit ? IM_COL32(20, 20, 20, 255) : col, "R");
            return;
        }
        case SpriteKind::Star:
            star(dl, f, col, false);
            return;
        case SpriteKind::StarEmpty:
            star(dl, f, col, true);
            return;
        case SpriteKind::Coin: {
            dl->AddCircleFilled(f.c, f.r * 0.95f, IM_COL32(200, 150, 20, 255), 32);
            dl->AddCircleFilled(f.c, f.r * 0.78f, IM_COL32(250, 205, 50, 255), 32);
            dl->AddCircle(f.c, f.r * 0.6f, IM_COL32(200, 150, 20, 255), 32, f.r * 0.08f);
            return;
        }
        case SpriteKind::Lock: {
            // A full circle from -0.6 to 0.1; the body drawn after it starts at -0.15 and covers
            // the lower part, which leaves the arch of a padlock.
            dl->AddCircle(f.at(0, -0.25f), f.r * 0.35f, col, 24, f.r * 0.14f);
            dl->AddRectFilled(f.at(-0.55f, -0.15f), f.at(0.55f, 0.75f), col, f.r * 0.1f);
            dl->AddCircleFilled(f.at(0, 0.25f), f.r * 0.12f, shade(col, 0.3f), 12);
            return;
        }
        case SpriteKind::Circle:
            dl->AddCircleFilled(f.c, f.r, col, 40);
            return;
        case SpriteKind::Play:
            dl->AddCircleFilled(f.c, f.r * 0.95f, withAlpha(IM_COL32(20, 24, 32, 255), 0.55f), 32);
            polygon(dl, f, {{0.55f, 0}, {-0.3f, -0.5f}, {-0.3f, 0.5f}}, col);
            return;
        case SpriteKind::Frame: {
            // Drawn inside the box, so that the box is the outer edge of the ring.
            float thick = std::max(2.0f, f.r * 0.07f);
            // The stroke runs along the middle of its path, so moving the path in by half the
            // thickness keeps the outer edge on the box: with r = 50 the stroke is 3.5 pixels wide
            // and the inset 1.75.
            float in = thick * 0.5f;
            dl->AddRect({min.x + in, min.y + in}, {max.x - in, max.y - in}, col, f.r * 0.12f, 0, thick);
            return;
        }
    }
}

}  // namespace tb::ui
