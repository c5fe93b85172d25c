// Rewarded videos: the reward through the recorded callback after the next load has started,
// nothing for an early close or a failed show, the reload after each of them, the retry of a
// failed load on a doubling real-time delay, and the rewarded interstitial.
#include <gtest/gtest.h>

#include "ads_test.h"

namespace adstest {
namespace {

using game::AdManager;
using tb::ads::Reward;

struct Payment {
    int calls = 0;
    Reward reward;
    int rewardedLoadsThen = -1;
    const tb::ads::RewardedAd* adThen = nullptr;
};

class Rewarded : public ::testing::Test {
protected:
    void SetUp() override {
        g.ads("play-length 3");
        g.ads("reward Coins 25");
        g.startManager();
        g.runFor(1);
        ASSERT_TRUE(AdManager::RewardedReklamHazirMi());
    }
    AdManager& m() { return *g.manager(); }
    // A callback that notes what the manager had done by the time it was paid.
    game::RewardedVideoOdul payInto(Payment& p) {
        return [this, &p](const Reward& r) {
            ++p.calls;
            p.reward = r;
            p.rewardedLoadsThen = g.loads(AdFormat::Rewarded);
            p.adThen = m().rewardedAd.get();
        };
    }
    AdsGame g;
};

TEST_F(Rewarded, AWatchedVideoStartsTheNextLoadThenPaysTheRecordedCallback) {
    Payment p;
    const tb::ads::RewardedAd* shown = m().rewardedAd.get();
    m().RewardedReklamGoster(payInto(p));
    ASSERT_TRUE(g.runUntil([&] { return g.onScreen(AdFormat::Rewarded); }, 1));
    EXPECT_EQ(g.count("HandleRewardedAdOpening event received"), 1);
    EXPECT_FALSE(AdManager::RewardedReklamHazirMi());
    ASSERT_TRUE(g.runUntilOffScreen());
    EXPECT_EQ(p.calls, 1);
    EXPECT_EQ(p.reward, (Reward{"Coins", 25}));
    EXPECT_EQ(p.rewardedLoadsThen, 2) << "the next video was requested before paying";
    EXPECT_NE(p.adThen, shown);
    EXPECT_EQ(g.count("HandleRewardedAdClosed event received"), 1);
    EXPECT_EQ(g.loads(AdFormat::Rewarded), 2) << "the close of a paid video loads nothing more";
    EXPECT_TRUE(m().odulDelegate) << "the callback stays recorded";
    ASSERT_TRUE(g.runUntil([] { return AdManager::RewardedReklamHazirMi(); }, 1));
}

TEST_F(Rewarded, NothingIsPaidWithoutAnEarnedReward) {
    struct Case {
        const char* name;
        const char* command;  // what the simulated player or network does
        bool showFails;
    };
    const Case cases[] = {
        {"closed early", "close-next-early", false},
        {"closed early by the player's setting", "close-early on", false},
        {"failed to show", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Payment p;
        const int loadsBefore = g.loads(AdFormat::Rewarded);
        if (*c.command) g.ads(c.command);
        // A show fails while another full-screen ad holds the screen.
        if (c.showFails) {
            AdManager::InsterstitialGoster();
            ASSERT_TRUE(g.runUntil([&] { return g.onScreen(AdFormat::Interstitial); }, 1));
        }
        m().RewardedReklamGoster(payInto(p));
        if (c.showFails) {
            ASSERT_TRUE(g.runUntilOffScreen());
        } else {
            ASSERT_TRUE(g.playOut());
        }
        g.frames(2);
        EXPECT_EQ(p.calls, 0);
        EXPECT_EQ(g.count(c.showFails ? "HandleRewardedAdFailedToShow event received"
                                      : "HandleRewardedAdClosed event received"),
                  1);
        // A fresh video keeps the offers alive.
        EXPECT_EQ(g.loads(AdFormat::Rewarded), loadsBefore + 1);
        ASSERT_TRUE(g.runUntil([] { return AdManager::RewardedReklamHazirMi(); }, 1));
        g.ads("close-early off");
        g.engine.log().clear();
    }
    // And the next watched video pays.
    Payment p;
    m().RewardedReklamGoster(payInto(p));
    ASSERT_TRUE(g.playOut());
    EXPECT_EQ(p.calls, 1);
}

TEST_F(Rewarded, ShowingBeforeTheLoadCompletesShowsNothingAndTheLoadCarriesOn) {
    Payment p;
    g.ads("load-delay 2");
    m().RewardedReklamGoster(payInto(p));  // uses up the loaded ad
    ASSERT_TRUE(g.playOut());
    ASSERT_EQ(g.loads(AdFormat::Rewarded), 2);
    g.runFor(1);
    // The fresh ad from the reward is half-way through its load; taps keep coming.
    Payment early;
    for (int tap = 0; tap < 3; ++tap) {
        m().RewardedReklamGoster(payInto(early));
        g.frames(2);
    }
    EXPECT_FALSE(g.sdk().fullScreenAd());
    EXPECT_EQ(g.count("HandleRewardedAdFailedToShow event received"), 3);
    EXPECT_EQ(g.loads(AdFormat::Rewarded), 2) << "the load on its way is not restarted";
    ASSERT_TRUE(g.runUntil([] { return AdManager::RewardedReklamHazirMi(); }, 1.5));
    EXPECT_EQ(early.calls, 0);
    EXPECT_EQ(p.calls, 1);
    // The ad that arrived pays the next tap.
    m().RewardedReklamGoster(payInto(early));
    ASSERT_TRUE(g.playOut());
    EXPECT_EQ(early.calls, 1);
}

TEST_F(Rewarded, ALaterRequestReplacesTheRecordedCallback) {
    Payment first, second;
    m().RewardedReklamGoster(payInto(first));
    m().RewardedReklamGoster(payInto(second));  // fails to show: the first is on its way
    ASSERT_TRUE(g.playOut());
    EXPECT_EQ(first.calls, 0);
    EXPECT_EQ(second.calls, 1);
}

TEST_F(Rewarded, AGrantThatAsksForAnotherVideoAtOnceIsSafe) {
    int paid = 0;
    std::function<void(const Reward&)> again = [&](const Reward&) {
        ++paid;
        m().RewardedReklamGoster(again);
    };
    m().RewardedReklamGoster(again);
    ASSERT_TRUE(g.playOut());
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(g.errorCount(), 0);
}

TEST(AdManagerRewardedRetry, AFailedLoadIsRetriedOnADoublingRealTimeDelay) {
    AdsGame g;
    g.ads("fail rewarded");
    g.startManager();
    g.engine.setTimeScale(0);  // the retry runs on real time, paused game or not
    const double dt = 0.25;
    std::vector<double> gaps;
    double last = 0;  // the start-up request was made at real time 0
    int seen = g.loads(AdFormat::Rewarded);
    while (gaps.size() < 6 && g.now() < 2000) {
        g.frames(1, dt);
        if (g.loads(AdFormat::Rewarded) > seen) {
            seen = g.loads(AdFormat::Rewarded);
            gaps.push_back(g.now() - last);
            last = g.now();
        }
    }
    // Each failure completes 0.5 s after its request; the retry follows the delay after that.
    const double expected[] = {30, 60, 120, 240, 300, 300};
    ASSERT_EQ(gaps.size(), 6u);
    for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(gaps[i], expected[i] + 0.5, 0.3) << "retry " << i + 1;
    EXPECT_EQ(g.count("rewarded video: retrying the failed load after 30 s"), 1);
    EXPECT_EQ(g.count("rewarded video: retrying the failed load after 300 s"), 2);

    // A success puts the delay back to its start.
    g.ads("succeed rewarded");
    ASSERT_TRUE(g.runUntil([] { return AdManager::RewardedReklamHazirMi(); }, 400, dt));
    g.ads("fail-next rewarded");
    game::AdManager* m = g.manager();
    m->RewardedReklamGoster([](const Reward&) {});
    ASSERT_TRUE(g.playOut());  // paid: the next load fails
    const int before = g.loads(AdFormat::Rewarded);
    const double failedAt = g.now();
    ASSERT_TRUE(g.runUntil([&] { return g.loads(AdFormat::Rewarded) > before; }, 60, dt));
    EXPECT_NEAR(g.now() - failedAt, 30.5, 0.3);
}

TEST(AdManagerRewardedRetry, ARetryOvertakenByAnotherLoadDoesNothing) {
    AdsGame g;
    g.ads("fail-next rewarded");
    g.startManager();
    g.runFor(1);
    // A show attempt on the failed ad reloads at once; the pending retry must not load again.
    g.manager()->RewardedReklamGoster([](const Reward&) {});
    g.frames(2);
    ASSERT_EQ(g.loads(AdFormat::Rewarded), 2);
    g.runFor(40, 0.25);
    EXPECT_EQ(g.loads(AdFormat::Rewarded), 2);
    EXPECT_EQ(g.count("rewarded video: retrying the failed load after 30 s"), 0);
}

TEST(AdManagerRewardedInterstitial, ShownWatchedAndReloadedWithoutAGrant) {
    AdsGame g;
    g.ads("play-length 2");
    g.startManager();
    g.runFor(1);
    game::AdManager* m = g.manager();
    int paid = 0;
    m->odulDelegate = [&](const Reward&) { ++paid; };
    std::shared_ptr<tb::ads::RewardedInterstitialAd> first = m->rewardedInterstitialAd;
    ASSERT_TRUE(first);

    // The reload after the reward fails: the field keeps the ad already shown.
    g.ads("fail-next rewarded-interstitial");
    ASSERT_TRUE(g.press("/Canvas/ShowRewardedInterstitialAd"));
    ASSERT_TRUE(g.runUntil([&] { return g.onScreen(AdFormat::RewardedInterstitial); }, 1));
    ASSERT_TRUE(g.runUntilOffScreen());
    EXPECT_EQ(g.loads(AdFormat::RewardedInterstitial), 2);
    g.runFor(1);
    EXPECT_EQ(m->rewardedInterstitialAd, first);
    // Shown again, the used ad shows nothing.
    m->ShowRewardedInterstitialAd();
    g.frames(3);
    EXPECT_FALSE(g.sdk().fullScreenAd());
    EXPECT_EQ(paid, 0) << "the rewarded interstitial grants nothing";
}

TEST(AdManagerRewardedInterstitial, ASuccessfulReloadReplacesTheStoredAd) {
    AdsGame g;
    g.ads("play-length 2");
    g.startManager();
    g.runFor(1);
    game::AdManager* m = g.manager();
    std::shared_ptr<tb::ads::RewardedInterstitialAd> first = m->rewardedInterstitialAd;
    m->ShowRewardedInterstitialAd();
    ASSERT_TRUE(g.playOut());
    ASSERT_TRUE(g.runUntil([&] { return m->rewardedInterstitialAd != first; }, 1));
    EXPECT_TRUE(m->rewardedInterstitialAd->isLoaded());
    g.ads("close-next-early");
    m->ShowRewardedInterstitialAd();
    ASSERT_TRUE(g.runUntil([&] { return g.onScreen(AdFormat::RewardedInterstitial); }, 1));
    ASSERT_TRUE(g.runUntilOffScreen());
    EXPECT_EQ(g.loads(AdFormat::RewardedInterstitial), 2) << "closed early: no reward, no reload";
}

}  // namespace
}  // namespace adstest
