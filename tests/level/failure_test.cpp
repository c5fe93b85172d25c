// How a level fails: the fourth counted collision removes the referee at the end of its frame;
// the time limit runs out once per expiry and extra time brings the clock back.
#include <gtest/gtest.h>

#include "level/ParkingManager.h"
#include "level/TimeDown.h"
#include "level_test.h"
#include "platform/physics/rigidbody.h"

namespace {

using leveltest::Level;

// Three hits on three obstacles, then `last` for the fourth.
void hitThreeTimes(Level& l) {
    // Three different obstacles, so that no object is hit twice here and the count stops one short
    // of failure. Callers let 3.5 seconds pass before they hit one of them again.
    l.hooks("/Cone").onCollisionEnter(l.truckHit());
    l.hooks("/Barrier").onCollisionEnter(l.truckHit());
    l.hooks("/ParkedCar").onCollisionEnter(l.truckHit());
}

// The fourth hit is posted as a UI event so that it runs inside a frame. That lets the test look
// at the manager twice: in the event, where it must still exist, and after the frame, when both
// the component and the static instance must be gone.
TEST(CollisionFailure, TheFourthHitEndsTheLevelAndTheManagerGoesAtTheEndOfTheFrame) {
    Level l;
    l.t.frames(1);
    hitThreeTimes(l);
    l.t.seconds(3.5);
    EXPECT_FALSE(l.active("/Canvas/Failed"));
    l.t.engine.postUiEvent([&] {
        l.hooks("/Cone").onCollisionEnter(l.truckHit());
        // Still there within the frame of the hit.
        EXPECT_NE(l.manager(), nullptr);
    });
    l.t.frames(1);
    EXPECT_EQ(l.manager(), nullptr);
    EXPECT_FALSE(game::ParkingManager::instance);
    EXPECT_TRUE(l.active("/Canvas/Failed"));
    EXPECT_FALSE(l.active("/Canvas/Controls"));
    // A kinematic body is no longer moved by forces, which is how the end of the level holds the
    // truck in place.
    EXPECT_TRUE(l.t.component<tb::Rigidbody>("/Truck")->isKinematic);
    EXPECT_EQ(l.text("/Canvas/HitCount"), "4");
    EXPECT_EQ(l.storeInt("TotalFailed"), 1);
    EXPECT_EQ(l.storeInt("TotalCollisions"), 4);
    // The manager's last tick showed the fourth indicator alone.
    EXPECT_TRUE(l.active("/Canvas/Hits/Four"));
    EXPECT_FALSE(l.active("/Canvas/Hits/Three"));
}

// Both hits arrive in one event, while the manager still exists because its removal waits for the
// end of the frame. Its absence therefore cannot be what stops the fifth hit; the count has to
// close at the fourth, or the totals would read 5.
TEST(CollisionFailure, AFifthHitInTheFrameOfTheFourthIsNotCounted) {
    Level l;
    l.t.frames(1);
    hitThreeTimes(l);
    l.t.seconds(3.5);
    l.t.engine.postUiEvent([&] {
        l.hooks("/Cone").onCollisionEnter(l.truckHit());
        l.hooks("/Barrier").onCollisionEnter(l.truckHit());
    });
    l.t.frames(1);
    EXPECT_EQ(l.manager(), nullptr);
    EXPECT_EQ(l.text("/Canvas/HitCount"), "4");
    EXPECT_EQ(l.storeInt("TotalFailed"), 1);
    EXPECT_EQ(l.storeInt("TotalCollisions"), 4);
}

TEST(CollisionFailure, NoFinishAndNoFurtherCountingAfterwards) {
    Level l;
    l.t.frames(1);
    hitThreeTimes(l);
    l.t.seconds(3.5);
    l.hooks("/Barrier").onCollisionEnter(l.truckHit());
    l.t.frames(1);
    ASSERT_EQ(l.manager(), nullptr);
    // The sensors have nobody left to tell, and say nothing about it.
    int errors = l.t.errorCount();
    // One body goes through enter, stay and exit on corner and end sensors alike, since any of
    // these callbacks could reach for the manager that has gone.
    tb::Component& body = l.collider("Body", "Player");
    for (const char* s : {"/Sensors/Corner1", "/Sensors/Corner2", "/Sensors/Front", "/Sensors/Back"}) {
        l.hooks(s).onTriggerEnter(body);
        l.hooks(s).onTriggerStay(body);
        l.hooks(s).onTriggerExit(body);
    }
    l.hooks("/Cone").onCollisionEnter(l.truckHit());
    // Eight seconds is twice the hold of 240 frames at 60 a second, so a finish still pending
    // would have shown by now.
    l.t.seconds(8);
    EXPECT_EQ(l.t.errorCount(), errors);
    EXPECT_FALSE(l.active("/Canvas/Finish"));
    EXPECT_EQ(l.storeInt("TotalCollisions"), 4);
    EXPECT_EQ(l.storeInt("TotalFailed"), 1);
    // A finish would have paid 3 coins, and hits do not take an empty purse below zero.
    EXPECT_EQ(l.storeInt("Coins"), 0);
}

TEST(CollisionFailure, AFinishDueInTheFrameOfTheFourthHitIsNotPaid) {
    Level l;
    l.t.frames(1);
    hitThreeTimes(l);
    l.t.seconds(3.5);
    l.park();
    // The hold ends on the 241st parked frame; the fourth hit arrives in the physics step of it.
    l.t.frames(240);
    ASSERT_FALSE(l.active("/Canvas/Finish"));
    // Called between frames, so the hit is already counted when frame 241 begins. The failure must
    // win over the hold that completes in that same frame, with neither pass nor experience
    // recorded.
    l.hooks("/Cone").onCollisionEnter(l.truckHit());
    l.t.frames(1);
    EXPECT_FALSE(l.active("/Canvas/Finish"));
    EXPECT_TRUE(l.active("/Canvas/Failed"));
    EXPECT_EQ(l.storeInt("TotalPassed"), 0);
    EXPECT_EQ(l.storeInt("LevelXP"), 0);
}

// A truck template without a body cannot be frozen; the end of the level must still complete.
void withoutTruckBody(std::string& text) {
    // The leading comma goes along with the components, so that the truck's entry stays valid
    // JSON.
    leveltest::erase(text, R"(, "components": [{"type": "Rigidbody", "mass": 1000, "useGravity": false}])");
}

TEST(TruckWithoutBody, TheFourthHitStillEndsTheLevelAndSaysWhatItCouldNotFreeze) {
    Level l(withoutTruckBody);
    l.t.frames(1);
    hitThreeTimes(l);
    l.t.seconds(3.5);
    l.hooks("/Cone").onCollisionEnter(l.truckHit());
    l.t.frames(1);
    EXPECT_EQ(l.manager(), nullptr);
    EXPECT_EQ(l.storeInt("TotalFailed"), 1);
    // Exactly one error: the missing body is reported once, and nothing later in the ending trips
    // over it.
    EXPECT_EQ(l.t.errorCount(), 1);
    EXPECT_EQ(l.t.lastError(), "the truck /Truck has no rigid body to freeze");
}

// The same missing body on the winning side: the one error is logged, yet the panel, the pass and
// the 3 coins must all still come through.
TEST(TruckWithoutBody, AFinishStillShowsItsPanelAndCountsThePass) {
    Level l(withoutTruckBody);
    l.t.frames(1);
    l.park();
    l.secondsUntilFinish();
    EXPECT_TRUE(l.active("/Canvas/Finish"));
    EXPECT_EQ(l.storeInt("TotalPassed"), 1);
    EXPECT_EQ(l.storeInt("Coins"), 3);
    EXPECT_EQ(l.t.errorCount(), 1);
}

// --- the time limit --------------------------------------------------------------------------

Level& timed(Level& l, float minutes) {
    // Call this before the first frame, so that the first tick already counts. Seconds are left as
    // the manager has them, which the tests below rely on being 59: timed(l, 0) lasts 59 seconds,
    // not zero.
    l.manager()->timeLimit = true;
    l.manager()->minutes = minutes;
    return l;
}

TEST(TimeLimit, ClockPanelShowsOnlyOnTimedLevels) {
    Level untimed;
    untimed.t.frames(2);
    EXPECT_FALSE(untimed.active("/Canvas/Clock"));
    Level l;
    timed(l, 2).t.frames(2);
    EXPECT_TRUE(l.active("/Canvas/Clock"));
}

// One frame takes 59 to about 58.98, and the fraction is cut, hence 58 on the first label. At zero
// a frame is spent on the rollover alone: it takes a minute and sets the seconds to 59 but leaves
// the old text, so "00:59" is never shown.
TEST(TimeLimit, TheFirstLabelShowsFiftyEightAndAMinuteRollsOverWithoutALabel) {
    Level l;
    timed(l, 1).t.frames(1);
    EXPECT_EQ(l.text("/Canvas/Clock/Label"), "01:58");
    // Run the seconds out: the rollover frame writes nothing.
    while (l.manager()->seconds > 0) l.t.frames(1);
    std::string before = l.text("/Canvas/Clock/Label");
    EXPECT_EQ(before, "01:00");
    l.t.frames(1);
    EXPECT_EQ(l.manager()->minutes, 0);
    EXPECT_EQ(l.manager()->seconds, 59);
    EXPECT_EQ(l.text("/Canvas/Clock/Label"), before);
    l.t.frames(1);
    EXPECT_EQ(l.text("/Canvas/Clock/Label"), "00:58");
}

TEST(TimeLimit, RunningOutFailsOnceAndTheClockStandsUntilExtraTime) {
    Level l;
    timed(l, 0).t.frames(1);
    // With the frame before it this makes about 58.92 seconds, just short of 59; the next 0.2
    // crosses the end.
    l.t.seconds(58.9);
    EXPECT_FALSE(l.active("/Canvas/Failed"));
    l.t.seconds(0.2);
    EXPECT_TRUE(l.active("/Canvas/Failed"));
    EXPECT_EQ(l.text("/Canvas/Clock/Label"), "00:00");
    // An expired clock keeps being ticked. These 30 seconds would show a failure counted, or a
    // sound started, on every frame instead of once per expiry.
    l.t.seconds(30);
    EXPECT_EQ(l.text("/Canvas/Clock/Label"), "00:00");
    EXPECT_EQ(l.storeInt("TotalFailed"), 1);
    auto* as = l.t.engine.activeScene().findPath("/Manager")->getComponent<tb::AudioSource>();
    EXPECT_EQ(as->clip->name, "level_lose");
    EXPECT_EQ(as->playCount(), 1);
    // The truck may drive and the level may still be finished under the failure panel.
    EXPECT_TRUE(l.active("/Canvas/Controls"));
    // Unlike the fourth hit, running out of time neither freezes the truck nor removes the
    // manager, which is what lets extra time resume the level.
    EXPECT_FALSE(l.t.component<tb::Rigidbody>("/Truck")->isKinematic);

    l.t.engine.postUiEvent([&] { l.manager()->surever(); });
    l.t.frames(1);
    EXPECT_TRUE(l.t.engine.log().contains("sure verildi"));
    EXPECT_FALSE(l.active("/Canvas/Failed"));
    // Extra time adds five minutes to a clock standing at zero, and the tick of the same frame
    // rolls 5:00 over to 4:59.
    EXPECT_EQ(l.manager()->minutes, 4);
    EXPECT_EQ(l.manager()->seconds, 59);
    l.t.frames(1);
    EXPECT_EQ(l.text("/Canvas/Clock/Label"), "04:58");
    // 4:59 takes 59 seconds to reach 4:00, one frame rolls it to 3:59, and the remaining 1.25
    // seconds or so leave 57.75, shown as 57.
    l.t.seconds(60.25);
    EXPECT_EQ(l.text("/Canvas/Clock/Label"), "03:57");
    EXPECT_EQ(l.storeInt("TotalFailed"), 1);
}

TEST(TimeLimit, ExtraTimeWhileTheClockRunsExtendsIt) {
    Level l;
    timed(l, 1).t.frames(1);
    l.t.seconds(10);
    // Ten seconds and a frame have brought 1:59 down to 1:48. The five minutes are added to what
    // is left and the seconds run on, giving 6:48.
    l.manager()->surever();
    l.t.frames(1);
    EXPECT_EQ(l.text("/Canvas/Clock/Label"), "06:48");
}

TEST(TimeLimit, TheTruckCanStillFinishUnderTheFailurePanel) {
    Level l;
    timed(l, 0).t.frames(1);
    l.t.seconds(60);
    ASSERT_TRUE(l.active("/Canvas/Failed"));
    l.park();
    l.secondsUntilFinish();
    EXPECT_TRUE(l.active("/Canvas/Finish"));
    // The finish panel takes its time from the clock, which still stands at zero after the expiry.
    EXPECT_EQ(l.text("/Canvas/Finish/Current"), "00:00");
    EXPECT_EQ(l.storeInt("Coins"), 3);
}

TEST(TimeLimit, FinishingStopsTheClock) {
    Level l;
    timed(l, 3).t.frames(1);
    l.park();
    l.secondsUntilFinish();
    std::string shown = l.text("/Canvas/Clock/Label");
    EXPECT_EQ(l.text("/Canvas/Finish/Current"), shown);
    l.t.seconds(5);
    EXPECT_EQ(l.text("/Canvas/Clock/Label"), shown);
    // The hold lasts about four seconds, so the clock has not yet rolled over and the minutes
    // saved are still the 3 it started with.
    EXPECT_FLOAT_EQ(l.t.store.getFloat("TruckMinutes0"), 3);
}

// --- a finished level does not fail ---------------------------------------------------------

enum class Finish { Parked, Cargo };
// Clock is the manager's own time limit, TimeDownComponent the separate countdown on the same
// object, and FourthHit the collision count. Each reaches failure by its own path, so each has to
// respect a finish.
enum class Failure { Clock, TimeDownComponent, FourthHit };

struct FinishedRow {
    Finish finish;
    Failure failure;
    const char* what;
};
class FinishedLevel : public testing::TestWithParam<FinishedRow> {};

// Each row finishes the level first and then brings on a cause of failure. The finish panel must
// stay, no failure may be counted, and the manager must survive, even after a fourth hit that
// would otherwise remove it.
TEST_P(FinishedLevel, ShowsNoFailurePanelAndCountsNoFailure) {
    const FinishedRow& row = GetParam();
    Level l;
    // Five seconds on the clocks: they run out one second after a parked finish.
    if (row.failure == Failure::Clock) {
        timed(l, 0);
        l.manager()->seconds = 5;
    }
    if (row.failure == Failure::TimeDownComponent) {
        auto& clock = l.t.engine.activeScene().findPath("/Manager")->addComponent<game::TimeDown>();
        // The countdown writes to a label of its own; the coins label is borrowed so that its text
        // stays apart from the manager's clock.
        clock._text = l.t.component<tb::Text>("/Canvas/Coins");
        clock.seconds = 5;
    }
    l.t.frames(1);
    if (row.finish == Finish::Parked) {
        l.park();
        l.secondsUntilFinish();
    } else {
        // What the cargo counter does when the last piece has arrived.
        l.manager()->finishx();
    }
    ASSERT_TRUE(l.active("/Canvas/Finish")) << row.what;
    if (row.failure == Failure::FourthHit) {
        for (const char* obstacle : {"/Cone", "/Barrier", "/ParkedCar"})
            l.hooks(obstacle).onCollisionEnter(l.truckHit());
        l.t.seconds(3.5);
        l.hooks("/Cone").onCollisionEnter(l.truckHit());
        l.t.frames(1);
    } else {
        // Longer than the five seconds set above, so the clocks would run out even after a cargo
        // finish, which comes at once.
        l.t.seconds(6);
    }
    EXPECT_FALSE(l.active("/Canvas/Failed")) << row.what;
    EXPECT_TRUE(l.active("/Canvas/Finish")) << row.what;
    EXPECT_EQ(l.storeInt("TotalFailed"), 0) << row.what;
    EXPECT_NE(l.manager(), nullptr) << row.what << ": the referee stays";
    if (row.failure == Failure::Clock) {
        std::string stood = l.text("/Canvas/Clock/Label");
        l.t.seconds(1);
        EXPECT_EQ(l.text("/Canvas/Clock/Label"), stood) << row.what << ": the clock stands at the finish";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FinishedLevel,
    testing::Values(
        FinishedRow{Finish::Parked, Failure::TimeDownComponent, "parked, then the countdown ran out"},
        FinishedRow{Finish::Cargo, Failure::Clock, "cargo delivered, then the clock ran out"},
        FinishedRow{Finish::Cargo, Failure::TimeDownComponent, "cargo delivered, then the countdown"},
        FinishedRow{Finish::Cargo, Failure::FourthHit, "cargo delivered, then a fourth hit"}));

// --- the standalone countdown ---------------------------------------------------------------

TEST(TimeDownComponent, CountsWithoutLeadingZerosAndFailsTheLevelOnceThroughItsManager) {
    Level l;
    auto& clock = l.t.engine.activeScene().findPath("/Manager")->addComponent<game::TimeDown>();
    clock._text = l.t.component<tb::Text>("/Canvas/Coins");
    clock.minutes = 1;
    l.t.frames(1);
    EXPECT_EQ(l.text("/Canvas/Coins"), "1:58");
    l.t.seconds(10);
    EXPECT_EQ(l.text("/Canvas/Coins"), "1:48");
    // Extra time is the manager's clock's, not this one's.
    l.manager()->surever();
    // The 48.98 seconds left run out, one frame rolls the minute over, and about 10.5 seconds more
    // give 0:48. Had the extra time reached this countdown, it would read 5:48.
    l.t.seconds(59.5);
    EXPECT_EQ(l.text("/Canvas/Coins"), "0:48");
    l.t.seconds(50);
    EXPECT_TRUE(l.active("/Canvas/Failed"));
    EXPECT_EQ(l.storeInt("TotalFailed"), 1);
    l.t.seconds(20);
    EXPECT_EQ(l.storeInt("TotalFailed"), 1);
    EXPECT_EQ(l.text("/Canvas/Clock/Label"), "00:00");
}

// The fourth hit removes the manager component, but the countdown beside it on /Manager lives on
// and expires during the 60 seconds. With nobody to report to, it must log that once, not on every
// later frame, and leave the failure total at the collision's 1.
TEST(TimeDownComponent, RunningOutAfterACollisionFailureSaysSoOnceAndStops) {
    Level l;
    auto& clock = l.t.engine.activeScene().findPath("/Manager")->addComponent<game::TimeDown>();
    clock._text = l.t.component<tb::Text>("/Canvas/Coins");
    l.t.frames(1);
    hitThreeTimes(l);
    l.t.seconds(3.5);
    l.hooks("/Cone").onCollisionEnter(l.truckHit());
    l.t.seconds(60);
    EXPECT_EQ(l.storeInt("TotalFailed"), 1);
    EXPECT_EQ(l.t.engine.log().count("TimeDown on /Manager: ran out with no level manager on its object"), 1);
}

}  // namespace
