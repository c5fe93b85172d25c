// Joints: hinge limits, fixed pairs, a ball coupling that tows, re-forming on a new connected
// body, and teleporting a body together with everything coupled to it.
#include <cmath>

#include "physics_test_support.h"
#include "platform/physics/joints.h"

namespace {

using tbtest::GameTest;

tb::Rigidbody* body(GameTest& t, const std::string& path) { return t.component<tb::Rigidbody>(path); }

// The two bodies' relative pose: b in a's frame.
tb::Vec3 relative(const tb::Rigidbody& a, const tb::Rigidbody& b) {
    // Takes a's rotation into account, so the result stays the same while the pair falls or turns
    // as one, and changes as soon as b shifts against a.
    return a.transform().inverseTransformPoint(b.transform().position());
}

TEST(HingeJoint, SwingsAboutItsAxisWithinItsLimits) {
    // The same bar with and without limits: the free run shows that it is the limits that stop the
    // other one.
    for (bool limited : {false, true}) {
        GameTest t(tbtest::registerPhysicsTest);
        // A bar hanging sideways from a world hinge about z: gravity swings it down.
        t.loadText("S", std::string(R"({"objects": [{"name": "Bar", "position": [1, 5, 0], "components": [
            {"type": "Rigidbody"}, {"type": "BoxCollider", "size": [2, 0.2, 0.2]},
            {"type": "HingeJoint", "anchor": [-1, 0, 0], "axis": [0, 0, 1], "useLimits": )") +
                            (limited ? "true" : "false") + R"(, "minAngle": -30, "maxAngle": 30}]}]})");
        auto* hinge = t.component<tb::HingeJoint>("/Bar");
        t.seconds(0.1);
        ASSERT_TRUE(hinge->connected());
        // The lowest height of the bar's centre relative to the pivot. With 1 m between them this
        // is minus the sine of the swing: -0.5 at 30 degrees and -1 when hanging straight down.
        float lowest = 0;
        for (int i = 0; i < 120; ++i) {
            t.frames(1);
            lowest = std::min(lowest, body(t, "/Bar")->transform().position().y - 5);
            // The pivot stays put: the bar's inner end is always 1 m from its centre.
            tb::Vec3 inner = body(t, "/Bar")->transform().transformPoint({-1, 0, 0});
            ASSERT_NEAR(tb::distance(inner, {0, 5, 0}), 0.0f, 0.05f);
        }
        if (limited) {
            EXPECT_NEAR(lowest, -std::sin(30 * tb::kDeg2Rad), 0.05f) << "stops at 30 degrees";
            // One degree of slack, since the bar arrives at the limit with speed and may overshoot
            // a little.
            EXPECT_LE(std::fabs(hinge->angle()), 31.0f);
        } else {
            EXPECT_LT(lowest, -0.95f) << "swings right down";
        }
    }
}

TEST(FixedJoint, HoldsTwoBodiesInTheirRelativePose) {
    GameTest t(tbtest::registerPhysicsTest);
    t.loadText("S", R"({"objects": [)" + tbtest::groundObject() + R"(,
        {"name": "A", "position": [0, 3, 0], "rotation": [0, 0, 20], "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"},
            {"type": "FixedJoint", "connectedBody": "/B"}]},
        {"name": "B", "position": [1.5, 3.4, 0], "components": [{"type": "Rigidbody"}, {"type": "SphereCollider"}]}]})");
    // Taken before the first frame, so it is the pose laid down in the scene that must hold,
    // including A's tilt of 20 degrees, through the fall and the landing.
    tb::Vec3 before = relative(*body(t, "/A"), *body(t, "/B"));
    t.seconds(3);
    EXPECT_LT(body(t, "/A")->transform().position().y, 2.0f) << "they fell";
    EXPECT_NEAR(tb::distance(relative(*body(t, "/A"), *body(t, "/B")), before), 0.0f, 0.02f);
}

