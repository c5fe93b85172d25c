// Extra time for a timed level: a watched video closes the failure panel, adds five minutes
// through the level manager and clears "TotalFailed"; an early close grants nothing; after a
// collision failure only the offer closes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ads_test.h"
#include "level/ParkingManager.h"
#include "state/keys.h"

namespace adstest {
namespace {

using game::ParkingManager;

std::string fixture(const std::string& name) {
    std::ifstream in(std::string(TB_TEST_DIR) + "/fixtures/" + name);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class ExtraTime : public ::testing::Test {
protected:
    void SetUp() override {
        g.engine.clips().getOrCreate("level_lose");
        g.ads("play-length 2");
        state::set(g.store, state::kTotalFailed, 4);
        g.loadText("level", fixture("timed_level.json"));
        // The one-second clock runs out.
        ASSERT_TRUE(g.runUntil([&] { return g.active("/Canvas/Failed"); }, 3));
        ASSERT_EQ(state::get(g.store, state::kTotalFailed), 5);
        ASSERT_TRUE(game::AdManager::RewardedReklamHazirMi());
    }
    ParkingManager* level() { return ParkingManager::instance.get(); }
    std::string clock() {
        return g.engine.activeScene().findPath("/Canvas/Clock/Label")->getComponent<tb::Text>()->text;
    }
    void watch(bool closeEarly) {
        if (closeEarly) g.ads("close-next-early");
        ASSERT_TRUE(g.press("/Canvas/Failed/Offer/Watch"));
        ASSERT_TRUE(g.runUntil([&] { return g.onScreen(AdFormat::Rewarded); }, 1));
        ASSERT_TRUE(g.runUntil([&] { return !g.sdk().fullScreenAd() || g.count("sure verildi") > 0; }, 5));
    }

    AdsGame g;
};

TEST_F(ExtraTime, AWatchedVideoGrantsFiveMinutes) {
    watch(false);
    ASSERT_EQ(g.count("sure verildi"), 1);
    EXPECT_FALSE(g.active("/Canvas/Failed"));
    EXPECT_FALSE(g.active("/Canvas/Failed/Offer"));
    EXPECT_EQ(state::get(g.store, state::kTotalFailed), 0);
    // The tick of the reward's frame turns 5:00 into 4:59 without writing the label.
    EXPECT_EQ(level()->minutes, 4);
    EXPECT_EQ(level()->seconds, 59);
    EXPECT_EQ(clock(), "00:00");
    g.frames(1);
    EXPECT_EQ(clock(), "04:58");
    g.runFor(2);
    EXPECT_EQ(clock(), "04:56");
}

TEST_F(ExtraTime, AVideoClosedEarlyGrantsNothing) {
    watch(true);
    ASSERT_TRUE(g.runUntilOffScreen());
    g.frames(2);
    EXPECT_EQ(g.count("sure verildi"), 0);
    EXPECT_TRUE(g.active("/Canvas/Failed/Offer"));
    EXPECT_EQ(state::get(g.store, state::kTotalFailed), 5);
    EXPECT_EQ(clock(), "00:00");
    // The offer still works: the early close brought a fresh video.
    ASSERT_TRUE(g.runUntil([] { return game::AdManager::RewardedReklamHazirMi(); }, 2));
    watch(false);
    EXPECT_EQ(g.count("sure verildi"), 1);
}

TEST_F(ExtraTime, AfterACollisionFailureOnlyTheOfferCloses) {
    game::collisionFailure(*level());
    g.frames(1);
    ASSERT_EQ(level(), nullptr) << "the level manager has been removed";
    ASSERT_EQ(state::get(g.store, state::kTotalFailed), 6);
    watch(false);
    ASSERT_TRUE(g.runUntilOffScreen());
    EXPECT_FALSE(g.active("/Canvas/Failed/Offer"));
    EXPECT_TRUE(g.active("/Canvas/Failed"));
    EXPECT_EQ(g.count("sure verildi"), 0);
    EXPECT_EQ(state::get(g.store, state::kTotalFailed), 6);
    EXPECT_EQ(g.errorCount(), 0);
}

TEST_F(ExtraTime, TheDebugButtonAddsFiveMinutesWithoutAVideo) {
    level()->minutes = 1;
    level()->seconds = 10;
    ASSERT_TRUE(g.press("/Canvas/Failed/Debug"));
    EXPECT_EQ(level()->minutes, 6);
    EXPECT_EQ(level()->seconds, 10);
    EXPECT_EQ(g.count("sure verildi"), 1);
    EXPECT_EQ(state::get(g.store, state::kTotalFailed), 5);
    EXPECT_FALSE(g.sdk().fullScreenAd());
}

// The debug button after a collision failure has no level clock to extend: nothing happens,
// and nothing reaches for the removed referee.
class DebugAfterCollisionFailure : public ExtraTime {
protected:
    // `sameFrame`: pressed in the frame of the fourth hit, while the referee is still there.
    void press(bool sameFrame) {
        g.engine.postUiEvent([&] {
            game::collisionFailure(*level());
            if (sameFrame) {
                EXPECT_TRUE(g.press("/Canvas/Failed/Debug"));
            }
        });
        g.frames(1);
        if (!sameFrame) {
            EXPECT_TRUE(g.press("/Canvas/Failed/Debug"));
        }
        g.frames(1);
        EXPECT_EQ(g.count("sure verildi"), 0);
        EXPECT_TRUE(g.active("/Canvas/Failed"));
        EXPECT_EQ(state::get(g.store, state::kTotalFailed), 6);
        EXPECT_EQ(g.errorCount(), 0);
    }
};

TEST_F(DebugAfterCollisionFailure, InTheFrameOfTheFourthHit) { press(true); }
TEST_F(DebugAfterCollisionFailure, AfterIt) { press(false); }

}  // namespace
}  // namespace adstest
