// The manager's start-up: the five loads in order with their requests, the single manager that
// survives loads, formats switched off by empty ids, the banner, and the class-wide operations
// without a manager.
#include <gtest/gtest.h>

#include "ads_test.h"

namespace adstest {
namespace {

using game::AdManager;
using tb::ads::AdPosition;
using tb::ads::ScreenOrientation;

// Starts the manager in different settings and reads the results from the simulated SDK's load
// history, its visible banners and the log. Most tests go through startManager, which supplies the
// ad unit ids; the tests for empty ids and for no manager load their own scenes instead. Load
// counts are the main evidence throughout, since five entries mean one start-up and a sixth would
// reveal a repeated request.
TEST(AdManagerStartUp, LoadsTheFiveFormatsInOrderBeforeTheFirstFrame) {
    AdsGame g;
    // The text starts with a comma because it is added to the manager's other JSON fields.
    g.startManager(R"(, "bannerPozisyonu": 1, "orientation": 3)");
    const auto& history = g.sdk().loadHistory();
    ASSERT_EQ(history.size(), 5u);
    struct Expected {
        AdFormat format;
        const char* id;
        std::vector<std::string> keywords;
    };
    const Expected expected[] = {
        {AdFormat::Banner, "banner-unit", {}},
        {AdFormat::Interstitial, "interstitial-unit", {}},
        {AdFormat::Rewarded, "rewarded-unit", {}},
        {AdFormat::AppOpen, "app-open-unit", {"game"}},
        {AdFormat::RewardedInterstitial, "rewarded-interstitial-unit", {}},
    };
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(history[i].format, expected[i].format);
        EXPECT_EQ(history[i].adUnitId, expected[i].id);
        EXPECT_EQ(history[i].request.keywords, expected[i].keywords);
    }
    // Entry 3 is the app-open load, the one that takes the orientation. The scene's number 3
    // becomes LandscapeLeft, as bannerPozisyonu 1 becomes Bottom below.
    EXPECT_EQ(history[3].orientation, ScreenOrientation::LandscapeLeft);
    AdManager* m = g.manager();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(m->bannerReklam);
    EXPECT_EQ(m->bannerReklam->position(), AdPosition::Bottom);
    EXPECT_EQ(m->bannerReklam->size(), tb::ads::AdSize::banner());
    // The request deadline is set as a moment in real time, 10 s after the request, and not as a
    // remaining duration.
    EXPECT_NEAR(m->interstitialIstekTimeoutZamani, g.now() + 10.0, 1e-4);
}

// With neither field in the scene, bannerPozisyonu is 0, which gives Top, and orientation is 1,
// which gives Portrait.
TEST(AdManagerStartUp, DefaultsAreTopBannerAndPortraitAppOpen) {
    AdsGame g;
    g.startManager();
    AdManager* m = g.manager();
    EXPECT_EQ(m->bannerPozisyonu, 0);
    EXPECT_EQ(m->orientation, 1);
    EXPECT_EQ(m->bannerReklam->position(), AdPosition::Top);
    EXPECT_EQ(g.sdk().loadHistory()[3].orientation, ScreenOrientation::Portrait);
}

TEST(AdManagerStartUp, CompletedLoadsLogAndStoreTheirAds) {
    AdsGame g;
    g.startManager();
    AdManager* m = g.manager();
    // The app-open completion stores the ad at once and logs a frame later, on the executor.
    ASSERT_TRUE(g.runUntil([&] { return m->appOpenAd != nullptr; }, 2));
    // Still 0 in the frame that stored the ad, which shows that storing and logging are separate
    // steps.
    EXPECT_EQ(g.count("AppOpenAd loaded.Please background the app and return."), 0);
    g.frames(1);
    EXPECT_EQ(g.count("AppOpenAd loaded.Please background the app and return."), 1);
    // One loaded video writes the line twice, because both loaded handlers run. After a failed
    // load it appears once.
    EXPECT_EQ(g.count("HandleRewardedAdLoaded event received"), 2);
    EXPECT_TRUE(m->bannerReklam->isLoaded());
    EXPECT_TRUE(AdManager::InterstitialHazirMi());
    EXPECT_TRUE(AdManager::RewardedReklamHazirMi());
    EXPECT_TRUE(m->rewardedInterstitialAd);
    EXPECT_EQ(g.errorCount(), 0);
}

TEST(AdManagerStartUp, FailedLoadsWriteTheFailureLineThenTheLoadedLine) {
    AdsGame g;
    // Has to precede startManager, because the loads are requested during start-up.
    g.ads("fail-next all");
    const size_t from = g.logSize();
    g.startManager();
    // Long enough for the loads to fail, and far short of the 30 s after which the rewarded video
    // is retried.
    g.runFor(1.5);
    AdManager* m = g.manager();
    // The failure handler and then the second loaded handler, which writes the loaded text.
    std::vector<std::string> lines = g.linesSince(from);
    auto failed = std::find(lines.begin(), lines.end(), "HandleRewardedAdFailedToLoad event received");
    // Both iterators are checked before use: stepping past the end, or reading there, would be
    // undefined behaviour.
    ASSERT_NE(failed, lines.end());
    ASSERT_NE(failed + 1, lines.end());
    EXPECT_EQ(*(failed + 1), "HandleRewardedAdLoaded event received");
    EXPECT_EQ(g.count("HandleRewardedAdLoaded event received"), 1);
    EXPECT_EQ(g.count("appopen not loading"), 1);
    EXPECT_FALSE(m->appOpenAd);
    EXPECT_FALSE(m->rewardedInterstitialAd);
    EXPECT_FALSE(AdManager::InterstitialHazirMi());
    EXPECT_FALSE(AdManager::RewardedReklamHazirMi());
    // Neither the interstitial nor the rewarded interstitial says anything, and nothing reloads
    // at once (the app-open ad never does).
    EXPECT_EQ(g.loads(AdFormat::Interstitial), 1);
    EXPECT_EQ(g.loads(AdFormat::RewardedInterstitial), 1);
    EXPECT_EQ(g.loads(AdFormat::AppOpen), 1);
    EXPECT_EQ(g.errorCount(), 0);
}

TEST(AdManagerStartUp, OneManagerRegistersAndSurvivesLoads) {
    AdsGame g;
    g.defineScene("Other", scene({R"({"name": "Thing"})"}));
    // The object after the manager must still wake although the manager's root moved away.
    g.startManager("", {R"({"name": "After", "components": [{"type": "Text"}]})"});
    AdManager* first = g.manager();
    ASSERT_NE(first, nullptr);
    // The manager moves its root to the persistent scene, which is why loading Other does not
    // destroy it.
    EXPECT_EQ(&first->gameObject().scene(), &g.engine.persistentScene());
    EXPECT_TRUE(g.active("/After"));
    EXPECT_TRUE(g.engine.activeScene().findPath("/After")->getComponent<tb::Text>()->awoken());

    g.load("Other");
    g.frames(2);
    // The same pointer as before, so the manager was kept and not rebuilt. The five history
    // entries below confirm that no start-up ran again.
    EXPECT_EQ(g.manager(), first);
    EXPECT_EQ(g.engine.findObjectsOfType<AdManager>().size(), 1u);
    EXPECT_EQ(g.sdk().loadHistory().size(), 5u);
}

TEST(AdManagerStartUp, ASecondManagerDestroysItselfAndLoadsNothing) {
    AdsGame g;
    g.startManager();
    AdManager* first = g.manager();
    // The manager's scene again, loaded the way a menu loads it: at the end of a frame.
    g.engine.loadScene("Ads");
    // loadScene only takes effect at the end of this frame, so the copy has just appeared and both
    // managers exist. Checking later would miss it.
    g.frames(1);
    EXPECT_EQ(g.engine.findObjectsOfType<AdManager>(true).size(), 2u)
        << "the copy goes at the end of a frame";
    g.frames(2);
    EXPECT_EQ(g.manager(), first);
    EXPECT_EQ(g.engine.findObjectsOfType<AdManager>(true).size(), 1u);
    // The copy's whole object is gone, not just its component. The first manager is not found here
    // either, as it lives in the persistent scene.
    EXPECT_EQ(g.engine.activeScene().findPath("/Ads"), nullptr);
    EXPECT_EQ(g.sdk().loadHistory().size(), 5u) << "no format loaded a second time";
}

TEST(AdManagerStartUp, EmptyIdsSwitchFormatsOffSilently) {
    AdsGame g;
    // The manager is written out without any ids. startManager would fill them in, so it is not
    // used here.
    g.loadText("Ads", scene({R"({"name": "Ads", "components": [{"type": "AdManager"}]})", buttonsObject()}));
    g.frames(1);
    AdManager* m = g.manager();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(g.sdk().loadHistory().empty());
    for (const char* button : {"BannerGoster", "BannerGizle", "InsterstitialGoster", "InterstitialReklamAl",
                               "ShowRewardedInterstitialAd", "ShowAppOpenAd"})
        EXPECT_TRUE(g.press(std::string("/Canvas/") + button)) << button;
    bool paid = false;
    // Called directly because it takes a callback, which lets the test see whether anything is
    // paid.
    m->RewardedReklamGoster([&](const tb::ads::Reward&) { paid = true; });
    g.backgroundAndReturn();
    // Runs well past the 2.5 s that a show request may wait, so a late show or load would be
    // noticed.
    g.runFor(8);
    EXPECT_TRUE(g.sdk().loadHistory().empty());
    EXPECT_FALSE(g.sdk().fullScreenAd());
    EXPECT_TRUE(g.sdk().visibleBanners().empty());
    EXPECT_FALSE(m->interstitialGosterCoroutine) << "no interstitial, no wait";
    EXPECT_FALSE(paid);
    EXPECT_EQ(g.errorCount(), 0);
}

TEST(AdManagerStartUp, ClassWideOperationsWithoutAManagerDoNothing) {
    AdsGame g;
    g.loadText("Empty", scene({R"({"name": "Thing"})"}));
    g.frames(1);
    // Makes sure that the calls below really run without a manager. The show, hide and request
    // calls must then return quietly, and the two readiness questions answer false.
    ASSERT_EQ(g.manager(), nullptr);
    AdManager::BannerGoster();
    AdManager::BannerGizle();
    AdManager::InterstitialReklamAl();
    AdManager::InsterstitialGoster();
    EXPECT_FALSE(AdManager::InterstitialHazirMi());
    EXPECT_FALSE(AdManager::RewardedReklamHazirMi());
    g.frames(2);
    EXPECT_TRUE(g.sdk().loadHistory().empty());
}

TEST(AdManagerBanner, LoadsHiddenAndFollowsShowAndHide) {
    AdsGame g;
    g.startManager(R"(, "bannerPozisyonu": 5)");
    g.runFor(1);
    AdManager* m = g.manager();
    // Checked first, so that the empty list below means a loaded banner kept hidden and not one
    // that is still loading.
    ASSERT_TRUE(m->bannerReklam->isLoaded());
    EXPECT_TRUE(g.sdk().visibleBanners().empty()) << "loaded but not visible after start-up";

    ASSERT_TRUE(g.press("/Canvas/BannerGoster"));
    auto banners = g.sdk().visibleBanners();
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0].adUnitId, "banner-unit");
    // The scene's 5 becomes BottomRight.
    EXPECT_EQ(banners[0].position, AdPosition::BottomRight);

    ASSERT_TRUE(g.press("/Canvas/BannerGizle"));
    EXPECT_TRUE(g.sdk().visibleBanners().empty());
    // Shown again after a hide, this time through the class-wide call instead of the button. The
    // load count stays at 1 because hiding keeps the banner view.
    AdManager::BannerGoster();
    EXPECT_EQ(g.sdk().visibleBanners().size(), 1u);
    EXPECT_EQ(g.loads(AdFormat::Banner), 1) << "an existing banner view is never reloaded";
}

}  // namespace
}  // namespace adstest
