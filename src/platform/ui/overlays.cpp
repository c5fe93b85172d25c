/*
 * Draws the layers around the game's own interface: a full-screen ad, banners, a loading screen
 * and labels set at points of the 3D world. The calls belong inside an ImGui frame and keep
 * nothing between frames. Only the full-screen ad opens a window, as it has to take a click;
 * banners and the loading screen go to the foreground list, above the windows, and world labels to
 * the background list, beneath them. Closing the ad is not done while drawing but posted to the
 * engine as an event.
 */
#include "platform/ui/overlays.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ui/ui_painter.h"

namespace tb::ui {

namespace {

// The window is placed anew each frame, so its position is kept out of ImGui's settings file.
const ImGuiWindowFlags kOverlayFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                       ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoNav |
                                       ImGuiWindowFlags_NoScrollWithMouse;

bool rewarded(ads::AdFormat f) {
    return f == ads::AdFormat::Rewarded || f == ads::AdFormat::RewardedInterstitial;
}

// Rounds up, so 4.2 seconds read "5" and the count shows 1 until the time has really run out;
// negative time reads "0".
std::string whole(double seconds) { return std::to_string(int(std::ceil(std::max(0.0, seconds)))); }

}  // namespace

// Returns whether an ad is up, so the caller can tell that the screen is covered.
bool drawFullScreenAd(Engine& engine, ads::AdsSdk& sdk, const CanvasLayout& layout, const Fonts& fonts) {
    auto ad = sdk.fullScreenAd();
    if (!ad) return false;
    float w = layout.windowWidth(), h = layout.windowHeight(), s = layout.scale();
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize({w, h});
    // Asked for on each frame, so the ad stays in front of other windows and they do not take its
    // clicks.
    ImGui::SetNextWindowFocus();
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    // Opaque: the window does not draw the game behind a full-screen ad.
    ImGui::PushStyleColor(ImGuiCol_WindowBg, IM_COL32(12, 14, 22, 255));
    ImGui::Begin("##fullScreenAd", nullptr, kOverlayFlags);
    ImDrawList* dl = ImGui::GetWindowDrawList();

    // The advertiser's "creative": a card in the middle of the screen.
    Rect card{{w * 0.5f - 380 * s, h * 0.5f - 190 * s}, {w * 0.5f + 380 * s, h * 0.5f + 190 * s}};
    dl->AddRectFilledMultiColor({card.min.x, card.min.y}, {card.max.x, card.max.y},
                                IM_COL32(40, 90, 170, 255), IM_COL32(90, 60, 170, 255),
                                IM_COL32(170, 70, 110, 255), IM_COL32(40, 130, 150, 255));
    std::string kind(ads::formatName(ad->format));
    drawTextBox(dl, fonts.bold(44 * s), 44 * s, {card.min.x, card.min.y + 30 * s},
                {card.max.x, card.min.y + 110 * s}, "Advertisement", IM_COL32(255, 255, 255, 255));
    drawTextBox(dl, fonts.forSize(26 * s), 26 * s, {card.min.x, card.min.y + 115 * s},
                {card.max.x, card.min.y + 160 * s}, kind + " · " + ad->adUnitId,
                IM_COL32(230, 235, 255, 230));

    // Closing is tested first because an ad can be closed with time left. A rewarded ad with 4.2
    // seconds to go shows "Reward in 5 s".
    std::string countdown;
    if (ad->closing)
        countdown = "Closing…";
    else if (ad->secondsLeft > 0)
        countdown = (rewarded(ad->format) ? "Reward in " : "Ad ends in ") + whole(ad->secondsLeft) + " s";
    else
        countdown = rewarded(ad->format) ? "Reward earned" : "Thanks for watching";
    drawTextBox(dl, fonts.forSize(34 * s), 34 * s, {card.min.x, card.min.y + 190 * s},
                {card.max.x, card.min.y + 250 * s}, countdown, IM_COL32(255, 255, 255, 255));
    // How much of the ad has played.
    float done = ad->length > 0 ? float(std::clamp(1.0 - ad->secondsLeft / ad->length, 0.0, 1.0)) : 1.0f;
    ImVec2 bar0{card.min.x + 60 * s, card.max.y - 70 * s}, bar1{card.max.x - 60 * s, card.max.y - 50 * s};
    dl->AddRectFilled(bar0, bar1, IM_COL32(0, 0, 0, 110), 10 * s);
    // With 12 of 30 seconds left, done is 0.6 and the fill covers that share of the track. An ad
    // with a length of 0 gets a full bar instead of a division by zero.
    dl->AddRectFilled(bar0, {bar0.x + (bar1.x - bar0.x) * done, bar1.y}, IM_COL32(255, 210, 60, 255), 10 * s);

    // The close button, top right, as such ads have it.
    ImVec2 c0{w - 190 * s, 20 * s}, c1{w - 20 * s, 80 * s};
    ImGui::SetCursorScreenPos(c0);
    // This is only the area that takes the press; the visible button is drawn after it, once the
    // hover state that picks its colour is known.
    bool clicked = ImGui::InvisibleButton("##closeAd", {c1.x - c0.x, c1.y - c0.y});
    bool hovered = ImGui::IsItemHovered();
    dl->AddRectFilled(c0, c1, hovered ? IM_COL32(235, 238, 245, 255) : IM_COL32(255, 255, 255, 255), 30 * s);
    drawTextBox(dl, fonts.bold(26 * s), 26 * s, c0, c1, "×  Close", IM_COL32(20, 22, 30, 255));
    // A press while the ad is already closing is ignored, so no second close is queued.
    if (clicked && !ad->closing) {
        // Through the UI phase like any press. The sdk lives as long as the engine whose queue
        // holds this.
        engine.postUiEvent([target = &sdk] { target->closeShownAd(); });
    }
    // End is due whatever Begin returned, and the pops must match the one colour and two style
    // variables pushed above.
    ImGui::End();
    ImGui::PopStyleColor();
    ImGui::PopStyleVar(2);
    return true;
}

// Places the banner against the window's edges, not the canvas's, so a corner banner sits in the
// real corner of a window of any shape. It starts centred at the top and each case changes only
// the coordinates that differ. In a 1280 x 720 window at scale 1, a 320 x 50 banner at Bottom gets
// x = 480 and y = 670.
Rect bannerRect(ads::AdPosition position, ads::AdSize size, const CanvasLayout& layout) {
    float s = layout.scale();
    // A width or height below 1 counts as 1, so the rectangle is never empty or inverted.
    float bw = float(std::max(1, size.width)) * s, bh = float(std::max(1, size.height)) * s;
    float w = layout.windowWidth(), h = layout.windowHeight();
    float x = (w - bw) * 0.5f, y = 0;
    switch (position) {
        case ads::AdPosition::Top:
            break;
        case ads::AdPosition::Bottom:
            y = h - bh;
            break;
        case ads::AdPosition::TopLeft:
            x = 0;
            break;
        case ads::AdPosition::TopRight:
            x = w - bw;
            break;
        case ads::AdPosition::BottomLeft:
            x = 0, y = h - bh;
            break;
        case ads::AdPosition::BottomRight:
            x = w - bw, y = h - bh;
            break;
        case ads::AdPosition::Center:
            y = (h - bh) * 0.5f;
            break;
    }
    return {{x, y}, {x + bw, y + bh}};
}

void drawBanners(const ads::AdsSdk& sdk, const CanvasLayout& layout, const Fonts& fonts) {
    ImDrawList* dl = ImGui::GetForegroundDrawList();
    for (const ads::BannerState& b : sdk.visibleBanners()) {
        Rect r = bannerRect(b.position, b.size, layout);
        ImVec2 a{r.min.x, r.min.y}, z{r.max.x, r.max.y};
        dl->AddRectFilled(a, z, IM_COL32(250, 250, 250, 245));
        dl->AddRect(a, z, IM_COL32(60, 60, 70, 255), 0, 0, 1.5f);
        // A banner 50 pixels high gets 18-pixel text. Its tag then ends 4 + 27 = 31 pixels from
        // the left edge, and the text box begins at 32.4, just clear of it.
        float px = std::max(8.0f, r.height() * 0.36f);
        ImVec2 tag{a.x + 4, a.y + 4};
        dl->AddRectFilled(tag, {tag.x + px * 1.5f, tag.y + px * 0.9f}, IM_COL32(250, 190, 30, 255), 2);
        dl->AddText(fonts.bold(px * 0.7f), px * 0.7f, {tag.x + px * 0.2f, tag.y + px * 0.05f},
                    IM_COL32(30, 30, 30, 255), "Ad");
        drawTextBox(dl, fonts.forSize(px), px, {a.x + px * 1.8f, a.y}, {z.x - 4, z.y},
                    "Sponsored · " + b.adUnitId, IM_COL32(40, 40, 50, 255));
    }
}

void drawLoadingScreen(const std::string& scene, float progress, const CanvasLayout& layout,
                       const Fonts& fonts) {
    float w = layout.windowWidth(), h = layout.windowHeight(), s = layout.scale();
    ImDrawList* dl = ImGui::GetForegroundDrawList();
    // Slightly see-through, so a trace of the picture below remains visible.
    dl->AddRectFilled({0, 0}, {w, h}, IM_COL32(14, 18, 26, 238));
    drawTextBox(dl, fonts.bold(48 * s), 48 * s, {0, h * 0.5f - 90 * s}, {w, h * 0.5f - 20 * s}, "Loading…",
                IM_COL32(255, 255, 255, 255));
    drawTextBox(dl, fonts.forSize(24 * s), 24 * s, {0, h * 0.5f - 20 * s}, {w, h * 0.5f + 20 * s}, scene,
                IM_COL32(190, 200, 215, 255));
    ImVec2 a{w * 0.5f - 300 * s, h * 0.5f + 50 * s}, z{w * 0.5f + 300 * s, h * 0.5f + 70 * s};
    dl->AddRectFilled(a, z, IM_COL32(255, 255, 255, 40), 10 * s);
    // Progress outside 0 to 1 would draw the fill beyond its track; at 0 the fill is left out
    // altogether.
    float p = std::clamp(progress, 0.0f, 1.0f);
    if (p > 0) dl->AddRectFilled(a, {a.x + (z.x - a.x) * p, z.y}, IM_COL32(255, 200, 40, 255), 10 * s);
}

// Works in two passes. The first projects each label, drops those that are hidden, behind the
// camera or of an unsuitable size, and measures the rest; the second goes through them by depth
// and draws those that find room.
void drawWorldLabels(const std::vector<render::Label3D>& labels, const render::Mat4& viewProj,
                     const render::Mat4& view, float fovDeg, const CanvasLayout& layout, const Fonts& fonts) {
    if (labels.empty()) return;
    ImDrawList* dl = ImGui::GetBackgroundDrawList();
    float w = layout.windowWidth(), h = layout.windowHeight();
    // Pixels per world unit at depth 1, with fovDeg taken as the vertical angle. For h = 720 and
    // 60 degrees it is about 623.5, so a label 0.5 high at depth 10 is about 31 pixels tall. The
    // clamp keeps the tangent away from zero and from its pole at 90 degrees.
    float focal = h * 0.5f / std::tan(std::clamp(fovDeg, 1.0f, 179.0f) * kDeg2Rad * 0.5f);
    struct Placed {
        const render::Label3D* label;
        float px, depth;
        ImVec2 a, z;
    };
    std::vector<Placed> placed;
    for (const render::Label3D& l : labels) {
        if (l.hidden) continue;
        render::ScreenPoint p = render::projectToScreen(viewProj, view, l.position, w, h);
        // Also keeps the division by depth below from blowing up close to the camera.
        if (!p.inFront || p.depth <= 0.05f) continue;
        float px = l.height * focal / p.depth;
        if (px < 5 || px > h * 0.5f) continue;  // too small to read, or the camera is at it
        // The cap follows the size test, so a label coming close first stops growing and
        // disappears only when its uncapped height passes half the window.
        px = std::min(px, kWorldLabelMaxCanvasPx * layout.scale());
        // Measured with the same font and height that draw it later; otherwise the overlap test
        // would work on the wrong box.
        ImVec2 size = measureText(fonts.forSize(px), px, l.text);
        ImVec2 a{p.x - size.x * 0.5f, p.y - size.y * 0.5f};
        placed.push_back({&l, px, p.depth, a, {a.x + size.x, a.y + size.y}});
    }
    // Nearest first: a label that would overlap one nearer the camera is left out, and none
    // reaches into the band the HUD's top bar and the level's title hold.
    std::sort(placed.begin(), placed.end(),
              [](const Placed& x, const Placed& y) { return x.depth < y.depth; });
    const float hudBottom = layout.toWindow({0, kHudBandCanvasPx}).y;
    // Holds pointers into placed, which must not be sorted or grown from here on.
    std::vector<const Placed*> drawn;
    for (const Placed& p : placed) {
        // A label skipped here or for overlap never enters drawn, so it does not block the ones
        // behind it.
        if (p.a.y < hudBottom) continue;
        bool overlaps = std::any_of(drawn.begin(), drawn.end(), [&](const Placed* q) {
            // The comparisons are strict, so boxes that merely touch, such as 100 to 150 and 150
            // to 200, are both drawn.
            return p.a.x < q->z.x && q->a.x < p.z.x && p.a.y < q->z.y && q->a.y < p.z.y;
        });
        if (overlaps) continue;
        drawn.push_back(&p);
        // A little room either side: a box measured to the pixel may wrap its last word.
        float room = p.px * 0.2f;
        drawTextBox(dl, fonts.forSize(p.px), p.px, {p.a.x - room, p.a.y}, {p.z.x + room, p.z.y},
                    p.label->text, toImColor(p.label->color), Align::Centre, true);
    }
}

}  // namespace tb::ui
