// What the renderer sees of banners.
#include <gtest/gtest.h>

#include "ads_test_support.h"

namespace tb::ads::test {
namespace {

// Checks two views of the same banner, isVisible() on the handle and visibleBanners() on the sdk.
// The list holds it only while it is loaded, shown and not destroyed.
TEST(BannerTest, AppearsOnceLoadedUnlessHiddenAndFollowsShowAndHide) {
    Harness h;
    auto banner = h.sdk.createBannerView("banner", AdSize::banner(), AdPosition::BottomRight);
    banner->loadAd({});
    EXPECT_FALSE(banner->isVisible()) << "nothing to show before the ad has loaded";
    h.runFor(1);
    ASSERT_TRUE(banner->isVisible());
    std::vector<BannerState> drawn = h.sdk.visibleBanners();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].adUnitId, "banner");
    EXPECT_EQ(drawn[0].position, AdPosition::BottomRight);
    EXPECT_EQ(drawn[0].size, (AdSize{320, 50}));

    banner->hide();
    EXPECT_TRUE(h.sdk.visibleBanners().empty());
    banner->show();
    EXPECT_EQ(h.sdk.visibleBanners().size(), 1u);
    banner->destroy();
    EXPECT_TRUE(h.sdk.visibleBanners().empty());
}

// hide() lands while the load is still pending, so the load must finish without making the banner
// visible. Loaded and visible are separate states.
TEST(BannerTest, HiddenRightAfterCreationStaysHiddenWhenItLoads) {
    Harness h;
    auto banner = h.sdk.createBannerView("banner", AdSize::banner(), AdPosition::Top);
    banner->loadAd({});
    banner->hide();
    h.runFor(1);
    EXPECT_TRUE(banner->isLoaded());
    EXPECT_FALSE(banner->isVisible());
}

TEST(BannerTest, FailedReloadKeepsTheAdAlreadyShown) {
    Harness h;
    auto banner = h.sdk.createBannerView("banner", AdSize::banner(), AdPosition::Top);
    banner->loadAd({});
    h.runFor(1);
    // Armed after the first load has completed, so only the reload fails, and the ad from the
    // first load must stay up.
    h.sdk.failNext(FailPoint::BannerLoad);
    banner->loadAd({});
    h.runFor(1);
    EXPECT_TRUE(banner->isVisible());
}

TEST(BannerTest, PositionCodeOutsideTheSevenDocksAtTheTop) {
    Harness h;
    std::vector<std::string> trace;
    h.sdk.setTrace([&](std::string_view line) { trace.emplace_back(line); });
    auto banner = h.sdk.createBannerView("banner", AdSize::banner(), static_cast<AdPosition>(9));
    EXPECT_EQ(banner->position(), AdPosition::Top);
    // Guards the trace.back() below, which is undefined on an empty vector.
    ASSERT_FALSE(trace.empty());
    EXPECT_NE(trace.back().find("position code 9"), std::string::npos) << trace.back();
    // A valid code must pass through unchanged, which rules out a fallback that sends every
    // position to Top.
    EXPECT_EQ(h.sdk.createBannerView("b", AdSize::banner(), AdPosition::Center)->position(),
              AdPosition::Center);
}

}  // namespace
}  // namespace tb::ads::test
