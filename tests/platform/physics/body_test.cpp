// Rigid bodies on the real engine and Bullet: falling and resting, kinematic switches, drag,
// teleports, time scale, determinism and the poses kept for interpolation.
#include <cmath>
#include <cstring>

#include "physics_test_support.h"
#include "platform/physics/wheel_collider.h"

namespace {

using tbtest::GameTest;

// Wraps `objects` in a scene whose first object is the ground. The comma after the ground is
// written unconditionally, so `objects` must hold at least one JSON object, with commas between
// several and none at the end.
std::string scene(const std::string& objects) {
    return R"({"objects": [)" + tbtest::groundObject() + "," + objects + "]}";
}

// Looks the component up again at each call, so a caller can use it after a scene reload, when an
// older pointer would be stale.
tb::Rigidbody* body(GameTest& t, const std::string& path) { return t.component<tb::Rigidbody>(path); }

// A one-metre box body named Body, `height` metres up.
std::string boxBody(int height) {
    // The JSON is spliced from raw string pieces around the number: height 3 gives "position": [0,
    // 3, 0]. The box has the default size, so its origin comes to rest at 0.5.
    return R"({"name": "Body", "position": [0, )" + std::to_string(height) +
           R"(, 0], "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}]})";
}

// One shape to drop. The object must be named Body, because the test looks it up by the path
// /Body.
struct RestCase {
    const char* name;
    const char* object;  // JSON of a body dropped from above
    // Height of the body's origin at rest, not of its lowest point; the ground's top is at y = 0.
    float restY;
};

class RestTest : public ::testing::TestWithParam<RestCase> {};

// Two phases: a short one that ends while the body is still in the air, then one long enough to
// land and settle.
TEST_P(RestTest, FallsAndComesToRestOnTheGround) {
    GameTest t(tbtest::registerPhysicsTest);
    t.loadText("S", scene(GetParam().object));
    tb::Rigidbody* rb = body(t, "/Body");
    ASSERT_NE(rb, nullptr);
    // Read before the first frame, since the cases start from different heights (3 m, and 4 m for
    // the compound).
    float startY = rb->transform().position().y;
    // Free fall for 0.3 s covers about 9.81 · 0.3² / 2 = 0.44 m and reaches about 2.9 m/s. The
    // limits of 0.3 m and 1 m/s stay well below that, so they prove a fall without depending on
    // the exact number of steps.
    t.seconds(0.3);
    EXPECT_LT(rb->transform().position().y, startY - 0.3f) << "it falls";
    EXPECT_LT(rb->velocity().y, -1.0f);
    // The longest drop here, 2.75 m for the compound, takes about 0.75 s, which leaves more than
    // two seconds to settle.
    t.seconds(3);
    EXPECT_NEAR(rb->transform().position().y, GetParam().restY, 0.02f);
    EXPECT_LT(rb->velocity().length(), 0.05f);
    EXPECT_EQ(t.errorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RestTest,
    ::testing::Values(
        RestCase{
            "box",
            R"({"name": "Body", "position": [0, 3, 0], "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}]})",
            0.5f},
        RestCase{
            "sphere",
            R"({"name": "Body", "position": [0, 3, 0], "components": [{"type": "Rigidbody"}, {"type": "SphereCollider", "radius": 0.4}]})",
            0.4f},
        RestCase{
            "lying capsule",
            R"({"name": "Body", "position": [0, 3, 0], "components": [{"type": "Rigidbody"}, {"type": "CapsuleCollider", "radius": 0.3, "height": 2, "direction": 0}]})",
            0.3f},
        RestCase{
            "scaled box",
            R"({"name": "Body", "position": [0, 3, 0], "scale": [2, 2, 2], "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}]})",
            1.0f},
        // The body's own object has no collider: it rests on its child's box, 1 m below it.
        RestCase{"compound child",
                 R"({"name": "Body", "position": [0, 4, 0], "components": [{"type": "Rigidbody", "mass": 5}],
                  "children": [{"name": "Foot", "position": [0, -1, 0], "components": [{"type": "BoxCollider", "size": [2, 0.5, 2]}]}]})",
                 1.25f}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so "lying
        // capsule" becomes "lying_capsule". The names must also stay distinct after this
        // replacement.
        std::string n = info.param.name;
        for (char& c : n)
            if (c == ' ') c = '_';
        return n;
    });