// A tractor box pulled along, towing a trailer box through a ball coupling.
std::string towScene(const std::string& connected) {
    // `connected` goes into the JSON as it stands: a path must bring its own quotes, and null
    // none. The anchor lies 1.75 m ahead of the trailer's centre, at z = -1.75, halfway across the
    // 0.5 m gap between the two boxes.
    return R"({"objects": [)" + tbtest::groundObject(200) + R"(,
        {"name": "Tractor", "position": [0, 0.5, 0], "components": [{"type": "Rigidbody", "mass": 1000}, {"type": "BoxCollider", "size": [2, 1, 3]}]},
        {"name": "Trailer", "position": [0, 0.5, -3.5], "components": [{"type": "Rigidbody", "mass": 500}, {"type": "BoxCollider", "size": [2, 1, 3]},
            {"type": "ConfigurableJoint", "anchor": [0, 0, 1.75], "angularYLimit": 60, "angularXLimit": 20, "angularZLimit": 10, "connectedBody": )" +
           connected + "}]}]}";
}

TEST(ConfigurableJoint, TowsTheConnectedBodyAndLetsTheJoinedPairOverlap) {
    GameTest t(tbtest::registerPhysicsTest);
    t.loadText("S", towScene(R"("/Tractor")"));
    auto* tractor = body(t, "/Tractor");
    auto* trailer = body(t, "/Trailer");
    // Two frames hold at least one step, in which the joint can form.
    t.frames(2);
    ASSERT_TRUE(t.component<tb::ConfigurableJoint>("/Trailer")->connected());
    for (int i = 0; i < 180; ++i) {
        // Set anew in each frame because the trailer's weight slows the tractor. The vertical
        // speed is passed through, so gravity goes on acting.
        tractor->setVelocity({0, tractor->velocity().y, 4});
        t.frames(1);
    }
    EXPECT_GT(trailer->transform().position().z, 5.0f) << "towed";
    tb::Vec3 hitchOnTrailer = trailer->transform().transformPoint({0, 0, 1.75});
    // The same coupling point seen from the tractor, 1.75 m behind its centre; the two must
    // coincide while the joint holds.
    tb::Vec3 hitchOnTractor = tractor->transform().transformPoint({0, 0, -1.75});
    EXPECT_LT(tb::distance(hitchOnTrailer, hitchOnTractor), 0.05f);
}

TEST(ConfigurableJoint, ANewConnectedBodyReformsTheJointAndNoneFreesIt) {
    GameTest t(tbtest::registerPhysicsTest);
    t.loadText("S", towScene("null"));
    auto* joint = t.component<tb::ConfigurableJoint>("/Trailer");
    t.frames(2);
    EXPECT_TRUE(joint->connected()) << "an empty connected body holds to the world";
    tb::Vec3 parked = body(t, "/Trailer")->transform().position();
    // The tractor drives off for a second while the trailer is held to the world, so the trailer
    // must not move with it.
    for (int i = 0; i < 60; ++i) {
        body(t, "/Tractor")->setVelocity({0, 0, 4});
        t.frames(1);
    }
    EXPECT_NEAR(tb::distance(body(t, "/Trailer")->transform().position(), parked), 0.0f, 0.02f);

    // Only a field is assigned, with no call to the joint: it has to notice the new body by itself
    // and let go of the world.
    joint->connectedBody = body(t, "/Tractor");
    for (int i = 0; i < 60; ++i) {
        body(t, "/Tractor")->setVelocity({0, 0, 4});
        t.frames(1);
    }
    EXPECT_GT(body(t, "/Trailer")->transform().position().z, parked.z + 2) << "now towed";
    t.engine.destroy(*joint);
    // Gives the destruction a frame to take effect before the tractor drives on.
    t.frames(1);
    for (int i = 0; i < 90; ++i) {
        body(t, "/Tractor")->setVelocity({0, 0, 4});
        t.frames(1);
    }
    float gap = body(t, "/Tractor")->transform().position().z - body(t, "/Trailer")->transform().position().z;
    // The coupled distance between the centres is 3.5 m, so at least 2 m more shows that the
    // trailer is no longer pulled.
    EXPECT_GT(gap, 3.5f + 2.0f) << "left behind, sliding to a stop";
    EXPECT_LT(body(t, "/Trailer")->velocity().length(), 0.1f);
}

TEST(Teleport, MovesEverythingCoupledByTheSameMotion) {
    GameTest t(tbtest::registerPhysicsTest);
    t.loadText("S", towScene(R"("/Tractor")"));
    auto* tractor = body(t, "/Tractor");
    auto* trailer = body(t, "/Trailer");
    for (int i = 0; i < 60; ++i) {
        tractor->setVelocity({0, tractor->velocity().y, 4});
        t.frames(1);
    }
    // Recorded after a second of towing, so it is the pose the pair has in motion that must be
    // kept, not the one laid down in the scene.
    tb::Vec3 rel = relative(*tractor, *trailer);
    tb::Quat relRot = tractor->transform().rotation().inverse() * trailer->transform().rotation();
    tractor->teleport({50, 0.5f, 80}, tb::Quat::euler(0, 90, 0));
    // Checked before any frame, so the trailer must have been moved by teleport() itself and not
    // pulled along by the joint afterwards.
    EXPECT_NEAR(tb::distance(relative(*tractor, *trailer), rel), 0.0f, 1e-3f);
    tb::Quat nowRot = tractor->transform().rotation().inverse() * trailer->transform().rotation();
    // The dot product of two unit quaternions is 1 or -1 when they describe the same rotation, as
    // q and -q do; hence the absolute value.
    EXPECT_NEAR(
        std::fabs(nowRot.w * relRot.w + nowRot.x * relRot.x + nowRot.y * relRot.y + nowRot.z * relRot.z),
        1.0f, 1e-4f);
    EXPECT_EQ(trailer->velocity().length(), 0.0f);
    t.frames(3);
    // Moved together, nothing tears at the coupling.
    EXPECT_LT(tractor->velocity().length(), 0.5f);
    // A coupling stretched by the jump would pull the bodies together hard in these three frames,
    // which would show up as speed.
    EXPECT_LT(trailer->velocity().length(), 0.5f);
    // A turn of 90 degrees about y takes +z to +x, so the trailer's place 3.5 m behind in z
    // becomes 3.5 m behind in x: 46.5.
    EXPECT_NEAR(trailer->transform().position().x, 50 - 3.5f, 0.1f) << "behind the tractor, now facing +x";
}

}  // namespace
