/*
 * Exercises the ad overlays: a full-screen ad is loaded and shown through the SDK, then drawn and
 * clicked through the harness, while banner placement is checked as plain geometry. The ad is
 * already showing before the harness exists, because loading and showing advance with engine
 * frames and need no window. From then on every harness frame redraws it through the overlay hook,
 * whose result is kept in a flag.
 */
#include <gtest/gtest.h>

#include "imgui_harness.h"
#include "platform/ads/engine_ads.h"
#include "platform/ui/overlays.h"

namespace tb::ui {
namespace {

const char* kScene = R"({"objects": [
  { "name": "Flag", "active": false },
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "Play", "components": [ { "type": "Button", "position": [640, 360], "size": [160, 40],
        "onClick": [ { "target": "/Flag", "component": "GameObject", "op": "SetActive", "arg": true } ] } ] } ] }
]})";

TEST(Overlays, AFullScreenAdCoversTheGameCountsDownAndCloses) {
    tbtest::GameTest t;
    t.loadText("menu", kScene);
    ads::AdsSdk& sdk = t.engine.service<EngineAds>().sdk();
    sdk.config().loadDelay = 0;
    sdk.config().playLength = 3;
    auto ad = sdk.createInterstitialAd("unit-7");
    ad->loadAd({});
    t.frames(2);
    ASSERT_TRUE(ad->isLoaded());
    ad->show();
    t.frames(2);
    ASSERT_TRUE(sdk.fullScreenAd().has_value());

    Harness h(t);
    bool covered = false;
    h.overlay = [&](const CanvasLayout& layout, const Fonts& fonts) {
        covered = drawFullScreenAd(t.engine, sdk, layout, fonts);
    };
    // The game's button under the ad does not take the click.
    h.click({640, 360});
    EXPECT_TRUE(covered);
    // find gives nothing for an inactive object, so a null here means the button's SetActive
    // binding did not run.
    EXPECT_FALSE(t.find("/Flag"));
    // The close button, top right.
    h.click({1175, 50});
    auto info = sdk.fullScreenAd();
    // Closing may still be under way after the click; the two frames below let it finish.
    EXPECT_TRUE(!info || info->closing);
    h.frame({0, 0}, false);
    h.frame({0, 0}, false);
    EXPECT_FALSE(sdk.fullScreenAd().has_value());
    EXPECT_FALSE(covered);
}

TEST(Overlays, BannersDockAtTheirPositions) {
    CanvasLayout l(1920, 1080);  // scale 1.5
    struct Case {
        ads::AdPosition p;
        float x, y;
    } cases[] = {
        {ads::AdPosition::Top, 720, 0},         {ads::AdPosition::Bottom, 720, 1005},
        {ads::AdPosition::TopLeft, 0, 0},       {ads::AdPosition::TopRight, 1440, 0},
        {ads::AdPosition::BottomLeft, 0, 1005}, {ads::AdPosition::BottomRight, 1440, 1005},
        {ads::AdPosition::Center, 720, 502.5f},
    };
    for (const Case& c : cases) {
        // The 320 x 50 banner becomes 480 x 75 at scale 1.5, so a centred one starts at (1920 -
        // 480) / 2 = 720 and a bottom one at 1080 - 75 = 1005.
        Rect r = bannerRect(c.p, ads::AdSize::banner(), l);
        EXPECT_FLOAT_EQ(r.min.x, c.x) << int(c.p);
        EXPECT_FLOAT_EQ(r.min.y, c.y) << int(c.p);
        EXPECT_FLOAT_EQ(r.width(), 480);
        EXPECT_FLOAT_EQ(r.height(), 75);
    }
}

}  // namespace
}  // namespace tb::ui
