// The command vocabulary the headless runner's scripts use.
#include <gtest/gtest.h>

#include "ads_test_support.h"

namespace tb::ads::test {
namespace {

// holds sees both outputs of a command: the config, which lasts, and the overrides, which are used
// up by the next matching ad or call.
struct GoodCommand {
    const char* command;
    std::function<bool(const SimConfig&, const SimOverrides&)> holds;
};

class GoodCommandTest : public ::testing::TestWithParam<GoodCommand> {};

// Each row starts from a default config and default overrides, so a predicate can also check what
// the command must leave alone, as the fail-next rewarded-interstitial row does by requiring the
// lasting failure to stay off.
TEST_P(GoodCommandTest, Applies) {
    SimConfig config;
    SimOverrides overrides;
    CommandResult r = applySimCommand(GetParam().command, config, overrides);
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(GetParam().holds(config, overrides));
}

using C = const SimConfig&;
using O = const SimOverrides&;
// The one-shot commands write to the overrides. failNext is indexed by fail point, with 3 the
// rewarded interstitial and 5 the consent update. close-next-early and watch-next share
// nextCloseEarly, as true and false. The padded play-length row shows that spaces and tabs around
// the words are skipped.
INSTANTIATE_TEST_SUITE_P(
    Vocabulary, GoodCommandTest,
    ::testing::Values(
        GoodCommand{"load-delay 0.25", [](C c, O) { return c.loadDelay == 0.25; }},
        GoodCommand{"  play-length\t3  ", [](C c, O) { return c.playLength == 3; }},
        GoodCommand{"early-close-after 0", [](C c, O) { return c.earlyCloseAfter == 0; }},
        GoodCommand{
            "fail rewarded",
            [](C c, O) { return c.fail(FailPoint::RewardedLoad) && !c.fail(FailPoint::AppOpenLoad); }},
        GoodCommand{
            "fail all",
            [](C c, O) { return c.fail(FailPoint::BannerLoad) && c.fail(FailPoint::ConsentFormShow); }},
        GoodCommand{"fail-next rewarded-interstitial",
                    [](C c, O o) { return o.failNext[3] && !c.fail(FailPoint::RewardedInterstitialLoad); }},
        GoodCommand{"fail-next consent-update", [](C, O o) { return o.failNext[5]; }},
        GoodCommand{"close-early on", [](C c, O) { return c.closeEarly; }},
        GoodCommand{"close-next-early", [](C c, O o) { return o.nextCloseEarly == true && !c.closeEarly; }},
        GoodCommand{"watch-next", [](C, O o) { return o.nextCloseEarly == false; }},
        GoodCommand{"reward coins 2.5",
                    [](C c, O) {
                        // The amount must keep its fraction; 2.5 is exact in binary, so comparing
                        // for equality is sound.
                        return c.reward == Reward{"coins", 2.5};
                    }},
        GoodCommand{"consent required", [](C c, O) { return c.consentRequired; }},
        GoodCommand{"consent-form unavailable", [](C c, O) { return !c.consentFormAvailable; }},
        GoodCommand{"device-id ABC-123", [](C c, O) { return c.deviceHashedId == "ABC-123"; }}));

// Both failures are set first, so clearing just one of them would leave an expectation failing.
TEST(SimCommandTest, SucceedClearsBothTheRunFailureAndTheOneShot) {
    SimConfig config;
    SimOverrides overrides;
    ASSERT_TRUE(applySimCommand("fail interstitial", config, overrides));
    ASSERT_TRUE(applySimCommand("fail-next interstitial", config, overrides));
    ASSERT_TRUE(applySimCommand("succeed interstitial", config, overrides));
    EXPECT_FALSE(config.fail(FailPoint::InterstitialLoad));
    EXPECT_FALSE(overrides.failNextOf(FailPoint::InterstitialLoad));
}

TEST(SimCommandTest, ResetRestoresTheDefaults) {
    SimConfig config;
    SimOverrides overrides;
    // Three lasting settings and one override are moved off their defaults, so reset has to
    // restore both objects.
    for (const char* c : {"fail all", "load-delay 9", "close-next-early", "consent required"}) {
        ASSERT_TRUE(applySimCommand(c, config, overrides));
    }
    ASSERT_TRUE(applySimCommand("reset", config, overrides));
    // Compared with a fresh SimConfig, so the default delay can change without touching this test.
    EXPECT_EQ(config.loadDelay, SimConfig{}.loadDelay);
    EXPECT_FALSE(config.fail(FailPoint::BannerLoad));
    EXPECT_FALSE(overrides.nextCloseEarly);
    EXPECT_FALSE(config.consentRequired);
}

struct BadCommand {
    const char* command;
    const char* mentions;  // the error names what was wrong
};

class BadCommandTest : public ::testing::TestWithParam<BadCommand> {};

TEST_P(BadCommandTest, IsRejectedWithAClearErrorAndChangesNothing) {
    AdsSdk sdk;
    // A copy, since config() gives access to the live settings and a reference would compare them
    // with themselves.
    const SimConfig before = sdk.config();
    CommandResult r = sdk.applyCommand(GetParam().command);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find(GetParam().mentions), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("ads command"), std::string::npos) << r.error;
    EXPECT_EQ(sdk.config().fails, before.fails);
    EXPECT_EQ(sdk.config().loadDelay, before.loadDelay);
    EXPECT_EQ(sdk.config().closeEarly, before.closeEarly);

    // The sdk carries on as configured.
    auto ad = sdk.createRewardedAd("r");
    ad->loadAd({});
    // One update of 1 s covers the default load delay, so the load completes here if the rejected
    // command left the settings alone.
    sdk.update(1);
    EXPECT_TRUE(ad->isLoaded());
}

// A number of seconds must use up the whole word and be zero or more, which rules out 1s, -1 and
// nan; a plain test for less than zero would let nan through. Command names are matched by case,
// so FAIL is unknown, and a command that takes no arguments refuses extra ones.
INSTANTIATE_TEST_SUITE_P(Rejected, BadCommandTest,
                         ::testing::Values(BadCommand{"", "empty"},
                                           BadCommand{"explode now", "unknown command 'explode'"},
                                           BadCommand{"fail-next video", "unknown target 'video'"},
                                           BadCommand{"fail", "expected one target"},
                                           BadCommand{"load-delay -1", "'-1' is not a number of seconds"},
                                           BadCommand{"load-delay 1s", "'1s'"},
                                           BadCommand{"load-delay nan", "'nan'"},
                                           BadCommand{"play-length", "expected one number"},
                                           BadCommand{"close-early maybe", "on or off"},
                                           BadCommand{"close-next-early 2", "no arguments"},
                                           BadCommand{"reward coins lots", "'lots' is not a number"},
                                           BadCommand{"consent perhaps", "required or not-required"},
                                           BadCommand{"FAIL rewarded", "unknown command 'FAIL'"}));

}  // namespace
}  // namespace tb::ads::test
