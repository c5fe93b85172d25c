#pragma once
// What the window draws over the scene's own UI: the simulated ads SDK's full-screen ad and
// banners, the loading screen while a scene loads, and the 3D texts standing in the world.
#include <imgui.h>

#include <string>
#include <vector>

#include "platform/ads/ads_sdk.h"
#include "platform/core/engine.h"
#include "platform/render/scene_view.h"
#include "platform/ui/canvas_layout.h"
#include "platform/ui/fonts.h"

namespace tb::ui {

// The full-screen ad, if one is on screen: a backdrop over everything, the ad's kind and unit,
// a countdown and a close button. Returns true while it covers the game.
bool drawFullScreenAd(Engine& engine, ads::AdsSdk& sdk, const CanvasLayout& layout, const Fonts& fonts);
// Banners as strips docked at their positions, sized in density-independent pixels.
void drawBanners(const ads::AdsSdk& sdk, const CanvasLayout& layout, const Fonts& fonts);
// Where a banner of `size` docks in a window (window pixels).
Rect bannerRect(ads::AdPosition position, ads::AdSize size, const CanvasLayout& layout);

// The loading screen, `progress` 0..1.
void drawLoadingScreen(const std::string& scene, float progress, const CanvasLayout& layout,
                       const Fonts& fonts);

// The top of the canvas (reference pixels) held by the HUD: the coins, the hits, the clock and
// the level's title. No 3D text is drawn there.
inline constexpr float kHudBandCanvasPx = 112;
// Near labels stop growing at this height (reference pixels): a sign passed close by must not
// fill the picture.
inline constexpr float kWorldLabelMaxCanvasPx = 46;

// The scene's 3D texts, projected with the renderer's matrices onto the window (drawn behind
// the UI), shrinking with distance. Labels the renderer found hidden behind something are not
// drawn, nor any that would overlap a nearer one or reach into the HUD's band.
void drawWorldLabels(const std::vector<render::Label3D>& labels, const render::Mat4& viewProj,
                     const render::Mat4& view, float fovDeg, const CanvasLayout& layout, const Fonts& fonts);

}  // namespace tb::ui
