// Handles and handlers: destroyed ads stay silent, and a handler may destroy its ad, drop it or
// destroy the sdk while its own event is being raised.
#include <gtest/gtest.h>

#include <memory>

#include "ads_test_support.h"

namespace tb::ads::test {
namespace {

using Seen = std::vector<std::string>;

// One full-screen format, loaded and subscribed to every event, with a way to destroy it.
struct Shown {
    // A shared_ptr<void> made from a typed one still deletes the object as its real type, so one
    // struct can hold all four formats.
    std::shared_ptr<void> ad;
    std::function<void()> show;
    std::function<void()> destroy;
};
// load runs the clock for a second and returns an ad that is ready to show. Its handlers keep a
// reference to the harness, which must outlive the ad.
struct FullScreenFormat {
    const char* name;
    std::function<Shown(Harness&)> load;
};

// Built once and shared by all tests. The entries hold no harness of their own; each test passes
// its own in, so nothing carries over between tests.
const std::vector<FullScreenFormat>& fullScreenFormats() {
    static const std::vector<FullScreenFormat> table = {
        {"interstitial",
         [](Harness& h) {
             auto ad = h.sdk.createInterstitialAd("i");
             ad->onAdClosed += h.note("closed");
             ad->loadAd({});
             h.runFor(1);
             // The lambdas own the ad by value. They are kept in Shown and not subscribed to the
             // ad's events, where an owning capture would form a cycle that never frees it.
             return Shown{ad, [ad] { ad->show(); }, [ad] { ad->destroy(); }};
         }},
        {"rewarded",
         [](Harness& h) {
             auto ad = h.sdk.createRewardedAd("r");
             ad->onAdOpening += h.note("opening");
             ad->onUserEarnedReward += [&h](const Reward&) { h.seen.push_back("reward"); };
             ad->onAdClosed += h.note("closed");
             ad->onAdFailedToShow += [&h](const AdError&) { h.seen.push_back("failed to show"); };
             ad->loadAd({});
             h.runFor(1);
             return Shown{ad, [ad] { ad->show(); }, [ad] { ad->destroy(); }};
         }},
        {"rewarded_interstitial",
         [](Harness& h) {
             std::shared_ptr<RewardedInterstitialAd> ad;
             // The completion writes to the local ad by reference, so it has to run within the
             // runFor below, before this function returns.
             h.sdk.loadRewardedInterstitialAd("ri", {}, [&](auto a, auto) { ad = a; });
             h.runFor(1);
             // The reward handler goes in with show() here, whereas the rewarded format subscribes
             // to an event.
             return Shown{ad, [ad, &h] { ad->show([&h](const Reward&) { h.seen.push_back("reward"); }); },
                          [ad] { ad->destroy(); }};
         }},
        {"app_open",
         [](Harness& h) {
             std::shared_ptr<AppOpenAd> ad;
             h.sdk.loadAppOpenAd("o", ScreenOrientation::Portrait, {}, [&](auto a, auto) { ad = a; });
             h.runFor(1);
             // These handlers can only be added after the load, because there is no ad object
             // until the completion hands one over.
             ad->onAdDidPresentFullScreenContent += h.note("presented");
             ad->onAdDidRecordImpression += h.note("impression");
             ad->onPaidEvent += [&h](const AdValue&) { h.seen.push_back("paid"); };
             ad->onAdDidDismissFullScreenContent += h.note("dismissed");
             ad->onAdFailedToPresentFullScreenContent +=
                 [&h](const AdError&) { h.seen.push_back("failed to present"); };
             return Shown{ad, [ad] { ad->show(); }, [ad] { ad->destroy(); }};
         }},
    };
    return table;
}

class DestroyedOnScreenTest : public ::testing::TestWithParam<FullScreenFormat> {
protected:
    Harness h;
};

// Destroys the ad once it is on screen. The check right after destroy() runs with no frame
// between, so the screen must clear inside the call and not in the next update.
TEST_P(DestroyedOnScreenTest, LeavesTheScreenAtOnceWithoutAnotherEvent) {
    Shown shown = GetParam().load(h);
    shown.show();
    h.frame();
    // A shown ad is on screen after one frame. Without this check the rest could pass for an ad
    // that never appeared.
    ASSERT_TRUE(h.sdk.fullScreenAd());
    // Drops the events raised while opening, so the later comparison sees only what follows
    // destroy().
    h.take();
    shown.destroy();
    EXPECT_FALSE(h.sdk.fullScreenAd());
    shown.show();
    h.runFor(10);
    EXPECT_EQ(h.take(), Seen{}) << "no end event, no failure for a show after destroy";
    // With nothing on screen there is nothing to close, and the call says so by returning false.
    EXPECT_FALSE(h.sdk.closeShownAd());
}

// No frame runs between show() and destroy(), so the request to show is still waiting and has to
// be dropped with the ad.
TEST_P(DestroyedOnScreenTest, DestroyedBeforeItAppearsNeverAppears) {
    Shown shown = GetParam().load(h);
    shown.show();
    shown.destroy();
    h.runFor(10);
    EXPECT_EQ(h.take(), Seen{});
    EXPECT_FALSE(h.sdk.fullScreenAd());
}

INSTANTIATE_TEST_SUITE_P(Formats, DestroyedOnScreenTest, ::testing::ValuesIn(fullScreenFormats()),
                         [](const auto& info) { return std::string(info.param.name); });

// Leaves three loads and one failing show pending, then destroys the ads before any update. Each
// of these would otherwise raise an event within the two seconds.
TEST(LifetimeTest, AdDestroyedWhileLoadingRaisesNothing) {
    Harness h;
    auto banner = h.sdk.createBannerView("b", AdSize::banner(), AdPosition::Top);
    auto inter = h.sdk.createInterstitialAd("i");
    auto rewarded = h.sdk.createRewardedAd("r");
    banner->onBannerAdLoaded += h.note("banner");
    inter->onAdLoaded += h.note("inter");
    rewarded->onAdLoaded += h.note("rewarded");
    rewarded->onAdFailedToShow += [&](const AdError&) { h.seen.push_back("failed to show"); };
    banner->loadAd({});
    inter->loadAd({});
    rewarded->loadAd({});
    rewarded->show();  // fails to show in the next update, unless destroyed first
    banner->destroy();
    inter->destroy();
    rewarded->destroy();
    h.runFor(2);
    EXPECT_EQ(h.take(), Seen{});
    EXPECT_FALSE(inter->isLoaded());
    EXPECT_FALSE(rewarded->isLoaded());
    EXPECT_TRUE(h.sdk.visibleBanners().empty());
    EXPECT_TRUE(rewarded->isDestroyed());
}

// The handler captures only the counter, so the end of the block drops the test's last reference
// while the load is pending. The count lives outside the block to be readable afterwards.
TEST(LifetimeTest, AdWhoseLastReferenceIsDroppedWhileLoadingRaisesNothing) {
    Harness h;
    int raised = 0;
    {
        auto ad = h.sdk.createRewardedAd("r");
        ad->onAdLoaded += [&] { ++raised; };
        ad->loadAd({});
    }
    h.runFor(2);
    EXPECT_EQ(raised, 0);
}

// Each += adds an entry of its own, with no check for duplicates, so the same lambda runs both
// first and third.
TEST(LifetimeTest, HandlersRunInSubscriptionOrderAndTheSameOneMayBeSubscribedTwice) {
    Harness h;
    auto ad = h.sdk.createRewardedAd("r");
    auto logLoaded = h.note("loaded");
    ad->onAdLoaded += logLoaded;
    ad->onAdLoaded += h.note("second");
    ad->onAdLoaded += logLoaded;
    ad->loadAd({});
    h.runFor(1);
    EXPECT_EQ(h.take(), (Seen{"loaded", "second", "loaded"}));
}

// destroy() takes effect within the raise: the second handler was already subscribed when the
// event began, but is still skipped.
TEST(LifetimeTest, HandlerDestroyingItsAdStopsTheRestOfTheEvent) {
    Harness h;
    auto ad = h.sdk.createRewardedAd("r");
    ad->onAdLoaded += [&] {
        h.seen.push_back("first");
        ad->destroy();
    };
    ad->onAdLoaded += h.note("second");
    ad->loadAd({});
    h.runFor(1);
    EXPECT_EQ(h.take(), Seen{"first"});
}

TEST(LifetimeTest, EarnedRewardHandlerDestroyingTheAdSuppressesClosed) {
    Harness h;
    auto ad = h.sdk.createRewardedAd("r");
    ad->onUserEarnedReward += [&](const Reward&) {
        h.seen.push_back("reward");
        ad->destroy();
    };
    ad->onAdClosed += h.note("closed");
    ad->loadAd({});
    h.runFor(1);
    ad->show();
    h.runFor(10);
    EXPECT_EQ(h.take(), Seen{"reward"});
    EXPECT_FALSE(h.sdk.fullScreenAd());
}

// The game replaces its rewarded ad inside the earned-reward event without destroying the old
// one: the old ad still closes, and the new one loads.
TEST(LifetimeTest, AdDroppedByItsHandlerWhileOnScreenStillCloses) {
    Harness h;
    auto current = h.sdk.createRewardedAd("r");
    current->onUserEarnedReward += [&](const Reward&) {
        h.seen.push_back("reward");
        // The assignment drops the test's only reference to the ad whose event is running. That ad
        // must be kept alive elsewhere until it has closed, or "old closed" would never arrive.
        current = h.sdk.createRewardedAd("r");
        current->onAdLoaded += h.note("new loaded");
        current->loadAd({});
    };
    current->onAdClosed += h.note("old closed");
    current->loadAd({});
    h.runFor(1);
    current->show();
    h.runFor(10);
    EXPECT_EQ(h.take(), (Seen{"reward", "old closed", "new loaded"}));
    // current now names the replacement, so this checks the new ad and not the one that closed.
    EXPECT_TRUE(current->isLoaded());
}

// A raise works on the handlers subscribed when it began. "second" therefore still runs after
// clear(), "added" is removed before it ever runs, and only "after clear" is left for the second
// load.
TEST(LifetimeTest, HandlerSubscribingDuringItsEventWaitsForTheNextRaise) {
    Harness h;
    auto banner = h.sdk.createBannerView("b", AdSize::banner(), AdPosition::Top);
    banner->onBannerAdLoaded += [&] {
        h.seen.push_back("first");
        banner->onBannerAdLoaded += h.note("added");
        banner->onBannerAdLoaded.clear();
        banner->onBannerAdLoaded += h.note("after clear");
    };
    banner->onBannerAdLoaded += h.note("second");
    banner->loadAd({});
    h.runFor(1);
    EXPECT_EQ(h.take(), (Seen{"first", "second"}));
    banner->loadAd({});
    h.runFor(1);
    EXPECT_EQ(h.take(), Seen{"after clear"});
}

// Both loads and the queued action are due in the same update. The action runs first, then a's
// first handler destroys the sdk, which must stop a's second handler and b's event as well.
TEST(LifetimeTest, HandlerMayDestroyTheSdkItself) {
    auto sdk = std::make_unique<AdsSdk>();
    Seen seen;
    auto a = sdk->createRewardedAd("a");
    auto b = sdk->createRewardedAd("b");
    a->onAdLoaded += [&] {
        seen.push_back("a");
        sdk.reset();
    };
    a->onAdLoaded += [&] { seen.push_back("a again"); };
    b->onAdLoaded += [&] { seen.push_back("b"); };
    a->loadAd({});
    b->loadAd({});
    sdk->mainThreadExecutor().executeInUpdate([&] { seen.push_back("queued"); });
    // The handler empties sdk while update() is still running, and the object is gone when the
    // call returns, so raw must not be used after it.
    AdsSdk* raw = sdk.get();
    raw->update(1.0);
    EXPECT_EQ(sdk, nullptr);
    EXPECT_EQ(seen, (Seen{"queued", "a"}));
    // The handles outlive the sdk and do nothing.
    b->loadAd({});
    b->show();
    EXPECT_FALSE(b->isLoaded());
}

// The test still holds the ad, so "closed" is missing because the sdk is gone and not because the
// ad was dropped.
TEST(LifetimeTest, SdkDestroyedByAnEarnedRewardHandlerDeliversNothingMore) {
    auto sdk = std::make_unique<AdsSdk>();
    Seen seen;
    auto ad = sdk->createRewardedAd("r");
    ad->onUserEarnedReward += [&](const Reward&) {
        seen.push_back("reward");
        sdk.reset();
    };
    ad->onAdClosed += [&] { seen.push_back("closed"); };
    ad->loadAd({});
    AdsSdk* raw = sdk.get();
    raw->update(1);
    ad->show();
    raw->update(2);
    raw->update(10);
    EXPECT_EQ(sdk, nullptr);
    EXPECT_EQ(seen, Seen{"reward"});
}

TEST(LifetimeTest, AppOpenDestroyedByItsPresentedHandlerRaisesNothingMore) {
    Harness h;
    std::shared_ptr<AppOpenAd> ad;
    h.sdk.loadAppOpenAd("o", ScreenOrientation::Portrait, {}, [&](auto a, auto) { ad = a; });
    h.runFor(1);
    // Captures ad by reference, so the handler adds no owner and the reset really drops the test's
    // last one. The ad's own handler is running at that moment, and the impression that would
    // follow must not be raised.
    ad->onAdDidPresentFullScreenContent += [&] {
        h.seen.push_back("presented");
        ad->destroy();
        ad.reset();  // and the last reference with it
    };
    ad->onAdDidRecordImpression += h.note("impression");
    ad->onAdDidDismissFullScreenContent += h.note("dismissed");
    ad->show();
    h.runFor(10);
    EXPECT_EQ(h.take(), Seen{"presented"});
    EXPECT_FALSE(h.sdk.fullScreenAd());
}

TEST(LifetimeTest, HandlesOutlivingTheSdkAreInert) {
    // Declared outside the block so that they outlive the sdk. The consent and executor handles
    // start out attached to no sdk and are assigned inside it.
    std::shared_ptr<InterstitialAd> inter;
    std::shared_ptr<BannerView> banner;
    ConsentInformation consent;
    MainThreadExecutor executor;
    {
        AdsSdk sdk;
        inter = sdk.createInterstitialAd("i");
        banner = sdk.createBannerView("b", AdSize::banner(), AdPosition::Top);
        consent = sdk.consentInformation();
        executor = sdk.mainThreadExecutor();
        inter->loadAd({});
        sdk.update(5);
        // Makes sure the interstitial was ready, so the show() below does nothing because the sdk
        // is gone and not because the ad never loaded.
        ASSERT_TRUE(inter->isLoaded());
    }
    inter->show();
    inter->loadAd({});
    banner->show();
    executor.executeInUpdate([] { FAIL() << "ran without an sdk"; });
    consent.update({}, [](std::optional<FormError>) { FAIL() << "completed without an sdk"; });
    // Without an sdk the status reads as it does before a first update.
    EXPECT_EQ(consent.consentStatus(), ConsentStatus::Unknown);
    EXPECT_FALSE(banner->isVisible());
}

}  // namespace
}  // namespace tb::ads::test
