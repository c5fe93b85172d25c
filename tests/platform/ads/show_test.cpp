// Showing full-screen ads: how long they play, watched to the end against closed early, what
// the overlay reads, and the refusals of a real SDK.
#include <gtest/gtest.h>

#include "ads_test_support.h"

namespace tb::ads::test {
namespace {

using Seen = std::vector<std::string>;

// Each test starts with a 0.5 s load delay, a 5 s play length and a reward of 25 coins. Handlers
// append to h.seen as events arrive, and h.take() hands that list over and empties it, so an
// expectation covers just what came since the last take.
class ShowTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.sdk.config().loadDelay = 0.5;
        h.sdk.config().playLength = 5.0;
        h.sdk.config().reward = Reward{"coins", 25};
    }

    // Running 1 s is twice the load delay, so the ad is ready on return. None of the hooked events
    // belongs to loading, so the load itself adds nothing to the list a test goes on to check.
    std::shared_ptr<RewardedAd> loadedRewarded() {
        auto ad = h.sdk.createRewardedAd("rewarded");
        ad->onAdOpening += h.note("opening");
        ad->onAdFailedToShow +=
            [this](const AdError& e) { h.seen.push_back("failed to show " + std::to_string(e.code)); };
        ad->onUserEarnedReward += [this](const Reward& r) {
            h.seen.push_back("reward " + r.type + " " + std::to_string(static_cast<int>(r.amount)));
        };
        ad->onAdClosed += h.note("closed");
        ad->loadAd({});
        h.runFor(1);
        EXPECT_TRUE(ad->isLoaded());
        return ad;
    }

    // The ad arrives through a callback that writes the local out by reference, so the callback
    // has to run before this returns; 1 s against the 0.5 s delay sees to that. Handlers can be
    // hooked only then.
    std::shared_ptr<AppOpenAd> loadedAppOpen() {
        std::shared_ptr<AppOpenAd> out;
        h.sdk.loadAppOpenAd("open", ScreenOrientation::Portrait, AdRequest::withKeyword("game"),
                            [&](std::shared_ptr<AppOpenAd> ad, std::optional<AdError>) { out = ad; });
        h.runFor(1);
        EXPECT_TRUE(out);
        out->onAdDidPresentFullScreenContent += h.note("presented");
        out->onAdDidRecordImpression += h.note("impression");
        out->onPaidEvent += [this](const AdValue& v) {
            h.seen.push_back("paid " + v.currencyCode + " " + std::to_string(v.value) + " p" +
                             std::to_string(v.precision));
        };
        out->onAdFailedToPresentFullScreenContent +=
            [this](const AdError& e) { h.seen.push_back("failed to present " + std::to_string(e.code)); };
        out->onAdDidDismissFullScreenContent += h.note("dismissed");
        return out;
    }

    Harness h;
};

// show only queues the ad; the next update puts it on screen with the full 5 s left, so that 0.1 s
// frame is not charged to the play time. From there 2.0 s leaves 3.0, another 2.9 makes 4.9 s
// played, and 0.2 more passes 5 s, when the reward is raised ahead of the close.
TEST_F(ShowTest, RewardedWatchedToTheEndPaysThenClosesAfterThePlayLength) {
    auto ad = loadedRewarded();
    ad->show();
    EXPECT_FALSE(ad->isLoaded()) << "one load pays for one show";
    EXPECT_EQ(h.take(), Seen{}) << "nothing is raised inside show";
    EXPECT_FALSE(h.sdk.fullScreenAd()) << "on screen only from the next update";

    h.frame(0.1);
    EXPECT_EQ(h.take(), Seen{"opening"});
    std::optional<FullScreenAdInfo> info = h.sdk.fullScreenAd();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->format, AdFormat::Rewarded);
    EXPECT_EQ(info->adUnitId, "rewarded");
    EXPECT_DOUBLE_EQ(info->secondsLeft, 5.0);

    h.runFor(2.0);
    EXPECT_NEAR(h.sdk.fullScreenAd()->secondsLeft, 3.0, 1e-6);
    h.runFor(2.9);
    EXPECT_EQ(h.take(), Seen{}) << "still playing at 4.9 s";
    h.runFor(0.2);
    EXPECT_EQ(h.take(), (Seen{"reward coins 25", "closed"}));
    EXPECT_FALSE(h.sdk.fullScreenAd());
}

// How the player ends one rewarded video, and whether it pays.
struct Ending {
    const char* name;
    std::vector<std::string> commands;
    double playerClosesAt;  // seconds after the ad appeared; < 0: the player leaves it alone
    bool paid;
};

