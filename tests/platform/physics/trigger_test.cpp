// Trigger volumes: enter, stay and exit per collider, with the collider's own tag, delivered to
// the trigger's object and to the other collider's object and body.

#include "physics_test_support.h"

namespace {

using tbtest::fixture;
using tbtest::GameTest;
using tbtest::Recorder;

struct TruckScene {
    GameTest t{tbtest::registerPhysicsTest};
    TruckScene() { t.loadText("S", fixture("truck_and_sensor.json")); }
    Recorder& sensor() { return *t.component<Recorder>("/Sensor"); }
    Recorder& truck() { return *t.component<Recorder>("/Truck"); }
    Recorder& front() { return *t.component<Recorder>("/Truck/Front"); }
    tb::Rigidbody& body() { return *t.component<tb::Rigidbody>("/Truck"); }
    // Parks the truck at z (its centre) and lets a step see it there.
    void parkAt(float z) {
        body().teleport({0, 2, z}, tb::Quat::identity());
        t.frames(2);
    }
};

TEST(Trigger, EachColliderOfABodyEntersStaysAndLeavesWithItsOwnTag) {
    TruckScene s;
    s.body().setVelocity({0, 0, 6});
    s.t.seconds(4);  // from z 0 to 24: through the sensor at 9..15 and out
    const Recorder& r = s.sensor();
    for (const char* tag : {"Player", "Front", "Back"}) {
        EXPECT_EQ(r.count("enter", tag), 1) << tag;
        EXPECT_EQ(r.count("exit", tag), 1) << tag;
        EXPECT_GT(r.count("stay", tag), 5) << tag;
    }
    EXPECT_EQ(r.count("enter"), 3);
    ASSERT_FALSE(r.events.empty());
    EXPECT_EQ(r.events.front().kind, "enter");
    EXPECT_EQ(r.events.front().otherTag, "Front") << "the nose arrives first";
    EXPECT_EQ(r.events.back().otherTag, "Back") << "the tail leaves last";
    // Stays run on every step of the overlap, the entering step included, the leaving one not.
    for (const char* tag : {"Player", "Front", "Back"}) {
        long long enterStep = -1, exitStep = -1;
        for (const auto& e : r.events)
            if (e.otherTag == tag) {
                if (e.kind == "enter") enterStep = e.step;
                if (e.kind == "exit") exitStep = e.step;
            }
        EXPECT_EQ(r.count("stay", tag), exitStep - enterStep) << tag;
    }
    // The body's object hears of each of its colliders; the nose's own object only of itself.
    EXPECT_EQ(s.truck().count("enter", "Sensor"), 3);
    EXPECT_EQ(s.front().count("enter", "Sensor"), 1);
    EXPECT_EQ(s.front().count("exit", "Sensor"), 1);
    EXPECT_EQ(s.t.errorCount(), 0);
}

TEST(Trigger, OneOfTwoCollidersLeavingEndsOnlyItsOwnOverlap) {
    TruckScene s;
    s.parkAt(12);     // the body and the nose inside; the tail too
    s.parkAt(14.5f);  // the nose out past 15, the body still reaching in
    Recorder& r = s.sensor();
    EXPECT_EQ(r.count("enter", "Front"), 1);
    EXPECT_EQ(r.count("exit", "Front"), 1);
    EXPECT_EQ(r.count("exit", "Player"), 0);
    int stays = r.count("stay", "Player"), noseStays = r.count("stay", "Front");
    s.t.frames(6);
    EXPECT_EQ(r.count("stay", "Player"), stays + 5) << "the body keeps staying, step after step";
    EXPECT_EQ(r.count("stay", "Front"), noseStays);
}

TEST(Trigger, SwitchingAColliderOffInsideSendsItsExitAtOnce) {
    TruckScene s;
    s.parkAt(12);
    Recorder& r = s.sensor();
    ASSERT_EQ(r.count("enter", "Front"), 1);
    auto* nose = s.t.component<tb::BoxCollider>("/Truck/Front");
    nose->setEnabled(false);
    EXPECT_EQ(r.count("exit", "Front"), 1) << "reported when it went, not a step later";
    EXPECT_EQ(s.front().count("exit", "Sensor"), 1);
    int frontStays = r.count("stay", "Front");
    s.t.frames(4);
    EXPECT_EQ(r.count("stay", "Front"), frontStays);
    EXPECT_GT(r.count("stay", "Player"), 0);
    nose->setEnabled(true);
    s.t.frames(2);
    EXPECT_EQ(r.count("enter", "Front"), 2) << "back on, it enters again";

    // Destroying the tail's object and deactivating the whole truck end the rest.
    s.t.engine.destroy(*s.t.find("/Truck/Back"));
    s.t.frames(1);
    EXPECT_EQ(r.count("exit", "Back"), 1);
    s.t.find("/Truck")->setActive(false);
    EXPECT_EQ(r.count("exit", "Player"), 1);
    EXPECT_EQ(r.count("exit", "Front"), 2);
    s.t.frames(3);
    EXPECT_EQ(r.count("exit"), 4);
    EXPECT_EQ(s.t.errorCount(), 0);
}

// What a cargo counter does from inside its enter hook: switch the piece's collider off and
// freeze its body where it landed.
class Catcher : public tb::Component {
public:
    int caught = 0;
    void onTriggerEnter(tb::Component& other) override {
        if (!other.compareTag("kaya")) return;
        ++caught;
        other.setEnabled(false);
        if (auto* body = other.getComponentInParent<tb::Rigidbody>()) body->setKinematic(true);
    }
};

TEST(Trigger, AHookMaySwitchOffTheColliderItIsToldAbout) {
    GameTest t([](tb::Registry& r) {
        tbtest::registerPhysicsTest(r);
        r.add<Catcher>();
    });
    t.loadText("S", R"({"objects": [)" + tbtest::groundObject() + R"(,
        {"name": "Bin", "position": [0, 1, 0], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 2, 4]}, {"type": "Catcher"}, {"type": "Recorder"}]},
        {"name": "Piece", "tag": "kaya", "position": [0, 4, 0], "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}]}]})");
    t.seconds(2);
    EXPECT_EQ(t.component<Catcher>("/Bin")->caught, 1);
    Recorder& r = *t.component<Recorder>("/Bin");
    EXPECT_EQ(r.count("exit", "kaya"), 1) << "its overlap ended with it";
    EXPECT_EQ(r.count("stay", "kaya"), 0) << "nothing after the exit, not even that step's stay";
    auto* piece = t.component<tb::Rigidbody>("/Piece");
    float y = piece->transform().position().y;
    EXPECT_GT(y, 1.5f) << "caught in the air as it entered";
    t.seconds(1);
    EXPECT_EQ(piece->transform().position().y, y) << "frozen";
    EXPECT_EQ(t.errorCount(), 0) << t.lastError();
}

