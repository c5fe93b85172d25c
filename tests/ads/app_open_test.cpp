// The app-open ad: shown on a return from the background, at most once per run, with its
// handlers' work queued on the SDK's main-thread executor.
#include <gtest/gtest.h>

#include "ads_test.h"

namespace adstest {
namespace {

using game::AdManager;

const char* const kPresented = "AppOpenAd presented.";
const char* const kImpression = "AppOpenAd recorded an impression.";
const char* const kDismissed = "AppOpenAd dismissed.";

class AppOpen : public ::testing::Test {
protected:
    // The SDK is configured before the scene loads, because the manager requests its ads when it
    // starts: a "fail-next" given later would miss the first load. The second that follows lets
    // the load finish or fail before a test looks at it. The paid value comes back in the log line
    // the first test compares.
    void start(const std::string& command = "") {
        g.ads("play-length 2");
        if (!command.empty()) g.ads(command);
        g.sdk().config().paidValue = {1, 2500, "EUR"};
        g.startManager();
        g.runFor(1);
    }
    // Dereferences the manager, so it may be called only after start().
    AdManager& m() { return *g.manager(); }
    AdsGame g;
};

TEST_F(AppOpen, AReturnFromTheBackgroundShowsItOnceForTheRun) {
    start();
    ASSERT_TRUE(m().appOpenAd);
    // A second owner keeps the ad object alive once the manager drops its pointer, so
    // isDestroyed() can still be asked at the end.
    std::shared_ptr<tb::ads::AppOpenAd> ad = m().appOpenAd;
    g.backgroundAndReturn();
    // The presented event flips the flag inside the event; its log line follows a frame later.
    ASSERT_TRUE(g.runUntil([&] { return m().isShowingAppOpenAd; }, 1));
    EXPECT_TRUE(g.onScreen(AdFormat::AppOpen));
    EXPECT_EQ(g.count(kPresented), 0);
    // Taken after the flag flipped and before the next frame, so the comparison below covers
    // exactly the lines that frame writes, in order.
    const size_t from = g.logSize();
    g.frames(1);
    EXPECT_EQ(g.linesSince(from),
              (std::vector<std::string>{kPresented, kImpression,
                                        "AppOpenAd received a paid event. (currency: EUR, value: 2500"}));

    // Back again while it is on screen: not shown a second time.
    g.backgroundAndReturn();
    g.frames(2);
    ASSERT_TRUE(g.runUntilOffScreen());
    EXPECT_FALSE(m().isShowingAppOpenAd);
    EXPECT_TRUE(m().appOpenAd) << "destroyed by the queued work, in the next frame";
    g.frames(1);
    EXPECT_EQ(g.count(kDismissed), 1);
    EXPECT_FALSE(m().appOpenAd);
    EXPECT_TRUE(ad->isDestroyed());

    // The ad has been used and no other was loaded, so this third return has nothing to present;
    // the load count stays at 1.
    g.backgroundAndReturn();
    g.runFor(3);
    EXPECT_FALSE(g.sdk().fullScreenAd());
    EXPECT_EQ(g.count(kPresented), 1);
    EXPECT_EQ(g.loads(AdFormat::AppOpen), 1);
    EXPECT_EQ(g.errorCount(), 0);
}

TEST_F(AppOpen, AReturnWithoutAnEarlierPauseAlsoShowsIt) {
    start();
    g.engine.setApplicationPaused(false);
    ASSERT_TRUE(g.runUntil([&] { return g.onScreen(AdFormat::AppOpen); }, 1));
}

TEST_F(AppOpen, AButtonShowsItToo) {
    start();
    ASSERT_TRUE(g.press("/Canvas/ShowAppOpenAd"));
    ASSERT_TRUE(g.runUntil([&] { return g.onScreen(AdFormat::AppOpen); }, 1));
}

TEST_F(AppOpen, AFailedLoadLeavesNothingToShow) {
    start("fail-next app-open");
    EXPECT_EQ(g.count("appopen not loading"), 1);
    EXPECT_FALSE(m().appOpenAd);
    g.backgroundAndReturn();
    g.runFor(2);
    EXPECT_FALSE(g.sdk().fullScreenAd());
    EXPECT_EQ(g.loads(AdFormat::AppOpen), 1) << "no second load";
}

TEST_F(AppOpen, AFailedPresentationDiscardsTheAdWithoutALogLine) {
    start();
    // Another ad holds the screen.
    AdManager::InsterstitialGoster();
    // The interstitial must be on screen before the return, since it is what makes the app-open
    // presentation fail.
    ASSERT_TRUE(g.runUntil([&] { return g.onScreen(AdFormat::Interstitial); }, 1));
    std::shared_ptr<tb::ads::AppOpenAd> ad = m().appOpenAd;
    const size_t from = g.logSize();
    g.backgroundAndReturn();
    ASSERT_TRUE(g.runUntil([&] { return !m().appOpenAd; }, 1));
    EXPECT_TRUE(ad->isDestroyed());
    EXPECT_FALSE(m().isShowingAppOpenAd);
    EXPECT_TRUE(g.linesSince(from).empty());
    // The screen has to be free again; otherwise the last check could pass because of the
    // interstitial and not because the app-open ad is gone.
    ASSERT_TRUE(g.runUntilOffScreen());
    g.backgroundAndReturn();
    g.runFor(2);
    EXPECT_FALSE(g.sdk().fullScreenAd());
}

}  // namespace
}  // namespace adstest
