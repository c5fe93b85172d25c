// Collision enter: once per new touching pair of bodies, with the impact's relative speed,
// and again after the pair has separated.
#include <cmath>

#include "physics_test_support.h"

namespace {

using tbtest::GameTest;
using tbtest::Recorder;

// A wall across z at 10..11 and a 1 m box tagged "Player" at `startZ`, no gravity.
std::string wallScene(float startZ, const std::string& boxExtra = "") {
    // `boxExtra` lands right after the Box's components array, so it must start with a comma and
    // bring its own key, such as a list of children. With the wall's face at z = 10 and the box's
    // half depth of 0.5, contact comes when the box's centre reaches 9.5.
    return R"({"objects": [
        {"name": "Wall", "tag": "Obstacle", "position": [0, 0, 10.5], "components": [{"type": "BoxCollider", "size": [10, 10, 1]}, {"type": "Recorder"}]},
        {"name": "Box", "tag": "Player", "position": [0, 0, )" +
           std::to_string(startZ) + R"(],
         "components": [{"type": "Rigidbody", "useGravity": false, "mass": 2}, {"type": "BoxCollider"}, {"type": "Recorder"}])" +
           boxExtra + "}]}";
}

struct Impact {
    float speed;
    // At 12 m/s a step covers 0.24 m. From 0 the box has 9.5 m to go, so 39 steps leave a gap of
    // 0.14 m; starting at 0.05 leaves 0.09 and at 0.11 leaves 0.03.
    float startZ;  // varies where the last step before contact leaves the gap
};

class ImpactTest : public ::testing::TestWithParam<Impact> {};

// Contact may be found at different points within a step, yet the reported speed must be that of
// the approach, to within one percent, and not what is left after the wall has stopped the box.
TEST_P(ImpactTest, ReportedOnceWithTheSpeedOfTheImpact) {
    GameTest t(tbtest::registerPhysicsTest);
    t.loadText("S", wallScene(GetParam().startZ));
    t.component<tb::Rigidbody>("/Box")->setVelocity({0, 0, GetParam().speed});
    t.seconds(2);
    Recorder& wall = *t.component<Recorder>("/Wall");
    Recorder& box = *t.component<Recorder>("/Box");
    // Asserted before events[0] is read, as an empty list has no first element.
    ASSERT_EQ(wall.count("hit"), 1);
    ASSERT_EQ(box.count("hit"), 1);
    EXPECT_NEAR(wall.events[0].speed, GetParam().speed, 0.01f * GetParam().speed);
    EXPECT_EQ(wall.events[0].otherTag, "Player");
    EXPECT_EQ(wall.events[0].bodyName, "Box") << "the other body's object";
    EXPECT_EQ(box.events[0].otherName, "Wall");
    EXPECT_EQ(box.events[0].bodyName, "") << "a static wall has no body";
    // Both sides hear of the impact in the same physics step.
    EXPECT_EQ(wall.events[0].step, box.events[0].step);
}

// The slowest case needs 4.5 m at 3 m/s, 1.5 s, and so still fits into the two seconds the test
// runs.
INSTANTIATE_TEST_SUITE_P(Speeds, ImpactTest,
                         ::testing::Values(Impact{3, 5}, Impact{12, 0}, Impact{12, 0.05f}, Impact{12, 0.11f},
                                           Impact{12, 0.17f}, Impact{20, 0.03f}));

TEST(Collision, ReportedAgainAfterSeparatingButNotWhileTouching) {
    GameTest t(tbtest::registerPhysicsTest);
    t.loadText("S", R"({"objects": [)" + tbtest::groundObject() + R"(,
        {"name": "Box", "position": [0, 0.6, 0], "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}, {"type": "Recorder"}]}]})");
    auto* box = t.component<tb::Rigidbody>("/Box");
    Recorder& r = *t.component<Recorder>("/Box");
    // The box starts 0.1 m above its resting height, so this first hit is a real landing.
    t.seconds(1);
    ASSERT_EQ(r.count("hit"), 1);
    // Sliding along the ground is one long contact.
    for (int i = 0; i < 120; ++i) {
        // The force is given again before each frame, for two seconds in all, to keep the box
        // sliding against friction.
        box->addForce({12, 0, 0});
        t.frames(1);
    }
    EXPECT_GT(box->transform().position().x, 1.0f);
    EXPECT_EQ(r.count("hit"), 1);
    // Thrown up, it leaves the ground and lands again: a second contact.
    box->setVelocity({0, 5, 0});
    // A throw at 5 m/s is back on the ground after 2 · 5 / 9.81, about 1 s, so one flight and one
    // landing fit in.
    t.seconds(2);
    ASSERT_EQ(r.count("hit"), 2);
    EXPECT_NEAR(r.events[1].speed, 5, 0.25f) << "lands as fast as it left";
}

TEST(Collision, ABodyOfSeveralCollidersHitsOnce) {
    GameTest t(tbtest::registerPhysicsTest);
    // The children sit 0.3 m ahead of the Box, so their front faces meet the wall first, both at
    // once. Two colliders touching must still make one hit, as pairs are counted by body. The tag
    // comes from the collider's own object, the body name from the object with the Rigidbody.
    t.loadText("S", wallScene(5, R"(, "children": [
        {"name": "Left", "tag": "Front", "position": [-1, 0, 0.3], "components": [{"type": "BoxCollider"}]},
        {"name": "Right", "tag": "Front", "position": [1, 0, 0.3], "components": [{"type": "BoxCollider"}]}])"));
    t.component<tb::Rigidbody>("/Box")->setVelocity({0, 0, 10});
    t.seconds(1.5);
    Recorder& wall = *t.component<Recorder>("/Wall");
    ASSERT_EQ(wall.count("hit"), 1);
    EXPECT_EQ(wall.events[0].otherTag, "Front") << "the collider that struck";
    EXPECT_EQ(wall.events[0].bodyName, "Box");
}

TEST(Collision, TwoMovingBodiesHearOfEachOtherWithTheClosingSpeed) {
    GameTest t(tbtest::registerPhysicsTest);
    t.loadText("S", R"({"objects": [
        {"name": "A", "tag": "Player", "position": [0, 0, 0], "components": [{"type": "Rigidbody", "useGravity": false}, {"type": "SphereCollider"}, {"type": "Recorder"}]},
        {"name": "B", "tag": "Car", "position": [0, 0, 6], "components": [{"type": "Rigidbody", "useGravity": false}, {"type": "SphereCollider"}, {"type": "Recorder"}]}]})");
    t.component<tb::Rigidbody>("/A")->setVelocity({0, 0, 4});
    t.component<tb::Rigidbody>("/B")->setVelocity({0, 0, -3});
    t.seconds(1.5);
    Recorder& a = *t.component<Recorder>("/A");
    Recorder& b = *t.component<Recorder>("/B");
    ASSERT_EQ(a.count("hit", "Car"), 1);
    ASSERT_EQ(b.count("hit", "Player"), 1);
    // They approach head on at 4 and 3 m/s, so both must report the closing speed of 7 and not the
    // speed of the other one alone.
    EXPECT_NEAR(a.events[0].speed, 7, 0.05f);
    EXPECT_NEAR(b.events[0].speed, 7, 0.05f);
    EXPECT_EQ(a.events[0].bodyName, "B");
}