TEST(Trigger, ARestingBodyKeepsReportingWhileItSleeps) {
    GameTest t(tbtest::registerPhysicsTest);
    t.loadText("S", R"({"objects": [)" + tbtest::groundObject() + R"(,
        {"name": "Bay", "tag": "Bay", "position": [0, 0.5, 0], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 1, 4]}, {"type": "Recorder"}]},
        {"name": "Crate", "tag": "kaya", "position": [0, 3, 0], "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}]}]})");
    t.seconds(5);
    auto* crate = t.component<tb::Rigidbody>("/Crate");
    ASSERT_TRUE(crate->isSleeping());
    Recorder& r = *t.component<Recorder>("/Bay");
    EXPECT_EQ(r.count("enter", "kaya"), 1);
    int stays = r.count("stay", "kaya");
    t.seconds(1);
    EXPECT_EQ(r.count("stay", "kaya"), stays + 50);
    EXPECT_EQ(r.count("exit"), 0);
}

TEST(Trigger, TwoTriggersMeetWhenOneRidesABody) {
    GameTest t(tbtest::registerPhysicsTest);
    t.loadText("S", R"({"objects": [
        {"name": "AttachPoint", "position": [0, 1, 5], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [1, 1, 1]}, {"type": "Recorder"}]},
        {"name": "Trailer", "tag": "Trailer", "position": [0, 1, 0], "components": [{"type": "Rigidbody", "useGravity": false}, {"type": "BoxCollider", "size": [1, 1, 2]}],
         "children": [{"name": "Hitch", "tag": "joint", "position": [0, 0, 1.5],
                       "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 0.3}, {"type": "Recorder"}]}]}]})");
    t.component<tb::Rigidbody>("/Trailer")->setVelocity({0, 0, 2});
    t.seconds(1.5);  // the hitch reaches the point; the trailer's own box not yet
    Recorder& point = *t.component<Recorder>("/AttachPoint");
    Recorder& hitch = *t.component<Recorder>("/Trailer/Hitch");
    EXPECT_EQ(point.count("enter", "joint"), 1);
    EXPECT_EQ(point.count("enter", "Trailer"), 0);
    EXPECT_EQ(hitch.count("enter"), 1);
    EXPECT_EQ(hitch.events.front().otherName, "AttachPoint");
}

}  // namespace
