// Showing an interstitial: at once when loaded, within 2.5 s of real time otherwise, the
// 10-second request deadline, two show requests in a row, and the reload after every close.
#include <gtest/gtest.h>

#include "ads_test.h"

namespace adstest {
namespace {

using game::AdManager;

// Runs frames until the interstitial is on screen or `limit` seconds passed; when it showed,
// in real seconds after the moment `from`, or -1.
double shownAfter(AdsGame& g, double from, double limit) {
    if (!g.runUntil([&] { return g.onScreen(AdFormat::Interstitial); }, limit)) return -1;
    return g.now() - from;
}

TEST(AdManagerInterstitial, ALoadedAdShowsAtOnceWithoutAWait) {
    AdsGame g;
    g.startManager();
    g.runFor(1);
    ASSERT_TRUE(AdManager::InterstitialHazirMi());
    ASSERT_TRUE(g.press("/Canvas/InsterstitialGoster"));
    EXPECT_FALSE(g.manager()->interstitialGosterCoroutine);
    g.frames(1);
    EXPECT_TRUE(g.onScreen(AdFormat::Interstitial));
    EXPECT_EQ(g.loads(AdFormat::Interstitial), 1);
}

TEST(AdManagerInterstitial, ShowRequestsWaitUpToTwoAndAHalfSecondsOfRealTime) {
    struct Case {
        const char* name;
        std::string startCommand;  // before start-up
        std::string laterDelay;    // load-delay for requests after start-up
        double callAt;             // real seconds after start-up
        double timeScale;
        int requestsAfterCall;
        bool shown;
        double shownBy;  // seconds after the call, when shown
    };
    const Case cases[] = {
        // 4 s after the request, nothing loaded yet: no new request; the ad loading at 5 s shows.
        {"arrives in the window", "load-delay 5", "load-delay 5", 4, 1, 1, true, 1.1},
        {"arrives in the window while paused", "load-delay 5", "load-delay 5", 4, 0, 1, true, 1.1},
        // The same request loading at 8 s is too late: the show is dropped silently.
        {"too late", "load-delay 8", "load-delay 8", 4, 1, 1, false, 0},
        // 12 s after a request that failed unseen: it counts as lost and is made again.
        {"lost request is made again", "fail-next interstitial", "load-delay 0.5", 12, 1, 2, true, 0.6},
        {"lost request made again, too slow", "fail-next interstitial", "load-delay 3", 12, 1, 2, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsGame g;
        g.ads(c.startCommand);
        g.startManager();
        g.ads(c.laterDelay);
        const double start = g.now();
        g.runFor(c.callAt - (g.now() - start) - 1.0 / 60);
        g.engine.setTimeScale(c.timeScale);
        AdManager* m = g.manager();
        std::shared_ptr<tb::ads::InterstitialAd> before = m->interstitialReklam;
        ASSERT_FALSE(AdManager::InterstitialHazirMi());

        AdManager::InsterstitialGoster();
        const double calledAt = g.now();
        EXPECT_EQ(g.loads(AdFormat::Interstitial), c.requestsAfterCall);
        EXPECT_EQ(before->isDestroyed(), c.requestsAfterCall == 2) << "a lost request's ad is destroyed";
        EXPECT_TRUE(m->interstitialGosterCoroutine);
        const double shown = shownAfter(g, calledAt, 4.0);
        if (c.shown) {
            EXPECT_GE(shown, 0);
            EXPECT_LE(shown, c.shownBy);
        } else {
            EXPECT_LT(shown, 0) << "shown " << shown << " s after the call";
            EXPECT_FALSE(m->isSequenceRunning(m->interstitialGosterCoroutine)) << "the wait has ended";
        }
    }
}

TEST(AdManagerInterstitial, ADroppedShowLeavesTheLoadForALaterRequest) {
    AdsGame g;
    g.ads("load-delay 8");
    g.startManager();
    g.runFor(4);
    AdManager::InsterstitialGoster();
    ASSERT_TRUE(g.runUntil([] { return AdManager::InterstitialHazirMi(); }, 6));
    g.frames(5);
    EXPECT_FALSE(g.sdk().fullScreenAd()) << "loaded after the window: not shown by itself";
    AdManager::InsterstitialGoster();
    g.frames(1);
    EXPECT_TRUE(g.onScreen(AdFormat::Interstitial));
    EXPECT_EQ(g.loads(AdFormat::Interstitial), 1);
}

TEST(AdManagerInterstitial, TwoShowRequestsInARowOnlyTheSecondWaits) {
    struct Case {
        const char* delay;
        bool shown;
    };
    // Calls at 1 s and 2 s: the ad loading at 4 s is inside the second call's window (to 4.5 s)
    // and outside the first's (to 3.5 s); the one loading at 5 s is outside both.
    for (const Case c : {Case{"load-delay 4", true}, Case{"load-delay 5", false}}) {
        SCOPED_TRACE(c.delay);
        AdsGame g;
        g.ads(c.delay);
        g.startManager();
        AdManager* m = g.manager();
        g.runFor(1 - g.now());
        AdManager::InsterstitialGoster();
        const tb::SequenceHandle first = m->interstitialGosterCoroutine;
        g.runFor(1);
        ASSERT_TRUE(m->isSequenceRunning(first));
        AdManager::InsterstitialGoster();
        EXPECT_FALSE(m->isSequenceRunning(first)) << "the first wait is stopped";
        EXPECT_TRUE(m->isSequenceRunning(m->interstitialGosterCoroutine));
        EXPECT_EQ(g.loads(AdFormat::Interstitial), 1);
        EXPECT_EQ(shownAfter(g, g.now(), 4.0) >= 0, c.shown);
    }
}

TEST(AdManagerInterstitial, EveryCloseDestroysTheAdAndRequestsANewOne) {
    AdsGame g;
    g.ads("play-length 2");
    g.startManager();
    g.runFor(1);
    AdManager* m = g.manager();
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        std::shared_ptr<tb::ads::InterstitialAd> shown = m->interstitialReklam;
        ASSERT_TRUE(AdManager::InterstitialHazirMi());
        AdManager::InsterstitialGoster();
        ASSERT_TRUE(g.runUntil([&] { return g.onScreen(AdFormat::Interstitial); }, 1));
        if (round == 2) {
            ASSERT_TRUE(g.sdk().closeShownAd()) << "closed early by the player";
        }
        ASSERT_TRUE(g.runUntilOffScreen());
        EXPECT_TRUE(shown->isDestroyed());
        EXPECT_NE(m->interstitialReklam, shown);
        EXPECT_EQ(g.loads(AdFormat::Interstitial), round + 1);
        EXPECT_NEAR(m->interstitialIstekTimeoutZamani, g.now() + 10, 0.05);
        g.runFor(1);
    }
}

TEST(AdManagerInterstitial, ReklamAlRequestsOnlyWhenNothingIsLoaded) {
    AdsGame g;
    g.ads("load-delay 3");
    g.startManager();
    g.runFor(1);
    // Not loaded yet: a new request, although the first is still outstanding.
    ASSERT_TRUE(g.press("/Canvas/InterstitialReklamAl"));
    EXPECT_EQ(g.loads(AdFormat::Interstitial), 2);
    ASSERT_TRUE(g.runUntil([] { return AdManager::InterstitialHazirMi(); }, 4));
    AdManager::InterstitialReklamAl();
    EXPECT_EQ(g.loads(AdFormat::Interstitial), 2);
}

}  // namespace
}  // namespace adstest
