// The referee through the real engine: park detection, the 4-second hold, the payout rows,
// the unlock rule, best times and the finish panel.
#include <gtest/gtest.h>

#include "level/ParkingManager.h"
#include "level/Timer.h"
#include "level_test.h"
#include "platform/builtin/render_components.h"
#include "platform/physics/rigidbody.h"
#include "state/keys.h"

namespace {

using leveltest::Level;
// One frame's share of game time in seconds. The hold test adds it to the four seconds because its
// measurement begins before the frame that first sees the truck parked.
constexpr double kFrame = 1.0 / 60;

tb::Color bayColour(Level& l) { return l.t.component<tb::MeshRenderer>("/Bay")->material->color; }

TEST(ParkingManager, FiveFlagsKeepTheBayWhiteAndTheCountdownAtThree) {
    // Leaves out a different flag on each pass, with a new level so that nothing carries over from
    // the pass before. The 600 frames are ten seconds, more than twice the hold, so a bay that
    // wrongly accepted five flags would have finished by then.
    for (int missing = 0; missing < 6; ++missing) {
        Level l;
        l.t.frames(1);
        l.park(true, missing);
        for (int i = 0; i < 600; ++i) {
            l.t.frames(1);
            ASSERT_EQ(l.text("/Canvas/CountdownLabel"), "3") << "flag " << missing << " frame " << i;
            ASSERT_EQ(bayColour(l), tb::Color::white());
        }
        EXPECT_FALSE(l.active("/Canvas/Finish"));
        EXPECT_FALSE(l.active("/Canvas/Countdown"));
        EXPECT_EQ(l.storeInt("TotalPassed"), 0);
    }
}

TEST(ParkingManager, SixFlagsHeldCountDownAndFinishFourSecondsAfterTheFirstParkedFrame) {
    Level l;
    l.t.frames(3);
    l.park();
    std::vector<std::string> labels;
    double begin = l.t.engine.time().time;
    while (!l.active("/Canvas/Finish") && l.t.engine.time().time - begin < 10) {
        l.t.frames(1);
        // Records a label when it differs from the last one kept. Some 240 frames of text shrink
        // to the sequence of changes, and a label that jumped back or was skipped would show up in
        // the comparison below.
        if (labels.empty() || labels.back() != l.text("/Canvas/CountdownLabel"))
            labels.push_back(l.text("/Canvas/CountdownLabel"));
        // The frame that brings up the finish panel also hides the countdown, so these checks have
        // to stop one frame before the loop does.
        if (!l.active("/Canvas/Finish")) {
            EXPECT_TRUE(l.active("/Canvas/Countdown"));
            EXPECT_TRUE(l.active("/Canvas/CountdownLabel"));
            EXPECT_EQ(bayColour(l), tb::Color::green());
        }
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"3", "2", "1", "0"}));
    // The first parked frame starts the wait; the finish comes on the frame that reaches 4 s.
    EXPECT_NEAR(l.t.engine.time().time - begin, 4.0 + kFrame, 1e-6);
    EXPECT_FALSE(l.active("/Canvas/Countdown"));
    EXPECT_FALSE(l.active("/Canvas/CountdownLabel"));
    EXPECT_FALSE(l.active("/Canvas/Controls"));
    EXPECT_EQ(l.storeInt("TotalPassed"), 1);
}

TEST(ParkingManager, LeavingAtThreeSecondsCancelsAndComingBackNeedsAFullFourSeconds) {
    Level l;
    l.t.frames(1);
    l.park();
    l.t.seconds(3);
    // Three seconds are 180 frames, but the first of them merely starts the wait. The hold is
    // therefore a frame short of three seconds and the label has not yet moved on to 0.
    EXPECT_EQ(l.text("/Canvas/CountdownLabel"), "1");
    l.park(false, -1);
    l.t.frames(1);
    EXPECT_EQ(l.text("/Canvas/CountdownLabel"), "3");
    EXPECT_FALSE(l.active("/Canvas/Countdown"));
    EXPECT_EQ(bayColour(l), tb::Color::white());
    l.t.seconds(2);  // the cancelled check's 4 seconds pass while away
    EXPECT_FALSE(l.active("/Canvas/Finish"));
    l.park();
    // This frame sees the truck parked and starts the new wait before the measurement begins. That
    // is why the next check expects exactly 4.0 seconds, without the extra frame that the test
    // above allows for.
    l.t.frames(1);
    EXPECT_EQ(l.text("/Canvas/CountdownLabel"), "3");
    EXPECT_NEAR(l.secondsUntilFinish(), 4.0, 1e-6);
}

