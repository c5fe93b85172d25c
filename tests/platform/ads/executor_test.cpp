// The main-thread executor: work queued in one frame runs in the next update, in order.
#include <gtest/gtest.h>

#include "ads_test_support.h"

namespace tb::ads::test {
namespace {

using Seen = std::vector<std::string>;

TEST(ExecutorTest, ActionsQueuedInAFrameRunInTheNextUpdateInOrder) {
    Harness h;
    h.frame();  // frame 1
    MainThreadExecutor ex = h.sdk.mainThreadExecutor();
    ex.executeInUpdate(h.note("one"));
    ex.executeInUpdate(h.note("two"));
    EXPECT_EQ(h.take(), Seen{}) << "ran inside executeInUpdate";
    h.frame();  // frame 2
    EXPECT_EQ(h.take(), (Seen{"one", "two"}));
    h.frame();
    EXPECT_EQ(h.take(), Seen{}) << "ran twice";
}

TEST(ExecutorTest, ActionQueuedDuringAnUpdateWaitsForTheNextOne) {
    Harness h;
    MainThreadExecutor ex = h.sdk.mainThreadExecutor();
    ex.executeInUpdate([&] {
        h.seen.push_back("outer");
        ex.executeInUpdate(h.note("inner"));
    });
    h.frame();
    EXPECT_EQ(h.take(), Seen{"outer"});
    h.frame();
    EXPECT_EQ(h.take(), Seen{"inner"});
}

// The app-open handlers queue their work from inside the SDK's events; it runs one frame later,
// and before the ad events of that frame.
TEST(ExecutorTest, WorkQueuedByAnAdEventRunsInTheFollowingUpdateBeforeItsEvents) {
    Harness h;
    h.sdk.config().loadDelay = 0;
    MainThreadExecutor ex = h.sdk.mainThreadExecutor();
    auto first = h.sdk.createRewardedAd("first");
    auto second = h.sdk.createRewardedAd("second");
    first->onAdLoaded += [&] {
        h.seen.push_back("first loaded");
        ex.executeInUpdate(h.note("queued by first"));
        second->loadAd({});
    };
    second->onAdLoaded += h.note("second loaded");
    first->loadAd({});
    h.frame();
    EXPECT_EQ(h.take(), Seen{"first loaded"}) << "a load from a handler completes in a later update";
    h.frame();
    EXPECT_EQ(h.take(), (Seen{"queued by first", "second loaded"}));
}

TEST(ExecutorTest, RunsWhenNoTimePasses) {
    Harness h;
    h.sdk.mainThreadExecutor().executeInUpdate(h.note("ran"));
    h.sdk.update(0);
    EXPECT_EQ(h.take(), Seen{"ran"});
}

}  // namespace
}  // namespace tb::ads::test
