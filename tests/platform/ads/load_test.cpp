// Loads of every format: when they complete, how they fail, and what the sdk recorded.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

#include "ads_test_support.h"

namespace tb::ads::test {
namespace {

// Starts a load of one format and returns a probe that reads "pending", "loaded" or "failed <code>".
using Probe = std::function<std::string()>;
// start issues the load and returns at once; the probe can be read again after each frame to
// follow it. The name is only for the test's name, while commands use formatName().
struct Loader {
    const char* name;
    AdFormat format;
    std::function<Probe(AdsSdk&, const std::string& adUnitId)> start;
};

// Shared between the probe, which owns it, and the callbacks, which write to it. The state stays
// "pending" until one of them runs.
struct Outcome {
    std::string state = "pending";
    std::shared_ptr<void> ad;  // keeps the handle alive for the probe
};

// A format that is created first and then loaded, reporting through its own two events.
template <class Ad>
Probe loadWithEvents(std::shared_ptr<Ad> ad) {
    // The handlers get raw pointers because out owns the ad and the ad owns its handlers, so an
    // owning capture would be a cycle. The probe keeps out alive and must therefore be held until
    // the load has completed.
    auto out = std::make_shared<Outcome>();
    // Reads isLoaded() inside the event, so an ad that raises it before its state has changed is
    // reported as a mismatch.
    ad->onAdLoaded +=
        [o = out.get(), a = ad.get()] { o->state = a->isLoaded() ? "loaded" : "loaded event, not loaded"; };
    ad->onAdFailedToLoad +=
        [o = out.get()](const AdError& e) { o->state = "failed " + std::to_string(e.code); };
    ad->loadAd(AdRequest::plain());
    out->ad = ad;
    return Probe([out] { return out->state; });
}

// The completion of a format that the sdk hands over loaded: exactly one of ad and error is set.
template <class Ad>
auto handOverTo(const std::shared_ptr<Outcome>& out) {
    // Takes out as a raw pointer too: the ad is stored in it below, and the probe is its owner.
    // Any other combination of arguments becomes a state that no test expects.
    return [o = out.get()](std::shared_ptr<Ad> ad, std::optional<AdError> e) {
        if (ad && !e && ad->isLoaded())
            o->state = "loaded";
        else if (!ad && e)
            o->state = "failed " + std::to_string(e->code);
        else
            o->state = "both or neither set";
        o->ad = ad;
    };
}

const std::vector<Loader>& loaders() {
    static const std::vector<Loader> table = {
        {"banner", AdFormat::Banner,
         [](AdsSdk& sdk, const std::string& id) {
             auto out = std::make_shared<Outcome>();
             auto ad = sdk.createBannerView(id, AdSize::banner(), AdPosition::Bottom);
             // The banner names its events differently, so it cannot go through loadWithEvents and
             // is wired by hand.
             ad->onBannerAdLoaded += [o = out.get()] { o->state = "loaded"; };
             ad->onBannerAdLoadFailed +=
                 [o = out.get()](const AdError& e) { o->state = "failed " + std::to_string(e.code); };
             ad->loadAd(AdRequest::plain());
             out->ad = ad;
             return Probe([out] { return out->state; });
         }},
        {"interstitial", AdFormat::Interstitial,
         [](AdsSdk& sdk, const std::string& id) { return loadWithEvents(sdk.createInterstitialAd(id)); }},
        {"rewarded", AdFormat::Rewarded,
         [](AdsSdk& sdk, const std::string& id) { return loadWithEvents(sdk.createRewardedAd(id)); }},
        {"rewarded-interstitial", AdFormat::RewardedInterstitial,
         [](AdsSdk& sdk, const std::string& id) {
             auto out = std::make_shared<Outcome>();
             // Until the completion runs there is no ad to hold, so the outcome starts with an
             // empty one.
             sdk.loadRewardedInterstitialAd(id, AdRequest::plain(), handOverTo<RewardedInterstitialAd>(out));
             return Probe([out] { return out->state; });
         }},
        {"app-open", AdFormat::AppOpen,
         [](AdsSdk& sdk, const std::string& id) {
             auto out = std::make_shared<Outcome>();
             sdk.loadAppOpenAd(id, ScreenOrientation::Portrait, AdRequest::withKeyword("game"),
                               handOverTo<AppOpenAd>(out));
             return Probe([out] { return out->state; });
         }},
    };
    return table;
}

class LoadTest : public ::testing::TestWithParam<Loader> {
protected:
    Harness h;
};

// The load is requested at t = 0.1 with a delay of 0.5, so it falls due at 0.6. At 0.59 it must
// still be pending; a delay counted from zero instead of from the request would already have
// completed it.
TEST_P(LoadTest, CompletesOnlyInAnUpdateOnceTheDelayHasPassed) {
    h.sdk.config().loadDelay = 0.5;
    h.frame(0.1);
    Probe probe = GetParam().start(h.sdk, "unit");
    EXPECT_EQ(probe(), "pending") << "completed inside the call";
    h.frame(0.3);  // t = 0.4
    EXPECT_EQ(probe(), "pending");
    h.frame(0.19);  // t = 0.59: 0.49 s after the request
    EXPECT_EQ(probe(), "pending");
    h.frame(0.02);  // t = 0.61
    EXPECT_EQ(probe(), "loaded");
}

TEST_P(LoadTest, ZeroDelayStillWaitsForTheNextUpdate) {
    h.sdk.config().loadDelay = 0;
    Probe probe = GetParam().start(h.sdk, "unit");
    EXPECT_EQ(probe(), "pending");
    h.frame();
    EXPECT_EQ(probe(), "loaded");
}

TEST_P(LoadTest, ConfiguredFailureFailsEveryLoadUntilCleared) {
    // Sets a lasting flag, unlike failNext, so both loads below fail.
    h.sdk.config().fail(failPointOf(GetParam().format)) = true;
    Probe first = GetParam().start(h.sdk, "unit");
    Probe second = GetParam().start(h.sdk, "unit");
    h.runFor(1);
    EXPECT_EQ(first(), "failed 3");
    EXPECT_EQ(second(), "failed 3");

    // Clears by text command the flag that was set in code, which shows that both act on the same
    // setting.
    ASSERT_TRUE(h.sdk.applyCommand("succeed " + std::string(formatName(GetParam().format))));
    Probe third = GetParam().start(h.sdk, "unit");
    h.runFor(1);
    EXPECT_EQ(third(), "loaded");
}

TEST_P(LoadTest, FailNextFailsOnlyTheNextLoadOfThatFormat) {
    // Arms the failure of every other format as well. If one of those were used up by this
    // format's loads, the second load would fail too. The cast relies on the formats being
    // numbered from 0 to kAdFormatCount - 1.
    for (int i = 0; i < kAdFormatCount; ++i) {
        if (static_cast<AdFormat>(i) != GetParam().format)
            h.sdk.failNext(failPointOf(static_cast<AdFormat>(i)));
    }
    h.sdk.failNext(failPointOf(GetParam().format));
    Probe first = GetParam().start(h.sdk, "unit");
    Probe second = GetParam().start(h.sdk, "unit");
    h.runFor(1);
    EXPECT_EQ(first(), "failed 3");
    EXPECT_EQ(second(), "loaded");
}

// An empty id is reported the same way as any failed load, through the event or completion, with a
// code of its own.
TEST_P(LoadTest, EmptyAdUnitIdFailsAsAnInvalidRequest) {
    Probe probe = GetParam().start(h.sdk, "");
    h.runFor(1);
    EXPECT_EQ(probe(), "failed " + std::to_string(kErrorInvalidRequest));
}

TEST_P(LoadTest, EveryRequestIsRecordedWithItsTime) {
    h.frame(2.0);
    // The probe is discarded and its outcome goes with it, so no frame may run after this while a
    // completion could still write there.
    GetParam().start(h.sdk, "unit-a");
    // Stops the test before element 0 of an empty history is read.
    ASSERT_EQ(h.sdk.loadHistory().size(), 1u);
    const LoadRecord& r = h.sdk.loadHistory()[0];
    EXPECT_EQ(r.format, GetParam().format);
    EXPECT_EQ(r.adUnitId, "unit-a");
    EXPECT_DOUBLE_EQ(r.requestedAt, 2.0);
    EXPECT_EQ(h.sdk.loadCount(GetParam().format), 1);
}

// Test names may not contain hyphens, so "rewarded-interstitial" becomes "rewardedinterstitial".
INSTANTIATE_TEST_SUITE_P(Formats, LoadTest, ::testing::ValuesIn(loaders()), [](const auto& info) {
    std::string n = info.param.name;
    std::erase(n, '-');
    return n;
});

TEST(LoadRecordTest, AppOpenRequestKeepsItsOrientationAndKeyword) {
    Harness h;
    h.sdk.loadAppOpenAd("open", ScreenOrientation::LandscapeLeft, AdRequest::withKeyword("game"), nullptr);
    // The request is on record before any update has run. at() throws if it is not, where [] would
    // be undefined.
    const LoadRecord& r = h.sdk.loadHistory().at(0);
    EXPECT_EQ(r.orientation, ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(r.request.keywords, std::vector<std::string>{"game"});
    h.runFor(1);  // a load without a completion is not an error
}

// The delay is fixed when each load is requested: "late" is due at 0.5 and the other two at 0.2.
// One frame of a second makes all three due, so the due time decides the order, and the order of
// request breaks the tie.
TEST(LoadOrderTest, LoadsDueInTheSameUpdateCompleteInTheOrderTheyFellDue) {
    Harness h;
    h.sdk.config().loadDelay = 0.5;
    auto late = h.sdk.createRewardedAd("late");
    late->onAdLoaded += h.note("late");
    late->loadAd({});
    h.sdk.config().loadDelay = 0.2;
    auto early = h.sdk.createInterstitialAd("early");
    early->onAdLoaded += h.note("early");
    early->loadAd({});
    auto same = h.sdk.createBannerView("same", AdSize::banner(), AdPosition::Top);
    same->onBannerAdLoaded += h.note("same-as-early");
    same->loadAd({});
    h.frame(1.0);
    EXPECT_EQ(h.take(), (std::vector<std::string>{"early", "same-as-early", "late"}));
}

// The armed failure goes to the first request, which is replaced at 0.1 s while still pending. Its
// result must be dropped, and the second request loads normally, so exactly one event arrives.
TEST(LoadOrderTest, ReloadBeforeCompletionSupersedesTheFirstRequest) {
    Harness h;
    auto ad = h.sdk.createRewardedAd("r");
    ad->onAdLoaded += h.note("loaded");
    ad->onAdFailedToLoad += [&](const AdError&) { h.seen.push_back("failed"); };
    h.sdk.failNext(FailPoint::RewardedLoad);
    ad->loadAd({});
    h.frame(0.1);
    ad->loadAd({});
    h.runFor(2);
    EXPECT_EQ(h.take(), std::vector<std::string>{"loaded"});
    EXPECT_TRUE(ad->isLoaded());
}

TEST(LoadOrderTest, ClockGoingBackwardsCountsAsNoTimePassing) {
    Harness h;
    h.sdk.config().loadDelay = 1.0;
    h.frame(5.0);
    auto ad = h.sdk.createInterstitialAd("i");
    ad->loadAd({});
    h.sdk.update(0.5);  // a bad reading
    // NaN compares false with everything, so a plain "earlier than now" check would let it
    // through.
    h.sdk.update(std::numeric_limits<double>::quiet_NaN());
    EXPECT_DOUBLE_EQ(h.sdk.realTime(), 5.0);
    EXPECT_FALSE(ad->isLoaded());
    // The load was requested at 5.0 with a delay of 1.0, so it is due exactly now. The bad
    // readings neither hastened nor postponed it.
    h.sdk.update(6.0);
    EXPECT_TRUE(ad->isLoaded());
}

}  // namespace
}  // namespace tb::ads::test