TEST(ParkingManager, OneFlagDroppingForOneFrameRestartsTheHold) {
    Level l;
    l.t.frames(1);
    l.park();
    l.t.seconds(3.5);
    l.manager()->tBack = false;
    l.t.frames(1);
    l.manager()->tBack = true;
    // After the one-frame gap the wait starts from nothing: 3.9 seconds are 234 frames, short of
    // the 241 needed, although the truck has been parked for 7.4 seconds in all. The further 0.2
    // seconds add 12 frames and carry it past the end.
    l.t.seconds(3.9);
    EXPECT_FALSE(l.active("/Canvas/Finish"));
    l.t.seconds(0.2);
    EXPECT_TRUE(l.active("/Canvas/Finish"));
}

// --- payout ----------------------------------------------------------------------------------

struct PayoutRow {
    int collisions;
    int coins;  // also the experience
    const char* scoreText;
    const char* starShown;  // null: none
    int starKey;            // the level's "Star" key after the finish (it held 2 before)
    const char* clip;
};

class Payout : public testing::TestWithParam<PayoutRow> {};

TEST_P(Payout, PaysByCollisionCount) {
    const PayoutRow& row = GetParam();
    Level l;
    // The level's ID becomes the suffix of its star key, here Star4. The balances below start
    // above zero so that a payout that overwrote them instead of adding would fail, and the stored
    // 2 lets the rows show a star count raised, kept and lowered.
    l.t.store.setInt("TruckLevelID", 4);
    l.t.store.setInt("Coins", 1000);
    l.t.store.setInt("LevelXP", 10);
    l.t.store.setInt("Star4", 2);
    l.t.frames(1);
    // Sets the count directly, without a hit. That is how the row with three collisions can still
    // reach the finish panel, where it earns nothing, plays the losing clip and leaves the stored
    // stars at 2.
    l.manager()->CollisionCount = row.collisions;
    l.park();
    l.secondsUntilFinish();
    ASSERT_TRUE(l.active("/Canvas/Finish"));
    EXPECT_EQ(l.storeInt("Coins"), 1000 + row.coins);
    EXPECT_EQ(l.storeInt("LevelXP"), 10 + row.coins);
    EXPECT_EQ(l.text("/Canvas/Finish/Score"), row.scoreText);
    // Looks at all three stars in every row, so a second star left showing beside the right one
    // fails too. A null name in the row expects none of them.
    for (const char* star : {"Star1", "Star2", "Star3"})
        EXPECT_EQ(l.active(std::string("/Canvas/Finish/") + star),
                  row.starShown && std::string(row.starShown) == star)
            << star;
    EXPECT_EQ(l.storeInt("Star4"), row.starKey);
    auto* as = l.t.engine.activeScene().findPath("/Manager")->getComponent<tb::AudioSource>();
    ASSERT_NE(as, nullptr);
    // The manager's own source came after the alarm's object was built: it is the manager object's.
    ASSERT_NE(as->clip, nullptr);
    EXPECT_EQ(as->clip->name, row.clip);
    EXPECT_EQ(as->playCount(), 1);
    // A finish adds to this total in all four rows, including the one that pays nothing.
    EXPECT_EQ(l.storeInt("TotalPassed"), 1);
    EXPECT_TRUE(l.t.component<tb::Rigidbody>("/Truck")->isKinematic);
}

INSTANTIATE_TEST_SUITE_P(Rows, Payout,
                         testing::Values(PayoutRow{0, 3, "3", "Star3", 3, "level_win"},
                                         PayoutRow{1, 2, "$2", "Star2", 2, "level_win"},
                                         PayoutRow{2, 1, " 1", "Star1", 1, "level_win"},
                                         PayoutRow{3, 0, "0", nullptr, 2, "level_lose"}));

TEST(ParkingManager, SceneAmountsOverrideTheDefaultsAndABalanceNearTheTopStopsThere) {
    Level l;
    // One below the largest 32-bit int. Adding the 500 would overflow, so the balance has to stop
    // at 2147483647, while the experience, which starts at zero, takes the full 500.
    l.t.store.setInt("Coins", 2147483646);
    l.t.frames(1);
    l.manager()->CollisionScore0 = 500;
    l.park();
    l.secondsUntilFinish();
    EXPECT_EQ(l.text("/Canvas/Finish/Score"), "500");
    EXPECT_EQ(l.storeInt("Coins"), 2147483647);
    EXPECT_EQ(l.storeInt("LevelXP"), 500);
}

