// The two scene pieces that tie a scene to a live ad manager: an interstitial shown when the
// scene starts, now or if it loads within 2.5 s of real time, and the banner hidden.
#include <gtest/gtest.h>

#include "ads_test.h"
#include "menus/register.h"

namespace adstest {
namespace {

using game::AdManager;

// The scene a menu loads after the manager's: only the hook under test.
void openSceneWith(AdsGame& g, const char* hook) {
    g.loadText("Next",
               scene({std::string(R"({"name": "Hook", "components": [{"type": ")") + hook + "\"}]}"}));
}

TEST(ReklamInterstitial, ShowsAnInterstitialThatLoadsWithinTwoAndAHalfSecondsOfTheSceneStart) {
    struct Case {
        const char* name;
        double loadDelay;   // after the manager's request at start-up
        double waitBefore;  // real seconds between start-up and the hook's scene
        bool shown;
        double shownBy;  // seconds after the scene started
    };
    const Case cases[] = {
        {"loaded before the scene", 0.5, 1.0, true, 0.05},
        {"loads two seconds in", 2.0, 0.0, true, 2.1},
        {"loads three seconds in", 3.0, 0.0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsGame g(game::registerMenus);
        g.ads("load-delay " + std::to_string(c.loadDelay));
        g.startManager();
        g.runFor(c.waitBefore);
        const double sceneStart = g.now();
        openSceneWith(g, "ReklamInterstitial");
        const bool shown = g.runUntil([&] { return g.onScreen(AdFormat::Interstitial); }, 5);
        EXPECT_EQ(shown, c.shown) << "after " << g.now() - sceneStart << " s";
        if (c.shown) {
            EXPECT_LE(g.now() - sceneStart, c.shownBy);
        } else {
            EXPECT_TRUE(AdManager::InterstitialHazirMi()) << "loaded too late, and kept for a later show";
        }
        EXPECT_EQ(g.loads(AdFormat::Interstitial), 1) << "the start-up request is the one shown";
        EXPECT_TRUE(g.errors().empty());
    }
}

TEST(removebanner, HidesTheShownBannerAndLeavesItForTheNextShow) {
    AdsGame g(game::registerMenus);
    g.startManager();
    ASSERT_TRUE(g.runUntil([&] { return g.manager()->bannerReklam->isLoaded(); }, 2));
    AdManager::BannerGoster();
    ASSERT_EQ(g.sdk().visibleBanners().size(), 1u);

    openSceneWith(g, "removebanner");
    g.frames(1);
    EXPECT_TRUE(g.sdk().visibleBanners().empty());
    AdManager::BannerGoster();
    EXPECT_EQ(g.sdk().visibleBanners().size(), 1u) << "the same banner view, shown again";
    EXPECT_EQ(g.loads(AdFormat::Banner), 1);
    EXPECT_TRUE(g.errors().empty());
}

}  // namespace
}  // namespace adstest