// A tall post stands on its own, and tips over once its centre of mass is moved outside its
// footprint (0.2 m either side of its axis).
TEST(Rigidbody, CentreOfMassDecidesWhetherAPostStands) {
    // Each offset gets its own engine, so the toppled post cannot start from anything the standing
    // one left behind. 0.35 lies beyond the footprint's edge at 0.2, so gravity has a lever arm
    // that tips the post over.
    for (float offset : {0.0f, 0.35f}) {
        GameTest t(tbtest::registerPhysicsTest);
        // The post is 2 m tall and centred at 1.01, so it starts 1 cm above the ground and does
        // not begin in penetration.
        t.loadText("S", scene(R"({"name": "Post", "position": [0, 1.01, 0], "components": [
            {"type": "Rigidbody", "centerOfMass": [)" +
                              std::to_string(offset) +
                              R"(, 0, 0]}, {"type": "BoxCollider", "size": [0.4, 2, 0.4]}]})"));
        t.seconds(3);
        // The y of the post's up vector is the cosine of its tilt: above 0.999 means less than
        // about 2.6 degrees, below 0.3 means more than about 72 degrees.
        float up = body(t, "/Post")->transform().up().y;
        // The exact comparison is sound because offset is the literal 0.0f from the loop's list,
        // not a computed value.
        if (offset == 0)
            EXPECT_GT(up, 0.999f);
        else
            EXPECT_LT(up, 0.3f) << "lies on its side";
    }
}

struct KinematicSwitch {
    const char* name;
    // The setter and the public field are two ways in to the same switch. The field is a plain
    // assignment that nothing can react to at once, so the test must run frames before it checks
    // the effect.
    bool viaField;  // set the public field (applied before the next step) instead of the setter
};

class KinematicTest : public ::testing::TestWithParam<KinematicSwitch> {};

// Freezes a falling body in mid-air, lets a heavier one land on it, then releases it and expects
// both to end up stacked on the ground. Both ways of switching go through the same checks.
TEST_P(KinematicTest, StopsTheBodyAndSwitchingBackRestoresMotion) {
    GameTest t(tbtest::registerPhysicsTest);
    t.loadText(
        "S",
        scene(
            R"({"name": "Body", "position": [0, 5, 0], "components": [{"type": "Rigidbody", "mass": 10}, {"type": "BoxCollider", "size": [2, 1, 2]}]},
        {"name": "Heavy", "position": [0, 9, 0], "components": [{"type": "Rigidbody", "mass": 20}, {"type": "BoxCollider"}]})"));
    tb::Rigidbody* rb = body(t, "/Body");
    // Captures rb by reference, and is used for both directions, so each way is tested for
    // switching on as well as off.
    auto setKinematic = [&](bool k) {
        if (GetParam().viaField)
            rb->isKinematic = k;
        else
            rb->setKinematic(k);
    };
    t.seconds(0.3);
    setKinematic(true);
    // Two frames are 0.033 s, longer than one step of 0.02 s, so at least one step has run and
    // taken up a change made through the field.
    t.frames(2);
    // Taken only after the switch has taken effect, as the body may still move before that when
    // the field is used.
    tb::Vec3 frozen = rb->transform().position();
    EXPECT_EQ(rb->velocity().length(), 0.0f);
    // The heavy box lands on it and stays there: nothing pushes a kinematic body.
    t.seconds(2);
    // Compared exactly, without a tolerance: a kinematic body takes its pose from its transform,
    // so even the smallest drift would mean that the solver had moved it.
    EXPECT_EQ(rb->transform().position(), frozen);
    EXPECT_EQ(rb->velocity().length(), 0.0f);
    tb::Rigidbody* heavy = body(t, "/Heavy");
    // Body's half height and Heavy's half height, 0.5 each, put the two centres 1 m apart.
    EXPECT_NEAR(heavy->transform().position().y, frozen.y + 1.0f, 0.03f);

    setKinematic(false);
    // In 0.2 s a released body falls about 0.2 m and reaches about 2 m/s. The limits of 0.05 m and
    // 0.5 m/s leave room for the step in which the switch is taken up.
    t.seconds(0.2);
    EXPECT_LT(rb->transform().position().y, frozen.y - 0.05f) << "falls again";
    EXPECT_LT(rb->velocity().y, -0.5f);
    t.seconds(4);
    // The stack has come down whole: Body's centre at 0.5, and Heavy's one metre above it.
    EXPECT_NEAR(rb->transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(heavy->transform().position().y, 1.5f, 0.05f);
    EXPECT_EQ(t.errorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, KinematicTest,
                         ::testing::Values(KinematicSwitch{"setter", false}, KinematicSwitch{"field", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Rigidbody, KinematicBodyFollowsItsTransformAndPushesOthers) {
    GameTest t(tbtest::registerPhysicsTest);
    t.loadText(
        "S",
        scene(
            R"({"name": "Pusher", "position": [-3, 0.5, 0], "components": [{"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider"}]},
        {"name": "Box", "position": [0, 0.5, 0], "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}]})"));
    tb::GameObject* pusher = t.find("/Pusher");
    // 120 frames of 0.05 m move the pusher 6 m, from -3 to 3. At 60 frames a second that is 3 m/s.
    for (int i = 0; i < 120; ++i) {
        pusher->transform().translate({0.05f, 0, 0});
        t.frames(1);
    }
    // The pusher's front face ends at 3.5, so a box still touching it is centred near 4. The limit
    // of 3.4 allows some overlap while still proving that the box was carried along from 0.
    EXPECT_NEAR(pusher->transform().position().x, 3.0f, 1e-4f) << "physics leaves a kinematic pose alone";
    EXPECT_GT(body(t, "/Box")->transform().position().x, 3.4f) << "pushed ahead";
}

TEST(Rigidbody, DragFollowsTheGameEngineRule) {
    GameTest t(tbtest::registerPhysicsTest);
    // There is no ground and no gravity, so drag is the only thing that can change the velocity.
    t.loadText(
        "S",
        R"({"objects": [{"name": "Body", "components": [{"type": "Rigidbody", "useGravity": false, "drag": 0.5, "angularDrag": 0}, {"type": "SphereCollider"}]}]})");
    tb::Rigidbody* rb = body(t, "/Body");
    rb->setVelocity({10, 0, 0});
    auto& world = t.engine.service<tb::PhysicsWorld>();
    // The step counter runs from the start of the world, so the test compares differences and not
    // absolute values.
    long long before = world.stepCount();
    t.seconds(1);
    // Asserted first because the exponent below relies on exactly 50 steps; one step more or less
    // would move the result by about 0.06.
    ASSERT_EQ(world.stepCount() - before, 50);
    // v *= 1 - drag·dt at every step of 0.02 s.
    EXPECT_NEAR(rb->velocity().x, 10 * std::pow(1 - 0.5 * 0.02, 50), 1e-3);
    // Without drag the speed has to hold, which also shows that the setter works on a live body.
    rb->setDrag(0);
    float v = rb->velocity().x;
    t.seconds(0.5);
    EXPECT_NEAR(rb->velocity().x, v, 1e-5);
}

TEST(Rigidbody, MovingTheTransformTeleportsAndKeepsTheVelocity) {
    GameTest t(tbtest::registerPhysicsTest);
    t.loadText(
        "S",
        R"({"objects": [{"name": "Body", "components": [{"type": "Rigidbody", "useGravity": false}, {"type": "BoxCollider"}]}]})");
    tb::Rigidbody* rb = body(t, "/Body");
    rb->setVelocity({1, 0, 0});
    // Three frames are 0.05 s, so two steps have run and the body is already moving in the world
    // when its transform is overwritten.
    t.frames(3);
    rb->transform().setPosition({10, 5, 0});
    auto& world = t.engine.service<tb::PhysicsWorld>();
    // Counted from just after the move. The number of steps in two frames depends on the time left
    // over from earlier ones, so the expected x is built from the count: two steps at 1 m/s give
    // 10.04.
    long long steps = world.stepCount();
    t.frames(2);
    ASSERT_GT(world.stepCount(), steps);
    EXPECT_NEAR(rb->transform().position().x, 10 + 0.02f * float(world.stepCount() - steps), 1e-4f);
    EXPECT_NEAR(rb->transform().position().y, 5.0f, 1e-5f);
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-5f);
}

TEST(Rigidbody, TeleportPlacesTheBodyAtRest) {
    GameTest t(tbtest::registerPhysicsTest);
    t.loadText("S", scene(boxBody(3)));
    tb::Rigidbody* rb = body(t, "/Body");
    // Gives the body about 3.9 m/s of falling speed, so that the zero velocity below is something
    // teleport() has to bring about.
    t.seconds(0.4);
    tb::Quat turn = tb::Quat::euler(0, 90, 0);
    // The checks that follow run before any frame: teleport() must update the transform, the
    // velocity and both interpolation poses at once.
    rb->teleport({20, 6, 0}, turn);
    EXPECT_EQ(rb->transform().position(), (tb::Vec3{20, 6, 0}));
    EXPECT_EQ(rb->velocity().length(), 0.0f);
    EXPECT_EQ(rb->previousPose(), rb->currentPose()) << "no smear across the jump";
    // Free fall from 6 m to the resting height takes about 1.1 s; landing shows that the body is
    // still simulated at its new place.
    t.seconds(3);
    EXPECT_NEAR(rb->transform().position().x, 20, 0.01f);
    EXPECT_NEAR(rb->transform().position().y, 0.5f, 0.02f);
}

TEST(PhysicsWorld, TimeScaleZeroRunsNoStep) {
    GameTest t(tbtest::registerPhysicsTest);
    t.loadText("S", scene(boxBody(5)));
    auto& world = t.engine.service<tb::PhysicsWorld>();
    tb::Rigidbody* rb = body(t, "/Body");
    t.seconds(0.2);
    t.engine.setTimeScale(0);
    // This one baseline serves both halves. If the two paused seconds were saved up and caught up
    // later, the count of 25 below would come out larger.
    long long steps = world.stepCount();
    tb::Vec3 p = rb->transform().position();
    t.seconds(2);
    EXPECT_EQ(world.stepCount(), steps);
    EXPECT_EQ(rb->transform().position(), p);
    // One second at half speed is 0.5 s of game time, and 0.5 / 0.02 = 25 steps.
    t.engine.setTimeScale(0.5);
    t.seconds(1);
    EXPECT_EQ(world.stepCount() - steps, 25) << "half speed: 25 steps in a second";
    EXPECT_LT(rb->transform().position().y, p.y);
}

TEST(PhysicsWorld, DeactivatedBodyLeavesTheWorldAndComesBackWhereItWas) {
    GameTest t(tbtest::registerPhysicsTest);
    t.loadText("S", scene(boxBody(5)));
    auto& world = t.engine.service<tb::PhysicsWorld>();
    tb::GameObject* o = t.find("/Body");
    t.seconds(0.2);
    int bodies = world.bodyCount();
    o->setActive(false);
    // Checked without running a frame: the body must leave the world within setActive() itself,
    // and line up again just as directly when it is switched back on.
    EXPECT_EQ(world.bodyCount(), bodies - 1);
    tb::Vec3 p = o->transform().position();
    t.seconds(1);
    EXPECT_EQ(o->transform().position(), p);
    o->setActive(true);
    EXPECT_EQ(world.bodyCount(), bodies);
    t.seconds(3);
    EXPECT_NEAR(o->transform().position().y, 0.5f, 0.02f);
}

TEST(PhysicsWorld, SceneReloadDropsTheOldBodies) {
    GameTest t(tbtest::registerPhysicsTest);
    t.loadText("S", scene(boxBody(5)));
    auto& world = t.engine.service<tb::PhysicsWorld>();
    t.seconds(0.5);
    EXPECT_EQ(world.bodyCount(), 1);
    // The ground has a collider but no Rigidbody, so it counts among the two colliders and not
    // among the bodies.
    EXPECT_EQ(world.colliderCount(), 2);
    // Half a second of fall has taken the body to about 3.8 m, so a height above 4.9 after the
    // reload can only come from a body built anew at 5 m.
    t.engine.reloadActiveScene();
    t.frames(1);
    EXPECT_EQ(world.bodyCount(), 1);
    EXPECT_EQ(world.colliderCount(), 2);
    EXPECT_GT(body(t, "/Body")->transform().position().y, 4.9f) << "a fresh body, from the top";
    EXPECT_EQ(t.errorCount(), 0);
}

// A body inside another body takes the colliders and wheels below it; while it is switched off
// they belong to the outer one, and they come back to it, in their own order, when it returns.
TEST(PhysicsWorld, CollidersAndWheelsPassBetweenNestedBodiesAsTheInnerOneComesAndGoes) {
    GameTest t(tbtest::registerPhysicsTest);
    t.loadText("S", scene(R"({"name": "Cart", "position": [0, 3, 0],
        "components": [{"type": "Rigidbody", "mass": 50}, {"type": "BoxCollider", "size": [3, 0.5, 3]}],
        "children": [{"name": "Crate", "position": [0, 1, 0],
            "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}, {"type": "WheelCollider", "radius": 0.3}],
            "children": [{"name": "Lid", "position": [0, 0.6, 0], "components": [{"type": "BoxCollider", "size": [1, 0.2, 1]}]}]}]})"));
    // Goes by the body a collider reports as its own, and gives "none" where it has none, so that
    // static ground can be compared like any other owner.
    auto owner = [&](const std::string& path) {
        tb::Rigidbody* b = t.component<tb::BoxCollider>(path)->attachedRigidbody();
        return b ? b->gameObject().name() : std::string("none");
    };
    auto wheelOwner = [&] {
        tb::Rigidbody* b = t.component<tb::WheelCollider>("/Cart/Crate")->attachedRigidbody();
        return b ? b->gameObject().name() : std::string("none");
    };
    auto& world = t.engine.service<tb::PhysicsWorld>();
    // Three frames are 0.05 s and hold at least two steps, enough for a change of ownership to be
    // carried out before it is checked.
    t.frames(3);
    EXPECT_EQ(owner("/Cart"), "Cart");
    EXPECT_EQ(owner("/Cart/Crate"), "Crate");
    EXPECT_EQ(owner("/Cart/Crate/Lid"), "Crate");
    EXPECT_EQ(wheelOwner(), "Crate");

    tb::Rigidbody* crate = body(t, "/Cart/Crate");
    // Disables only the Rigidbody component. The object and its colliders stay active, so they
    // need another owner and find it in the body further up.
    crate->setEnabled(false);
    t.frames(3);
    EXPECT_EQ(world.bodyCount(), 1);
    EXPECT_EQ(owner("/Cart/Crate"), "Cart");
    EXPECT_EQ(owner("/Cart/Crate/Lid"), "Cart");
    EXPECT_EQ(wheelOwner(), "Cart");

    crate->setEnabled(true);
    // The crate's body returns while its own box is off. The lid and the wheel must go back to it
    // all the same, and the box has to join them when it is enabled later.
    t.component<tb::BoxCollider>("/Cart/Crate")->setEnabled(false);
    t.frames(3);
    EXPECT_EQ(owner("/Cart/Crate/Lid"), "Crate");
    EXPECT_EQ(wheelOwner(), "Crate");
    t.component<tb::BoxCollider>("/Cart/Crate")->setEnabled(true);
    t.frames(3);
    EXPECT_EQ(owner("/Cart/Crate"), "Crate");
    // Ground, cart, crate and lid; the wheel is not counted as a collider.
    EXPECT_EQ(world.colliderCount(), 4);

    // Without its body the whole cart is static ground, wheel and all.
    body(t, "/Cart")->setEnabled(false);
    crate->setEnabled(false);
    t.frames(3);
    EXPECT_EQ(owner("/Cart"), "none");
    EXPECT_EQ(owner("/Cart/Crate/Lid"), "none");
    EXPECT_EQ(wheelOwner(), "none");
    EXPECT_EQ(t.errorCount(), 0);
}

// Unloading a scene takes out its own bodies, pairs and contacts only: a body kept across loads,
// listed among the scene's, stays in the world and meets the next scene's bodies afresh.
TEST(PhysicsWorld, AnUnloadLeavesTheKeptBodiesAndTheirNewContacts) {
    GameTest t(tbtest::registerPhysicsTest);
    t.loadText(
        "S",
        scene(
            R"({"name": "Below", "position": [3, 0.5, 0], "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}]},
        {"name": "Keeper", "position": [0, 0.5, 0],
         "components": [{"type": "Rigidbody", "mass": 100}, {"type": "BoxCollider", "size": [2, 1, 2]}, {"type": "Recorder"}]},
        {"name": "OnTop", "position": [0, 1.6, 0], "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}]})"));
    auto& world = t.engine.service<tb::PhysicsWorld>();
    t.seconds(1.5);
    ASSERT_EQ(world.bodyCount(), 3);
    tb::GameObject* keeper = t.find("/Keeper");
    auto* recorder = keeper->getComponent<tbtest::Recorder>();
    // Each comparison adds 0 or 1, so the loop counts the hits from objects named OnTop and leaves
    // out those from the ground.
    int hitsFromTop = 0;
    for (const auto& e : recorder->events) hitsFromTop += e.kind == "hit" && e.otherName == "OnTop";
    EXPECT_EQ(hitsFromTop, 1);

    // Must come before the load, which unloads scene S and would otherwise take the keeper with
    // it.
    t.engine.keepAcrossLoads(*keeper);
    t.loadText(
        "T",
        scene(
            R"({"name": "OnTop", "position": [0, 1.6, 0], "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}]})"));
    t.frames(1);
    EXPECT_EQ(world.bodyCount(), 2) << "the kept body and the new scene's";
    // The same object, not a copy, so the recorder pointer taken before the load is still valid
    // below.
    ASSERT_EQ(t.find("/Keeper"), keeper);
    t.seconds(1.5);
    // The recorder lives on with its earlier events, so 2 means one hit from the old scene's box
    // and one from the new. A contact pair left over from the unload would swallow the second.
    hitsFromTop = 0;
    for (const auto& e : recorder->events) hitsFromTop += e.kind == "hit" && e.otherName == "OnTop";
    EXPECT_EQ(hitsFromTop, 2) << "the new box on top lands on the kept one as a new hit";
    EXPECT_NEAR(t.find("/OnTop")->transform().position().y, 1.5f, 0.05f);
    EXPECT_EQ(t.errorCount(), 0);
}

TEST(PhysicsWorld, PosesForInterpolationTrailTheFrame) {
    GameTest t(tbtest::registerPhysicsTest);
    t.loadText(
        "S",
        R"({"objects": [{"name": "Body", "components": [{"type": "Rigidbody", "useGravity": false}, {"type": "BoxCollider"}]}]})");
    auto& world = t.engine.service<tb::PhysicsWorld>();
    tb::Rigidbody* rb = body(t, "/Body");
    rb->setVelocity({1, 0, 0});
    t.frames(1);  // 1/60 s: no step yet, 0.0167 s waiting
    // Alpha is the waiting time as a share of a step: 0.0167 / 0.02 = 0.83 here, and 0.0133 / 0.02
    // = 0.67 after the second frame.
    EXPECT_NEAR(world.interpolationAlpha(), (1.0 / 60) / 0.02, 1e-4);
    t.frames(1);  // one step, 0.0133 s left
    EXPECT_NEAR(world.interpolationAlpha(), (2.0 / 60 - 0.02) / 0.02, 1e-4);
    tb::Pose prev = rb->previousPose(), cur = rb->currentPose();
    // The two poses are one step apart: 1 m/s for 0.02 s.
    EXPECT_NEAR(cur.position.x - prev.position.x, 0.02f, 1e-5f);
    tb::Pose drawn;
    ASSERT_TRUE(world.renderPose(rb->gameObject(), drawn));
    // With alpha between 0 and 1 the drawn pose lies strictly between the two, so it trails the
    // simulated one by part of a step.
    EXPECT_GT(drawn.position.x, prev.position.x);
    EXPECT_LT(drawn.position.x, cur.position.x);
}

// Drops 12 bodies, boxes at even numbers and spheres at odd ones, from 1 m up to 13.1 m, and
// returns their final poses. The small shifts in x and z and the turn of 17 degrees more per body
// make them tumble into many contacts, where any difference in order would grow. It uses no random
// numbers, and each call builds its own engine.
std::vector<float> runPile() {
    GameTest t(tbtest::registerPhysicsTest);
    std::string objects;
    for (int i = 0; i < 12; ++i) {
        if (i) objects += ",";
        objects += R"({"name": "B)" + std::to_string(i) + R"(", "position": [)" +
                   std::to_string(0.3 * (i % 3)) + ", " + std::to_string(1 + 1.1 * i) + ", " +
                   std::to_string(0.2 * (i % 2)) + R"(], "rotation": [0, )" + std::to_string(17 * i) +
                   R"(, 0], "components": [{"type": "Rigidbody"}, {"type": ")" +
                   (i % 2 ? "SphereCollider" : "BoxCollider") + R"("}]})";
    }
    t.loadText("S", scene(objects));
    t.seconds(4);
    std::vector<float> out;
    for (int i = 0; i < 12; ++i) {
        const tb::Transform& tr = t.find("/B" + std::to_string(i))->transform();
        tb::Vec3 p = tr.position();
        tb::Quat q = tr.rotation();
        // Seven floats per body, in the order of the names, so the result holds 84.
        out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    return out;
}

TEST(PhysicsWorld, TwoIdenticalRunsEndBitIdentical) {
    std::vector<float> a = runPile(), b = runPile();
    ASSERT_EQ(a.size(), b.size());
    // Compares the bytes, which is stricter than comparing floats: 0.0 and -0.0 would count as
    // different.
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
}

}  // namespace