TEST(ParkingManager, WorseReplayLowersTheStarsAndFinishesOnlyOnce) {
    Level l;
    // No level ID is stored, so it reads as 0 and the key is Star0. Two collisions earn one star,
    // and that replaces the better 3 from before: the key holds the latest result, not the best.
    l.t.store.setInt("Star0", 3);
    l.t.frames(1);
    l.manager()->CollisionCount = 2;
    l.park();
    l.secondsUntilFinish();
    EXPECT_EQ(l.storeInt("Star0"), 1);
    // Parked on after the finish: nothing is paid twice.
    l.t.seconds(10);
    EXPECT_EQ(l.storeInt("Coins"), 1);
    EXPECT_EQ(l.storeInt("TotalPassed"), 1);
}

struct UnlockRow {
    // IDs count from 0 while the other number counts unlocked levels, so the newest level is the
    // one whose ID plus one equals that number. With 4 and 5 the finish unlocks another; with 2
    // and 5, or 0 and 0, it does not.
    int levelId, levelNum;
    int levelNumAfter, passedLevelsAfter;
};

class Unlock : public testing::TestWithParam<UnlockRow> {};

TEST_P(Unlock, OnlyTheNewestUnlockedLevelUnlocksTheNext) {
    const UnlockRow& row = GetParam();
    Level l;
    l.t.store.setInt("TruckLevelID", row.levelId);
    l.t.store.setInt("TruckLevelNum", row.levelNum);
    // Starts the two counters at different values to tell them apart: PassedLevels goes up when a
    // level is unlocked, TotalPassed at replays as well.
    l.t.store.setInt("PassedLevels", 5);
    l.t.store.setInt("TotalPassed", 7);
    l.t.frames(1);
    l.park();
    l.secondsUntilFinish();
    EXPECT_EQ(l.storeInt("TruckLevelNum"), row.levelNumAfter);
    EXPECT_EQ(l.storeInt("PassedLevels"), row.passedLevelsAfter);
    EXPECT_EQ(l.storeInt("TotalPassed"), 8);
    EXPECT_EQ(l.storeInt("TruckLevelID"), row.levelId);
}

INSTANTIATE_TEST_SUITE_P(Rows, Unlock,
                         testing::Values(UnlockRow{4, 5, 6, 6},    // the newest: unlocks level 5
                                         UnlockRow{2, 5, 5, 5},    // a replay
                                         UnlockRow{0, 1, 2, 6},    // the first level on a fresh career
                                         UnlockRow{0, 0, 0, 5}));  // nothing unlocked: no match

// --- best time -------------------------------------------------------------------------------

struct BestTimeRow {
    float storedMinutes, storedSeconds;
    float minutes, seconds;  // left on the clock at the finish
    float minutesAfter, secondsAfter;
    // The best label carries a leading space and the current one does not. Both cut the seconds
    // down to a whole number: 7.6 reads as 07, where rounding would give 08, while the stored
    // value keeps its fraction.
    const char* bestLabel;
    const char* currentLabel;
};

class BestTime : public testing::TestWithParam<BestTimeRow> {};

TEST_P(BestTime, KeepsTheLargestRemainingTimeMinutesFirst) {
    const BestTimeRow& row = GetParam();
    Level l;
    l.t.store.setInt("TruckLevelID", 3);
    // A row with zeros for both stored values leaves the keys unset, as on a level that has never
    // been finished, so whatever is on the clock becomes the best time.
    if (row.storedMinutes || row.storedSeconds) {
        l.t.store.setFloat("TruckMinutes3", row.storedMinutes);
        l.t.store.setFloat("TruckSeconds3", row.storedSeconds);
    }
    l.t.frames(1);
    // No time limit: the clock holds what the level gave it.
    l.manager()->minutes = row.minutes;
    l.manager()->seconds = row.seconds;
    l.park();
    l.secondsUntilFinish();
    // Minutes decide first, so 2:05 beats 1:45.2 despite fewer seconds. With equal minutes the
    // seconds decide, so 1:10 does not replace 1:45.2.
    EXPECT_FLOAT_EQ(l.t.store.getFloat("TruckMinutes3"), row.minutesAfter);
    EXPECT_FLOAT_EQ(l.t.store.getFloat("TruckSeconds3"), row.secondsAfter);
    EXPECT_EQ(l.text("/Canvas/Finish/Best"), row.bestLabel);
    EXPECT_EQ(l.text("/Canvas/Finish/Current"), row.currentLabel);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BestTime,
    testing::Values(BestTimeRow{0, 0, 1, 30.4f, 1, 30.4f, " 01:30", "01:30"},
                    BestTimeRow{1, 30.4f, 1, 45.2f, 1, 45.2f, " 01:45", "01:45"},  // seconds only
                    BestTimeRow{1, 45.2f, 2, 5.0f, 2, 5.0f, " 02:05", "02:05"},
                    BestTimeRow{2, 5.0f, 0, 50, 2, 5.0f, " 02:05", "00:50"},    // worse: kept
                    BestTimeRow{1, 45.2f, 1, 10, 1, 45.2f, " 01:45", "01:10"},  // same minute, fewer seconds
                    BestTimeRow{0, 0, 0, 59, 0, 59, " 00:59", "00:59"},  // untimed level's start values
                    BestTimeRow{12, 7.6f, 2, 7.6f, 12, 7.6f, " 12:07", "02:07"}));