class RewardedEndingTest : public ShowTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(RewardedEndingTest, PaysOnlyWhenWatchedToTheEnd) {
    for (const std::string& c : GetParam().commands) ASSERT_TRUE(h.sdk.applyCommand(c)) << c;
    auto ad = loadedRewarded();
    ad->show();
    h.frame();
    ASSERT_TRUE(h.sdk.fullScreenAd());
    if (GetParam().playerClosesAt >= 0) {
        h.runFor(GetParam().playerClosesAt);
        ASSERT_TRUE(h.sdk.closeShownAd());
        // closeShownAd marks the ad as closing and leaves it on screen until an update finishes
        // it, so there is still an info to read here and a second request is refused.
        EXPECT_TRUE(h.sdk.fullScreenAd()->closing);
        EXPECT_FALSE(h.sdk.closeShownAd()) << "closing twice";
    }
    // Longer than both the 5 s play length and the 9 s early close, so every row has ended by now.
    h.runFor(10);
    const Seen expected =
        GetParam().paid ? Seen{"opening", "reward coins 25", "closed"} : Seen{"opening", "closed"};
    EXPECT_EQ(h.take(), expected);
    EXPECT_FALSE(h.sdk.fullScreenAd());
}

// An early close set to 9 s on a 5 s ad still goes unpaid: the setting decides, not a comparison
// of the two times. watch-next overrides close-early on for its one ad. With play-length 0 there
// is nothing left to watch once the ad appears, so a close at that moment counts as watched and
// pays.
INSTANTIATE_TEST_SUITE_P(
    Endings, RewardedEndingTest,
    ::testing::Values(
        Ending{"left_alone", {}, -1, true},
        Ending{"simulated_player_closes_early", {"close-early on"}, -1, false},
        Ending{"simulated_player_closes_the_next_early", {"close-next-early"}, -1, false},
        Ending{"watch_next_beats_close_early", {"close-early on", "watch-next"}, -1, true},
        Ending{"early_close_later_than_the_length", {"close-early on", "early-close-after 9"}, -1, false},
        Ending{"player_closes_after_two_seconds", {}, 2.0, false},
        Ending{"player_closes_with_no_time_left", {"play-length 0"}, 0.0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// closeNextEarly outlasts the load and is spent by the first show, which closes unpaid; the same
// ad, loaded again, then plays its 5 s and pays.
TEST_F(ShowTest, ClosingEarlyIsUsedUpByOneAd) {
    h.sdk.closeNextEarly();
    auto first = loadedRewarded();
    first->show();
    h.runFor(6);
    first->loadAd({});
    h.runFor(1);
    first->show();
    h.runFor(6);
    EXPECT_EQ(h.take(), (Seen{"opening", "closed", "opening", "reward coins 25", "closed"}));
}

TEST_F(ShowTest, SimulatedEarlyCloseHappensAtTheConfiguredMoment) {
    h.sdk.config().closeEarly = true;
    h.sdk.config().earlyCloseAfter = 1.5;
    auto ad = loadedRewarded();
    ad->show();
    h.frame();
    // Drops "opening". The 1.5 s runs from the frame that put the ad on screen: silent at 1.4 s,
    // closed at 1.6 s.
    h.take();
    h.runFor(1.4);
    EXPECT_EQ(h.take(), Seen{});
    h.runFor(0.2);
    EXPECT_EQ(h.take(), Seen{"closed"});
}

TEST_F(ShowTest, RewardedShownBeforeItLoadedFailsToShowInTheNextUpdate) {
    auto ad = h.sdk.createRewardedAd("r");
    ad->onAdFailedToShow +=
        [this](const AdError& e) { h.seen.push_back("failed to show " + std::to_string(e.code)); };
    ad->onAdOpening += h.note("opening");
    ad->loadAd({});
    ad->show();
    EXPECT_EQ(h.take(), Seen{});
    h.frame();
    EXPECT_EQ(h.take(), Seen{"failed to show " + std::to_string(kErrorNotReady)});
    h.runFor(1);
    EXPECT_TRUE(ad->isLoaded()) << "the load it was given keeps running";
    EXPECT_FALSE(h.sdk.fullScreenAd());
}

// The first show has used up the load, so the second is told the ad is not ready, not that an ad
// is already showing.
TEST_F(ShowTest, RewardedShownTwiceFailsTheSecondTime) {
    auto ad = loadedRewarded();
    ad->show();
    ad->show();
    h.runFor(6);
    // Both fall due in the next update and come in the order they were asked for.
    EXPECT_EQ(h.take(), (Seen{"opening", "failed to show " + std::to_string(kErrorNotReady),
                              "reward coins 25", "closed"}));
}

TEST_F(ShowTest, InterstitialClosesAfterPlayingAndMustBeReloaded) {
    auto ad = h.sdk.createInterstitialAd("inter");
    ad->onAdClosed += h.note("closed");
    ad->show();  // not loaded: nothing at all
    h.runFor(1);
    EXPECT_FALSE(h.sdk.fullScreenAd());
    EXPECT_EQ(h.take(), Seen{});

    ad->loadAd({});
    h.runFor(1);
    ad->show();
    EXPECT_FALSE(ad->isLoaded());
    h.frame();
    EXPECT_EQ(h.sdk.fullScreenAd()->format, AdFormat::Interstitial);
    h.runFor(2);
    EXPECT_TRUE(h.sdk.closeShownAd());
    h.frame();
    EXPECT_EQ(h.take(), Seen{"closed"});
    ad->show();
    h.runFor(6);
    EXPECT_EQ(h.take(), Seen{}) << "a shown interstitial is not shown again";
}

TEST_F(ShowTest, AppOpenRaisesPresentedImpressionAndPaidThenDismissed) {
    // The value is too big for 32 bits, so a narrowed amount would show in the text.
    h.sdk.config().paidValue = AdValue{3, 1234567890123, "EUR"};
    auto ad = loadedAppOpen();
    ad->show();
    h.frame();
    EXPECT_EQ(h.take(), (Seen{"presented", "impression", "paid EUR 1234567890123 p3"}));
    EXPECT_EQ(h.sdk.fullScreenAd()->format, AdFormat::AppOpen);
    h.runFor(6);
    EXPECT_EQ(h.take(), Seen{"dismissed"});

    // One load gives one show here too, but an app-open ad reports the refusal where the
    // interstitial above adds nothing to the list.
    ad->show();
    h.frame();
    EXPECT_EQ(h.take(), Seen{"failed to present " + std::to_string(kErrorNotReady)});
}

// The reward goes to the callback passed to show, not to an event. Both ads load together, so the
// second, still unshown, can be closed early to prove that its callback stays uncalled.
TEST_F(ShowTest, RewardedInterstitialRunsItsActionOnlyWhenWatched) {
    std::vector<std::shared_ptr<RewardedInterstitialAd>> ads;
    auto keep = [&](std::shared_ptr<RewardedInterstitialAd> ad, std::optional<AdError>) {
        ads.push_back(ad);
    };
    h.sdk.loadRewardedInterstitialAd("ri", {}, keep);
    h.sdk.loadRewardedInterstitialAd("ri", {}, keep);
    h.runFor(1);
    ASSERT_EQ(ads.size(), 2u);
    auto earned = [this](const Reward& r) { h.seen.push_back("earned " + r.type); };

    ads[0]->show(earned);
    EXPECT_FALSE(ads[0]->isLoaded());
    h.runFor(6);
    EXPECT_EQ(h.take(), Seen{"earned coins"});
    ads[0]->show(earned);
    h.runFor(6);
    EXPECT_EQ(h.take(), Seen{}) << "shown once only";

    h.sdk.closeNextEarly();
    ads[1]->show(earned);
    h.runFor(6);
    EXPECT_EQ(h.take(), Seen{});
}

// A second full-screen ad asked for while one is on screen (or about to be).
TEST_F(ShowTest, OnlyOneFullScreenAdAtATime) {
    auto rewarded = loadedRewarded();
    auto appOpen = loadedAppOpen();
    auto inter = h.sdk.createInterstitialAd("inter");
    inter->onAdClosed += h.note("inter closed");
    inter->loadAd({});
    h.runFor(1);

    // The rewarded ad claims the screen before an update has run. The app-open ad is refused with
    // kErrorAdAlreadyShowing, raised in the next update; the interstitial's refusal adds nothing
    // to the list.
    rewarded->show();
    inter->show();
    appOpen->show();
    EXPECT_TRUE(inter->isLoaded()) << "a refused show does not use up the ad";
    h.frame();
    EXPECT_EQ(h.take(), (Seen{"opening", "failed to present " + std::to_string(kErrorAdAlreadyShowing)}));
    EXPECT_EQ(h.sdk.fullScreenAd()->format, AdFormat::Rewarded);

    h.runFor(6);
    h.take();
    inter->show();
    h.runFor(6);
    EXPECT_EQ(h.take(), Seen{"inter closed"});
}

// The screen is already free when onAdClosed runs, so a show made inside the handler is accepted.
// The first ad ends at about 5 s, so after 6 s the second is up with most of its own 5 s to play.
TEST_F(ShowTest, AClosedHandlerMayShowTheNextAd) {
    auto inter = h.sdk.createInterstitialAd("inter");
    inter->loadAd({});
    auto rewarded = loadedRewarded();
    rewarded->onAdClosed += [&] { inter->show(); };
    rewarded->show();
    h.runFor(6);
    h.frame();
    ASSERT_TRUE(h.sdk.fullScreenAd());
    EXPECT_EQ(h.sdk.fullScreenAd()->format, AdFormat::Interstitial);
}

TEST_F(ShowTest, CloseShownAdWithNothingOnScreenDoesNothing) {
    EXPECT_FALSE(h.sdk.closeShownAd());
    auto ad = loadedRewarded();
    ad->show();
    // A close asked for between show and the update is refused and forgotten: the ad still plays
    // to the end and pays.
    EXPECT_FALSE(h.sdk.closeShownAd()) << "not on screen before the next update";
    h.runFor(6);
    EXPECT_EQ(h.take(), (Seen{"opening", "reward coins 25", "closed"}));
}

}  // namespace
}  // namespace tb::ads::test