TEST(Collision, LandingIsOneHitAndRestingMakesNoMore) {
    GameTest t(tbtest::registerPhysicsTest);
    t.loadText("S", R"({"objects": [)" + tbtest::groundObject() + R"(,
        {"name": "Box", "position": [0, 5.5, 0], "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}, {"type": "Recorder"}]}]})");
    // The fall takes about one second; the other three would show any repeated report from a box
    // at rest.
    t.seconds(4);
    Recorder& r = *t.component<Recorder>("/Box");
    ASSERT_EQ(r.count("hit"), 1);
    // Five metres of fall: sqrt(2·9.81·5) = 9.9 m/s.
    EXPECT_NEAR(r.events[0].speed, std::sqrt(2 * 9.81f * 5), 0.25f);
}

// Props asleep on the ground cost no work while they rest, which must not cost their reports:
// a sleeping pair stays touching through the sleep, and what lands on a sleeping prop is a hit.
TEST(Collision, SleepingOnTheGroundKeepsThePairAndWakesToANewHit) {
    GameTest t(tbtest::registerPhysicsTest);
    t.loadText("S", R"({"objects": [)" + tbtest::groundObject() + R"(,
        {"name": "Box", "position": [0, 0.5, 0], "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}, {"type": "Recorder"}]}]})");
    t.seconds(4);
    auto* box = t.component<tb::Rigidbody>("/Box");
    // Asserted because the rest of the test means nothing if the box is still awake.
    ASSERT_TRUE(box->isSleeping());
    Recorder& r = *t.component<Recorder>("/Box");
    ASSERT_EQ(r.count("hit"), 1) << "set down on the ground";
    // If sleep had dropped the pair, waking would find the ground as a new contact and raise the
    // count to 2.
    box->wakeUp();
    t.seconds(1);
    EXPECT_EQ(r.count("hit"), 1) << "still touching the ground it slept on";

    // Lets the box fall asleep again, so that the next hit arrives at a sleeping body.
    t.seconds(3);
    ASSERT_TRUE(box->isSleeping());
    tb::GameObject& dropped = t.engine.createObject("Dropped");
    // Placed before the components are added, so the body starts its life above the box.
    dropped.transform().setPosition({0, 3, 0});
    dropped.addComponent<tb::Rigidbody>();
    dropped.addComponent<tb::BoxCollider>();
    t.seconds(1.5);
    ASSERT_EQ(r.count("hit"), 2);
    EXPECT_EQ(r.events.back().otherName, "Dropped");
    EXPECT_GT(r.events.back().speed, 4) << "about 2 m of fall";
}

// A static collider that game code moves is met where it went, not where it was built.
TEST(Collision, AStaticColliderMovedByTheGameStopsBodiesAtItsNewPlace) {
    GameTest t(tbtest::registerPhysicsTest);
    t.loadText("S", wallScene(0));
    // Lets the wall take its first place in the world before it is moved, so the test covers a
    // move and not just a late build.
    t.frames(2);
    t.find("/Wall")->transform().setPosition({0, 0, 5.5});  // 5..6 instead of 10..11
    t.component<tb::Rigidbody>("/Box")->setVelocity({0, 0, 4});
    // The box's front face has 4.5 m to go at 4 m/s, about 1.1 s. Had the wall stayed behind, the
    // box's centre would be at 6 by the end, beyond the limit of 5.
    t.seconds(1.5);
    EXPECT_EQ(t.component<Recorder>("/Wall")->count("hit"), 1);
    EXPECT_LT(t.find("/Box")->transform().position().z, 5.0f);
}

TEST(Collision, KinematicAgainstStaticReportsNothing) {
    GameTest t(tbtest::registerPhysicsTest);
    t.loadText("S", wallScene(8));
    t.component<tb::Rigidbody>("/Box")->setKinematic(true);
    tb::GameObject* box = t.find("/Box");
    // Moves the box 3 m, from 8 to 11, right into the wall, which it begins to touch at 9.5. The
    // overlap is real, yet neither side can be moved by the solver, and no hit is expected.
    for (int i = 0; i < 60; ++i) {
        box->transform().translate({0, 0, 0.05f});
        t.frames(1);
    }
    EXPECT_EQ(t.component<Recorder>("/Wall")->count("hit"), 0);
}

}  // namespace
