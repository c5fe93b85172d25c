// The six park sensors and the collision counters, their hooks called as the physics step
// calls them, on the fixture level.
#include <gtest/gtest.h>

#include "level/CollisionItem.h"
#include "level/CollisionItemCar.h"
#include "level/ParkingTrigger.h"
#include "level/TriggerFrontBack.h"
#include "level_test.h"

namespace {

using leveltest::Level;

// A collider of the truck (or of anything else) as the physics step reports it: an object
// carrying a tag, with one component standing for its collider.
struct Collider {
    // The object is created in the level's engine, at the root when no parent is given. This
    // struct only keeps a reference and a pointer to it, so a Collider must not be used after its
    // Level is gone.
    Collider(Level& l, const std::string& name, const std::string& tag, tb::GameObject* parent = nullptr)
        : object(l.t.engine.createObject(name, parent)) {
        object.setTag(tag);
        component = &object.addComponent<tb::Canvas>();
    }
    tb::GameObject& object;
    tb::Component* component;
};

// Hands out the address of a flag, so a test can both read and preset it. The index must be 0 to 3
// and is not checked: a row's flag of -1 may be compared with an index but not passed in here.
bool* cornerFlag(game::ParkingManager& m, int index) {
    bool* flags[4] = {&m.t0, &m.t1, &m.t2, &m.t3};
    return flags[index];
}

// --- corner sensors --------------------------------------------------------------------------

struct CornerRow {
    // Sensor number put into the trigger. In the rows 1 to 4 go with t0 to t3, while 0 and 5 lie
    // just outside that range and must touch no flag.
    int tNum;
    const char* tag;
    int flag;  // index into t0..t3, or -1 for none
};

class Corner : public testing::TestWithParam<CornerRow> {};

// The expected pattern comes from comparing each index with row.flag. For flag 1, staying gives
// false, true, false, false, and leaving gives true, false, true, true. With -1 no index matches,
// so staying must leave all four false and leaving must leave all four true.
TEST_P(Corner, StaySetsAndExitClearsOnlyItsOwnFlag) {
    const CornerRow& row = GetParam();
    Level l;
    l.t.frames(1);
    auto& trigger = static_cast<game::ParkingTrigger&>(l.hooks("/Sensors/Corner1"));
    // One sensor of the fixture serves all rows, because its number is overwritten before the
    // first hook call.
    trigger.tNum = row.tNum;
    Collider other(l, "Other", row.tag);
    game::ParkingManager& m = *l.manager();
    trigger.onTriggerStay(*other.component);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(*cornerFlag(m, i), i == row.flag) << "t" << i;
    // Leaving only clears, so all four flags are raised first. Otherwise a flag cleared by mistake
    // would look the same as one that was down already.
    for (int i = 0; i < 4; ++i) *cornerFlag(m, i) = true;
    trigger.onTriggerExit(*other.component);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(*cornerFlag(m, i), i != row.flag) << "t" << i;
}

// The tag must match exactly, as "player" in lower case sets nothing. Traffic and the truck's
// "Front" part are no corner either, even with a valid number.
INSTANTIATE_TEST_SUITE_P(Rows, Corner,
                         testing::Values(CornerRow{1, "Player", 0}, CornerRow{2, "Player", 1},
                                         CornerRow{3, "Trailer", 2}, CornerRow{4, "Trailer", 3},
                                         CornerRow{1, "Traffic", -1}, CornerRow{1, "Front", -1},
                                         CornerRow{1, "player", -1}, CornerRow{0, "Player", -1},
                                         CornerRow{5, "Player", -1}));

// The sensor keeps no count of the colliders inside it. The body leaving clears t1 although the
// trailer is still there, and the flag is only right again after the trailer's next stay call.
// Code reading the flags can therefore see it down for one step.
TEST(Corner, AnotherTaggedColliderStillInsideSetsTheFlagAgainAtTheNextStep) {
    Level l;
    l.t.frames(1);
    auto& trigger = static_cast<game::ParkingTrigger&>(l.hooks("/Sensors/Corner2"));
    Collider body(l, "Body", "Player"), trailer(l, "Trailer", "Trailer");
    trigger.onTriggerStay(*body.component);
    trigger.onTriggerStay(*trailer.component);
    trigger.onTriggerExit(*body.component);
    EXPECT_FALSE(l.manager()->t1);
    trigger.onTriggerStay(*trailer.component);
    EXPECT_TRUE(l.manager()->t1);
}

// --- end sensors -----------------------------------------------------------------------------

struct EndRow {
    const char* sensor;
    const char* tag;
    bool front, back;
};

class EndSensor : public testing::TestWithParam<EndRow> {};

// Both flags are checked after entering, so a sensor that raised the other end's flag would fail
// too. In the rows with no match the flags stay down throughout, and leaving must not raise one.
TEST_P(EndSensor, DrivesItsFlagOnlyForTheMatchingEnd) {
    const EndRow& row = GetParam();
    Level l;
    l.t.frames(1);
    Collider c(l, "Part", row.tag);
    tb::Component& s = l.hooks(row.sensor);
    s.onTriggerEnter(*c.component);
    EXPECT_EQ(l.manager()->tFront, row.front);
    EXPECT_EQ(l.manager()->tBack, row.back);
    s.onTriggerExit(*c.component);
    EXPECT_FALSE(l.manager()->tFront);
    EXPECT_FALSE(l.manager()->tBack);
}

INSTANTIATE_TEST_SUITE_P(Rows, EndSensor,
                         testing::Values(EndRow{"/Sensors/Front", "Front", true, false},
                                         EndRow{"/Sensors/Front", "Back", false, false},
                                         EndRow{"/Sensors/Back", "Back", false, true},
                                         EndRow{"/Sensors/Back", "Front", false, false},
                                         EndRow{"/Sensors/Back", "Player", false, false}));

// The "Player" body drives the signs, while the tags "Front" and "Back" drive the flags in the
// rows above.
TEST(EndSensor, TheBodyShowsTheSignAndAfterThreeSecondsTheFinishSign) {
    Level l;
    l.t.frames(1);
    Collider body(l, "Body", "Player");
    tb::Component& s = l.hooks("/Sensors/Front");
    s.onTriggerEnter(*body.component);
    EXPECT_TRUE(l.active("/Signs/FrontInfo"));
    // 2.9 s and then 0.2 s more put the two checks on either side of the three second wait, at 2.9
    // s and 3.1 s.
    l.t.seconds(2.9);
    EXPECT_FALSE(l.active("/Signs/FrontFinish"));
    l.t.seconds(0.2);
    EXPECT_TRUE(l.active("/Signs/FrontFinish"));
    EXPECT_FALSE(l.active("/Signs/FrontInfo"));
    // Leaving never takes the finish sign away again.
    s.onTriggerExit(*body.component);
    EXPECT_TRUE(l.active("/Signs/FrontFinish"));
}

// The wait is broken off after 2 s, and another 5 s bring the clock to 7 s, well past the moment
// the finish sign would have come.
TEST(EndSensor, LeavingWithinThreeSecondsCancelsTheFinishSign) {
    Level l;
    l.t.frames(1);
    Collider body(l, "Body", "Player"), nose(l, "Nose", "Front");
    tb::Component& s = l.hooks("/Sensors/Front");
    s.onTriggerEnter(*body.component);
    s.onTriggerEnter(*nose.component);
    l.t.seconds(2);
    // Any collider leaving hides the sign and stops the wait, not only the body.
    s.onTriggerExit(*nose.component);
    EXPECT_FALSE(l.active("/Signs/FrontInfo"));
    l.t.seconds(5);
    EXPECT_FALSE(l.active("/Signs/FrontFinish"));
    EXPECT_FALSE(l.active("/Signs/FrontInfo"));
}

// --- obstacles -------------------------------------------------------------------------------

TEST(Obstacle, CountsTheTruckOnceWithinThreeSecondsAndAgainAfter) {
    Level l;
    // Each counted hit costs 150 here, so the balance also shows how many hits counted: 1000 - 150
    // = 850 after the first, and 1000 - 3 * 150 = 550 after the third.
    l.t.store.setInt("Coins", 1000);
    l.t.frames(1);
    tb::Component& cone = l.hooks("/Cone");
    cone.onCollisionEnter(l.truckHit());
    EXPECT_EQ(l.manager()->CollisionCount, 1);
    EXPECT_EQ(l.text("/Canvas/HitCount"), "1");
    EXPECT_EQ(l.storeInt("TotalCollisions"), 1);
    EXPECT_EQ(l.storeInt("Coins"), 850);
    EXPECT_EQ(l.t.component<tb::AudioSource>("/Manager/Alarm")->playCount(), 1);
    // The second hit on the cone comes 1 s after the first, within its three seconds, and must
    // change nothing.
    l.t.seconds(1);
    cone.onCollisionEnter(l.truckHit());
    EXPECT_EQ(l.manager()->CollisionCount, 1);
    // Another obstacle is not cooling down.
    l.hooks("/Barrier").onCollisionEnter(l.truckHit());
    EXPECT_EQ(l.manager()->CollisionCount, 2);
    // Now 4 s after the cone's first hit, so it counts again. The total of 3 is the cone twice and
    // the barrier once.
    l.t.seconds(3);
    cone.onCollisionEnter(l.truckHit());
    EXPECT_EQ(l.manager()->CollisionCount, 3);
    EXPECT_EQ(l.text("/Canvas/HitCount"), "3");
    EXPECT_EQ(l.storeInt("TotalCollisions"), 3);
    EXPECT_EQ(l.storeInt("Coins"), 550);
    // The count, its text and the store are read straight after the hit, but the pictures under
    // Hits are given a frame to follow. Only the one for the current count may show.
    l.t.frames(1);
    EXPECT_TRUE(l.active("/Canvas/Hits/Three"));
    EXPECT_FALSE(l.active("/Canvas/Hits/One"));
    EXPECT_FALSE(l.active("/Canvas/Hits/Two"));
}

TEST(Obstacle, IgnoresBodiesThatAreNotTheTruck) {
    Level l;
    l.t.frames(1);
    Collider traffic(l, "Traffic", "Untagged");
    tb::Collision c = Level::hitBy(traffic.object);
    l.hooks("/Cone").onCollisionEnter(c);
    // A "Player"-tagged collider of a body that is not itself the truck's does not count either.
    Collider stray(l, "Stray", "Player");
    // Only the body is swapped. The rest of the collision still comes from the untagged traffic
    // object.
    c.gameObject = &stray.object;
    l.hooks("/Cone").onCollisionEnter(c);
    EXPECT_EQ(l.manager()->CollisionCount, 0);
    EXPECT_EQ(l.storeInt("TotalCollisions"), 0);
    // An ignored hit must leave CanCollid false as well, so that it does not change how the cone
    // answers the next hit.
    EXPECT_FALSE(l.hooks("/Cone").gameObject().getComponent<game::CollisionItem>()->CanCollid);
}

struct ChargeRow {
    int before, after;
};
class Charge : public testing::TestWithParam<ChargeRow> {};

// The hit is counted whether or not it can be paid. Too small a balance is left whole, not taken
// down to zero or below.
TEST_P(Charge, TakesOneHundredFiftyOnlyWhenThereAreThatMany) {
    Level l;
    l.t.store.setInt("Coins", GetParam().before);
    l.t.frames(1);
    l.hooks("/Cone").onCollisionEnter(l.truckHit());
    EXPECT_EQ(l.manager()->CollisionCount, 1);
    EXPECT_EQ(l.storeInt("Coins"), GetParam().after);
}

// 149 and 150 are the two sides of the price: 149 stays as it is, 150 becomes 0.
INSTANTIATE_TEST_SUITE_P(Rows, Charge,
                         testing::Values(ChargeRow{149, 149}, ChargeRow{150, 0}, ChargeRow{0, 0},
                                         ChargeRow{1000, 850}));

// --- parked car ------------------------------------------------------------------------------

int lightChanges(Level& l, double seconds) {
    // Watches the left light only, which is enough because the lights toggle together. Counting
    // also moves the game on by the given time, so each call shifts the moment of what follows it.
    auto* light = l.t.component<tb::Light>("/ParkedCar/Left");
    bool last = light->enabled();
    int changes = 0;
    // Adding 0.5 rounds to the nearest frame: 2.5 s gives 150.5, cut to 150 frames. Without it a
    // product just under a whole number would lose a frame.
    for (int i = 0; i < int(seconds * 60 + 0.5); ++i) {
        l.t.frames(1);
        if (light->enabled() != last) ++changes;
        last = light->enabled();
    }
    return changes;
}

TEST(ParkedCar, CountsWithoutChargingSoundsBothAlarmsAndBlinksOnceMorePerHit) {
    Level l;
    l.t.store.setInt("Coins", 1000);
    l.t.frames(1);
    tb::Component& car = l.hooks("/ParkedCar");
    auto* left = l.t.component<tb::Light>("/ParkedCar/Left");
    auto* right = l.t.component<tb::Light>("/ParkedCar/Right");
    // The two lights start in opposite states, so toggling can be told from switching both on or
    // both off.
    right->setEnabled(false);
    car.onCollisionEnter(l.truckHit());
    EXPECT_EQ(l.manager()->CollisionCount, 1);
    EXPECT_EQ(l.storeInt("TotalCollisions"), 1);
    EXPECT_EQ(l.storeInt("Coins"), 1000);
    EXPECT_EQ(l.t.component<tb::AudioSource>("/Manager/Alarm")->playCount(), 1);
    EXPECT_EQ(l.t.component<tb::AudioSource>("/ParkedCar")->playCount(), 1);
    // Every light toggles at once, each from its own state.
    EXPECT_FALSE(left->enabled());
    EXPECT_TRUE(right->enabled());
    // The hit itself toggles once, before counting starts. After that a change comes each second,
    // so 2.5 s hold the ones at 1 s and 2 s.
    EXPECT_EQ(lightChanges(l, 2.5), 2);
    car.onCollisionEnter(l.truckHit());  // still cooling down: not counted, no new blinking
    EXPECT_EQ(l.manager()->CollisionCount, 1);
    // This window runs from 2.5 s to 3.5 s and holds only the change at 3 s. It also takes the car
    // past its three seconds, so the next hit counts.
    EXPECT_EQ(lightChanges(l, 1.0), 1);
    car.onCollisionEnter(l.truckHit());
    EXPECT_EQ(l.manager()->CollisionCount, 2);
    EXPECT_EQ(l.t.component<tb::AudioSource>("/ParkedCar")->playCount(), 2);
    // Two blinking sequences now run side by side, half a second apart.
    l.t.frames(1);
    // The older sequence changes at 4, 5, 6 and 7 s, the newer one at 4.5, 5.5, 6.5 and 7.5 s,
    // which makes eight. The frame before keeps the window from ending just as the last change is
    // due.
    EXPECT_EQ(lightChanges(l, 4.0), 8);
}

}  // namespace