TEST(ParkingManager, NeverFinishedLevelReadsZeroBestTimeAtAFinishWithThreeCollisions) {
    // Row 3 writes no stars but still records the time.
    Level l;
    l.t.frames(1);
    l.manager()->CollisionCount = 3;
    l.park();
    l.secondsUntilFinish();
    // Nothing here sets the clock, so 0:59 is what an untimed level starts with.
    EXPECT_EQ(l.text("/Canvas/Finish/Best"), " 00:59");
    EXPECT_FLOAT_EQ(l.t.store.getFloat("TruckSeconds0"), 59);
    // Asks whether the key exists, because reading a missing key gives 0 and would look the same
    // as a stored zero.
    EXPECT_FALSE(l.t.store.hasKey("Star0"));
}

// --- the other operations -----------------------------------------------------------------

TEST(ParkingManager, FinishxShowsTheFinishPanelWithoutPayout) {
    Level l;
    l.t.frames(1);
    l.park();
    // One second into the hold the countdown is showing, so the checks below prove that the call
    // takes it down. They run without another frame, so the panels must change inside the call
    // itself.
    l.t.seconds(1);
    l.manager()->finishx();
    EXPECT_TRUE(l.active("/Canvas/Finish"));
    EXPECT_FALSE(l.active("/Canvas/Countdown"));
    EXPECT_FALSE(l.active("/Canvas/CountdownLabel"));
    EXPECT_EQ(l.storeInt("Coins"), 0);
    EXPECT_EQ(l.storeInt("TotalPassed"), 0);
}

TEST(ParkingManager, LevelbasariliAdvancesTheLevelAndReloadsAtTheEndOfTheFrame) {
    Level l;
    l.t.store.setInt("TruckLevelID", 6);
    l.t.frames(1);
    game::ParkingManager* before = l.manager();
    EXPECT_EQ(game::ParkingManager::instance.get(), before);
    l.manager()->CollisionCount = 2;
    // Runs the call inside a frame, as a button press would, so the old manager is still there
    // when it asks for the reload. The scene is replaced when that frame ends, and the static
    // instance must then point to the new manager.
    l.t.engine.postUiEvent([&] { before->levelbasarili(); });
    l.t.frames(1);
    EXPECT_EQ(l.storeInt("TruckLevelID"), 7);
    game::ParkingManager* after = l.manager();
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before);
    EXPECT_EQ(after->CollisionCount, 0);
    EXPECT_EQ(game::ParkingManager::instance.get(), after);
}

TEST(TimerComponent, CountsGameTimeSinceItStartedAndStandsStillWhilePaused) {
    Level l;
    auto& timer = l.t.engine.activeScene().findPath("/Canvas/Coins")->addComponent<game::Timer>();
    timer.timerLabel = l.t.component<tb::Text>("/Canvas/HitCount");
    l.t.seconds(65.5);  // it started on the first of these frames
    // The 65.5 seconds are 3930 frames and the timer starts on the first, so 3929 frames count:
    // 65.483 seconds, shown as 1 minute, 5 seconds and 48 hundredths.
    EXPECT_EQ(l.text("/Canvas/HitCount"), "01 : 05 : 48");
    l.t.engine.setTimeScale(0);
    l.t.seconds(10);
    EXPECT_EQ(l.text("/Canvas/HitCount"), "01 : 05 : 48");
    EXPECT_EQ(timer.minutes, 1);
    EXPECT_EQ(timer.seconds, 5);
    EXPECT_EQ(timer.fraction, 48);
}

}  // namespace
