// The level's scene helpers on small real scenes: the trailer hook revealing the delivery target
// and placing the bay, the cargo count finishing a level, the cargo display, the mirror, the
// camera distance, the UI switches, and the route of checkpoints with the truck's turn signals.
#include <gtest/gtest.h>

#include <set>

#include "helpers_rig.h"
#include "level/Checkpoint.h"
#include "level/CheckpointManager.h"
#include "level/FlashLight.h"
#include "level/ParkingManager.h"
#include "level/dikiz.h"
#include "level/geciktirpark.h"
#include "level/kameraacisi.h"
#include "level/kargo.h"
#include "platform/physics/collider.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/trailer.h"
#include "platform/vehicle/vehicle_controller.h"

namespace {

using helperstest::OnDisk;
using helperstest::Rig;

constexpr float kNear = 1e-3f;

void expectNear(tb::Vec3 a, tb::Vec3 b, float tolerance = kNear) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// --- trailer level ---------------------------------------------------------------------------

// The truck's hitch at z -7.3, inside the trailer's hook point; its body clear of the trailer.
constexpr tb::Vec3 kHooked{0, 1, -3.8f};
constexpr tb::Vec3 kAway{0, 1, 20};

// Index of the candidate place the bay stands on, or -1.
int placeOfBay(Rig& r) {
    tb::Transform& bay = r.object("/Bay").transform();
    const char* places[] = {"/Places/A", "/Places/B", "/Places/C"};
    for (int i = 0; i < 3; ++i) {
        tb::Transform& p = r.object(places[i]).transform();
        if (tb::distance(bay.position(), p.position()) < kNear &&
            tb::distance(bay.forward(), p.forward()) < kNear)
            return i;
    }
    return -1;
}

class TrailerLevel : public OnDisk {};

TEST_F(TrailerLevel, HookingRevealsTheTargetAtOnceAndPlacesTheBayOnceTwoSecondsLater) {
    Rig r(path());
    r.load("helpers_trailer.json");
    r.frames(2);
    EXPECT_FALSE(r.active("/Delivery")) << "hidden at start";
    EXPECT_FALSE(r.active("/Bay/Spot"));
    EXPECT_TRUE(r.active("/Hints/Demo"));
    EXPECT_EQ(r.logCount("Trailer DEgdii"), 0);

    r.teleport("/Truck", kHooked);
    EXPECT_GE(r.logCount("Trailer DEgdii"), 1);
    EXPECT_FALSE(r.active("/Hints/Demo"));
    EXPECT_FALSE(r.active("/Hints/Arrow"));
    // The signal went up and came down in the same frame, and both went to disk at once.
    EXPECT_TRUE(r.active("/Delivery"));
    EXPECT_EQ(r.logCount("hedef olustu"), 1);
    int hedefs = -1;
    EXPECT_TRUE(onDisk("hedefs", hedefs)) << "flushed, not merely absent";
    EXPECT_EQ(hedefs, 0);

    // The hook point on the truck couples the trailer to that truck.
    auto& trailer = r.component<tb::Trailer>("/Trailer");
    EXPECT_TRUE(trailer.attached());
    EXPECT_EQ(trailer.vehicle(), &r.component<tb::VehicleController>("/Truck"));
    auto& camera = r.component<tb::ChaseCamera>("/Camera");
    EXPECT_FLOAT_EQ(camera.distance, 23.0f);
    EXPECT_FLOAT_EQ(camera.height, 7.0f);

    // The placement was enabled by the hook and waits 2 seconds of game time.
    EXPECT_TRUE(r.component<game::geciktirpark>("/Placement").enabled());
    r.seconds(1.9);
    EXPECT_FALSE(r.active("/Bay/Spot"));
    EXPECT_EQ(placeOfBay(r), -1);
    r.seconds(0.2);
    EXPECT_TRUE(r.active("/Bay/Spot"));
    EXPECT_NE(placeOfBay(r), -1);

    // A second hook raises the signal again but places nothing more.
    r.object("/Bay").transform().setPosition({0, 0, 100});
    trailer.Detach();
    r.teleport("/Truck", kAway);
    r.teleport("/Truck", kHooked);
    EXPECT_EQ(r.logCount("hedef olustu"), 2);
    r.seconds(3);
    expectNear(r.object("/Bay").transform().position(), {0, 0, 100});
    EXPECT_TRUE(onDisk("hedefs", hedefs));
    EXPECT_EQ(hedefs, 0);
    EXPECT_EQ(r.errors(), 0);
}

TEST_F(TrailerLevel, ASignalLeftOnDiskShowsTheTargetOnTheFirstFrame) {
    {
        tb::Log log;
        tb::SqlitePreferenceStore previous(path(), log);
        previous.setInt("hedefs", 1);
    }  // written at shutdown
    Rig r(path());
    r.load("helpers_trailer.json");
    r.frames(1);
    // kapat hides the target before the first tick; sistem shows it in that same frame.
    EXPECT_TRUE(r.active("/Delivery"));
    int hedefs = -1;
    EXPECT_TRUE(onDisk("hedefs", hedefs));
    EXPECT_EQ(hedefs, 0);
    r.frames(5);
    EXPECT_EQ(r.logCount("hedef olustu"), 1);
}

TEST(CameraDistance, TheChosenDistanceWinsOverThePullBackOfCoupling) {
    Rig r;
    r.load("helpers_trailer.json");
    r.object("/CameraDistance").setActive(true);
    r.frames(2);
    auto& camera = r.component<tb::ChaseCamera>("/Camera");
    EXPECT_FLOAT_EQ(camera.distance, 8.0f);
    r.teleport("/Truck", kHooked);
    ASSERT_TRUE(r.component<tb::Trailer>("/Trailer").attached());
    // The trailer set 23 during the physics step; the per-frame tick of the same frame won.
    EXPECT_FLOAT_EQ(camera.distance, 8.0f);
    EXPECT_FLOAT_EQ(camera.height, 7.0f) << "the height is the trailer's";
    r.component<game::kameraacisi>("/CameraDistance").setvolume(14.5f);
    r.frames(1);
    EXPECT_FLOAT_EQ(camera.distance, 14.5f);
}

// With nothing yet to lower it, the raised signal is already on disk for the next start.
TEST_F(TrailerLevel, TheHookWritesTheSignalToDiskAtOnce) {
    Rig r(path());
    r.load("helpers_trailer.json");
    r.object("/Signal").setActive(false);
    r.frames(2);
    r.teleport("/Truck", kHooked);
    int hedefs = -1;
    EXPECT_TRUE(onDisk("hedefs", hedefs));
    EXPECT_EQ(hedefs, 1);
}

// A contact of anything but the truck's hitch leaves the delivery alone.
TEST_F(TrailerLevel, OtherCollidersAtTheHookPointOnlyLog) {
    Rig r;
    r.load("helpers_trailer.json");
    r.object("/Truck/Hitch").setTag("Untagged");
    r.frames(2);
    r.teleport("/Truck", kHooked);
    EXPECT_GE(r.logCount("Trailer DEgdii"), 1);
    EXPECT_TRUE(r.active("/Hints/Demo"));
    EXPECT_FALSE(r.store->hasKey("hedefs"));
    // Still a hook point on a truck: the trailer couples all the same.
    EXPECT_TRUE(r.component<tb::Trailer>("/Trailer").attached());
    r.seconds(2.5);
    EXPECT_FALSE(r.active("/Bay/Spot"));
    EXPECT_FALSE(r.active("/Delivery"));
}

// The place is drawn from the engine's random numbers: every candidate, and only those.
TEST(BayPlacement, EveryCandidatePlaceComesUpAndNoOther) {
    std::set<int> seen;
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        Rig r;
        r.engine.random().seed(seed);
        r.load("helpers_trailer.json");
        r.component<game::geciktirpark>("/Placement").setEnabled(true);
        r.seconds(2.1);
        int place = placeOfBay(r);
        ASSERT_NE(place, -1) << "seed " << seed;
        seen.insert(place);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
}

// --- cargo level -----------------------------------------------------------------------------

struct Piece {
    tb::Rigidbody* body;
    tb::Collider* collider;
};
Piece piece(Rig& r, const std::string& name) {
    std::string path = "/Pieces/" + name;
    return {&r.component<tb::Rigidbody>(path), r.object(path).getComponent<tb::Collider>()};
}

TEST(CargoLevel, TwoPiecesFinishTheLevelAndAThirdIsNotCounted) {
    Rig r;
    r.load("helpers_cargo.json");
    auto& counter = r.component<game::kargo>("/Delivery");
    r.seconds(0.8);  // the first piece has landed in the area
    Piece first = piece(r, "First");
    EXPECT_EQ(counter.sayi, 1);
    EXPECT_TRUE(first.body->isKinematic);
    EXPECT_FALSE(first.collider->enabled());
    EXPECT_TRUE(r.engine.log().contains("1"));
    EXPECT_FALSE(r.active("/Canvas/Finish"));
    tb::Vec3 landed = first.body->transform().position();
    EXPECT_GT(landed.y, 1.5f) << "frozen where it came in, not on the ground";

    r.seconds(0.5);  // the second
    EXPECT_EQ(counter.sayi, 2);
    EXPECT_TRUE(r.engine.log().contains("2"));
    EXPECT_TRUE(r.active("/Canvas/Finish"));
    EXPECT_FALSE(r.active("/Canvas/Countdown"));
    EXPECT_FALSE(r.active("/Canvas/CountdownLabel"));
    EXPECT_TRUE(r.active("/Canvas/Controls")) << "the cargo finish leaves the controls";
    EXPECT_EQ(r.store->getInt("Coins"), 0) << "no payout";

    r.seconds(1.5);  // the third comes down later, and the crate was never cargo
    EXPECT_EQ(counter.sayi, 2);
    for (const char* name : {"Third", "Crate"}) {
        Piece p = piece(r, name);
        EXPECT_FALSE(p.body->isKinematic) << name;
        EXPECT_TRUE(p.collider->enabled()) << name;
        EXPECT_NEAR(p.body->transform().position().y, 0.25f, 0.05f) << name << " rests on the ground";
    }
    EXPECT_FALSE(r.engine.log().contains("3"));
    expectNear(first.body->transform().position(), landed);
    EXPECT_EQ(r.errors(), 0);
}

// On a timed cargo level the delivery ends the level: the clock stops under the finish panel
// and cannot fail the level afterwards.
TEST(CargoLevel, ADeliveryOnATimedLevelStopsTheClock) {
    Rig r;
    std::string text = helperstest::fixture("helpers_cargo.json");
    const std::string clock = R"("TimeDownMenu": "/Canvas/Clock")";
    text.replace(text.find(clock), clock.size(), clock + R"(, "timeLimit": true, "seconds": 3)");
    r.loadText(text);
    r.seconds(1.5);
    ASSERT_EQ(r.component<game::kargo>("/Delivery").sayi, 2);
    ASSERT_TRUE(r.active("/Canvas/Finish"));
    std::string stood = r.component<tb::Text>("/Canvas/Clock/Label").text;
    EXPECT_NE(stood, "00:00");
    r.seconds(3);
    EXPECT_FALSE(r.active("/Canvas/Failed"));
    EXPECT_TRUE(r.active("/Canvas/Finish"));
    EXPECT_EQ(r.store->getInt("TotalFailed"), 0);
    EXPECT_EQ(r.component<tb::Text>("/Canvas/Clock/Label").text, stood);
    EXPECT_EQ(r.errors(), 0);
}

// The showroom's cargo choice is shown 2 seconds into the level; no choice, or an unknown one,
// shows nothing.
class CargoDisplay : public testing::TestWithParam<int> {};

TEST_P(CargoDisplay, OnlyTheChosenKindAppearsAfterTwoSeconds) {
    const int kind = GetParam();
    Rig r;
    r.store->setInt("kargo", kind);
    r.load("helpers_cargo.json");
    const char* displays[] = {"/Cargo/Bir", "/Cargo/Iki", "/Cargo/Uc", "/Cargo/Dort"};
    r.seconds(1.95);
    for (const char* d : displays) EXPECT_FALSE(r.active(d)) << d << " before 2 s";
    r.seconds(0.1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(r.active(displays[i]), kind == i + 1) << displays[i];
}

INSTANTIATE_TEST_SUITE_P(Kinds, CargoDisplay, testing::Values(0, 1, 2, 3, 4, 5, -1));

// --- coupling --------------------------------------------------------------------------------

struct CouplingRow {
    const char* mover;  // what is brought to the trailer's coupling
    bool couples;
};

class Coupling : public testing::TestWithParam<CouplingRow> {};

TEST_P(Coupling, OnlyACouplingOnATruckHooksTheTrailer) {
    const CouplingRow& row = GetParam();
    Rig r;
    r.load("helpers_coupling.json");
    r.frames(2);
    auto& trailer = r.component<tb::Trailer>("/Trailer");
    ASSERT_FALSE(trailer.attached());
    // Each mover's coupling (or the crate itself) then sits at z -7.5, in the trailer's.
    r.teleport(row.mover, std::string(row.mover) == "/Crate" ? tb::Vec3{0, 1, -7.5f} : tb::Vec3{0, 1, -4});
    EXPECT_EQ(trailer.attached(), row.couples);
    if (row.couples) {
        EXPECT_EQ(trailer.vehicle(), &r.component<tb::VehicleController>("/Truck"));
        // The coupling holds: the trailer follows the truck.
        r.teleport("/Truck", {0, 1, 30});
        EXPECT_NEAR(r.object("/Trailer").transform().position().z, 30 - 8, 0.05f);
    }
    EXPECT_EQ(r.errors(), 0);
}

// A crate with a vehicle controller has no coupling; a dolly's coupling has no truck.
INSTANTIATE_TEST_SUITE_P(Movers, Coupling,
                         testing::Values(CouplingRow{"/Truck", true}, CouplingRow{"/Dolly", false},
                                         CouplingRow{"/Crate", false}));

// --- UI switches -----------------------------------------------------------------------------

TEST(Mirror, LookedUpByTagFourSecondsInAndKeptOnceFound) {
    Rig r;
    r.load("helpers_switches.json");
    auto& mirror = r.component<game::dikiz>("/Switches");
    r.frames(1);
    r.object("/Truck/Mirror").setActive(true);  // the truck's mirror appears after the level
    r.object("/Spare").setActive(false);
    r.seconds(3.8);
    EXPECT_FALSE(mirror.respawns);
    r.seconds(0.3);
    ASSERT_EQ(mirror.respawns.get(), &r.object("/Truck/Mirror"));

    ASSERT_TRUE(r.press("/Canvas/MirrorOff"));
    EXPECT_FALSE(r.active("/Truck/Mirror"));
    // Looking again keeps the hidden mirror: the reference it holds is not empty.
    r.object("/Spare").setActive(true);
    ASSERT_TRUE(r.press("/Canvas/MirrorAgain"));
    r.seconds(4.5);
    EXPECT_EQ(mirror.respawns.get(), &r.object("/Truck/Mirror"));
    EXPECT_FALSE(r.active("/Truck/Mirror"));
    ASSERT_TRUE(r.press("/Canvas/MirrorOn"));
    EXPECT_TRUE(r.active("/Truck/Mirror"));
    EXPECT_EQ(r.errors(), 0);
}

TEST(Mirror, AMirrorGivenByTheSceneIsNotReplaced) {
    Rig r;
    r.load("helpers_switches.json");
    auto& mirror = r.component<game::dikiz>("/Switches");
    mirror.respawns = &r.object("/Truck/Mirror");
    r.seconds(4.5);
    EXPECT_EQ(mirror.respawns.get(), &r.object("/Truck/Mirror"));
}

TEST(Switches, FuelPanelRescueAndCameraDistanceFromTheirControls) {
    Rig r;
    r.load("helpers_switches.json");
    r.frames(2);
    ASSERT_TRUE(r.press("/Canvas/Fuel"));
    EXPECT_TRUE(r.active("/Canvas/FuelPanel"));

    auto& body = r.component<tb::Rigidbody>("/Truck");
    body.setVelocity({3, 0, 8});
    r.frames(3);
    ASSERT_TRUE(r.press("/Canvas/Rescue"));
    r.frames(1);
    tb::Transform& truck = r.object("/Truck").transform();
    expectNear(truck.position(), {30, 1, 5}, 0.01f);
    expectNear(truck.forward(), r.object("/Spawn").transform().forward(), 0.01f);
    expectNear(body.velocity(), {0, 0, 0}, 0.01f);

    auto& camera = r.component<tb::ChaseCamera>("/Camera");
    EXPECT_FLOAT_EQ(camera.distance, 8.0f);
    r.component<tb::Slider>("/Canvas/Distance").setValue(12);
    r.frames(1);
    EXPECT_FLOAT_EQ(camera.distance, 12.0f);
    EXPECT_EQ(r.errors(), 0);
}

// --- route -----------------------------------------------------------------------------------

TEST(Checkpoint, PulsesBetweenTallAndShortEveryDelayEasingTowardsEach) {
    Rig r;
    r.loadText(
        R"({"objects": [{"name": "CP", "scale": [2, 1, 3], "components": [{"type": "Checkpoint"}]}]})");
    auto& cp = r.component<game::Checkpoint>("/CP");
    tb::Transform& t = r.object("/CP").transform();
    struct Change {
        double at;
        float to;
        float height;  // reached by then
    };
    std::vector<Change> changes;
    float target = 1.0f, height = 1.0f;
    for (int i = 0; i < 80; ++i) {  // 1.33 s
        r.frames(1);
        // The tick eases towards the target of the frame before; the pulse changes it after.
        float h = t.localScale().y;
        float lo = std::min(height, target), hi = std::max(height, target);
        EXPECT_TRUE(h >= lo && h <= hi) << "frame " << i << ": " << h;
        if (target != height) {
            EXPECT_NE(h, height) << "frame " << i << " stood still";
        }
        height = h;
        if (cp.sizeTemp != target) changes.push_back({r.engine.time().time, cp.sizeTemp, h});
        target = cp.sizeTemp;
        EXPECT_FLOAT_EQ(t.localScale().x, 2);
        EXPECT_FLOAT_EQ(t.localScale().z, 3);
    }
    ASSERT_EQ(changes.size(), 4u);
    double since = 1.0 / 60;  // the first frame, when it started
    for (size_t k = 0; k < changes.size(); ++k) {
        // A wait ends on the first frame at or after its time.
        EXPECT_GE(changes[k].at - since, 0.3 - 1e-6) << "change " << k;
        EXPECT_LE(changes[k].at - since, 0.3 + 1.0 / 60 + 1e-6) << "change " << k;
        since = changes[k].at;
        EXPECT_FLOAT_EQ(changes[k].to, k % 2 == 0 ? 4.0f : 1.4f) << "change " << k;
    }
    EXPECT_GT(changes[1].height, 3.5f) << "most of the way up before turning down";
    EXPECT_LT(changes[2].height, 1.8f) << "most of the way down before turning up";
    EXPECT_FALSE(cp.state) << "four flips";
}

class Route {
public:
    Route() {
        r.load("helpers_route.json");
        r.frames(1);  // the manager hides the route and takes the signals at the end of the frame
        r.object("/Route/CP1").setActive(true);  // as the scene's trailer-camera volume does
        r.frames(1);
    }
    game::CheckpointManager& manager() { return r.component<game::CheckpointManager>("/Route"); }
    game::FlashLight& signals() { return r.component<game::FlashLight>("/Truck"); }
    float left() { return r.component<tb::Light>("/Truck/Left").intensity; }
    float right() { return r.component<tb::Light>("/Truck/Right").intensity; }
    static std::string checkpoint(int i) { return "/Route/CP" + std::to_string(i + 1); }
    // Which checkpoints are shown, as a string of 0 and 1.
    std::string shown() {
        std::string s;
        for (int i = 0; i < 5; ++i) s += r.active(checkpoint(i)) ? '1' : '0';
        return s;
    }
    void driveThrough(int i) { r.teleport("/Truck", r.object(checkpoint(i)).transform().position()); }

    Rig r;
};

TEST(RouteOfFive, EachCheckpointDrivenThroughShowsTheNextAndTurnsTheSignalsToIt) {
    Route route;
    EXPECT_EQ(route.shown(), "10000");
    EXPECT_EQ(route.signals().tTarget.get(), &route.r.object("/Route/CP1").transform());
    EXPECT_TRUE(route.signals().isActive);
    const bool leftSide[] = {true, false, true, false, true};  // where each target lies when it is current
    EXPECT_TRUE(route.signals().fLeft);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("through checkpoint " + std::to_string(i + 1));
        route.driveThrough(i);
        std::string expected = "00000";
        expected[size_t(i + 1)] = '1';
        EXPECT_EQ(route.shown(), expected);
        EXPECT_EQ(route.manager().currentCheckpoint, i + 1);
        EXPECT_EQ(route.signals().tTarget.get(), &route.r.object(Route::checkpoint(i + 1)).transform());
        route.r.frames(2);
        EXPECT_EQ(route.signals().fLeft, leftSide[i + 1]);
        EXPECT_EQ(route.signals().fRight, !leftSide[i + 1]);
        EXPECT_EQ(leftSide[i + 1] ? route.right() : route.left(), 0.0f) << "the far side is dark";
    }
    // Through the last: nothing more is shown and the signals keep their target. The truck now
    // stands square on it, both signals equally far: the blinking stops where it is.
    route.driveThrough(4);
    EXPECT_EQ(route.shown(), "00000");
    EXPECT_EQ(route.manager().currentCheckpoint, 5);
    EXPECT_EQ(route.signals().tTarget.get(), &route.r.object("/Route/CP5").transform());
    route.r.frames(1);
    EXPECT_TRUE(route.r.engine.log().contains("Cancel"));
    float l = route.left(), rr = route.right();
    route.r.seconds(1.2);
    EXPECT_EQ(route.left(), l);
    EXPECT_EQ(route.right(), rr);
    EXPECT_TRUE(route.signals().fLeft) << "the marks stay";
    EXPECT_EQ(route.r.errors(), 0);
}

// The times at which a light switched, over `frames` frames, and what it switched to.
std::vector<std::pair<double, float>> switches(Route& route, bool left, int frames) {
    std::vector<std::pair<double, float>> out;
    float last = left ? route.left() : route.right();
    for (int i = 0; i < frames; ++i) {
        route.r.frames(1);
        float now = left ? route.left() : route.right();
        if (now != last) out.push_back({route.r.engine.time().time, now});
        last = now;
    }
    return out;
}

void expectBlinking(const std::vector<std::pair<double, float>>& s, double flashTime) {
    ASSERT_GE(s.size(), 3u);
    for (size_t k = 1; k < s.size(); ++k) {
        EXPECT_NEAR(s[k].first - s[k - 1].first, flashTime, 1.5 / 60) << "switch " << k;
        EXPECT_NE(s[k].second, s[k - 1].second);
    }
}

TEST(TurnSignals, TheNearSideBlinksAndTheOtherTakesOverWhenTheTargetCrosses) {
    Route route;
    // CP1 lies to the left. The left signal went dark on the first measured frame.
    EXPECT_EQ(route.left(), 0.0f);
    EXPECT_EQ(route.right(), 0.0f);
    auto leftSwitches = switches(route, true, 150);
    expectBlinking(leftSwitches, 0.47);
    EXPECT_EQ(leftSwitches.front().second, 1.0f) << "0.47 s off, then on";
    EXPECT_NEAR(leftSwitches.front().first - 2.0 / 60, 0.47, 1.5 / 60) << "off since the second frame";
    EXPECT_EQ(route.right(), 0.0f);

    // The target passes to the truck's right.
    route.r.object("/Route/CP1").transform().setPosition({6, 1, 15});
    route.r.frames(1);
    EXPECT_TRUE(route.signals().fRight);
    EXPECT_FALSE(route.signals().fLeft);
    EXPECT_EQ(route.left(), 0.0f);
    EXPECT_EQ(route.right(), 0.0f);
    auto rightSwitches = switches(route, false, 150);
    expectBlinking(rightSwitches, 0.47);
    EXPECT_EQ(route.left(), 0.0f) << "the left stays dark";
    EXPECT_GT(route.signals().distanceLeft, route.signals().distanceRight);
    EXPECT_EQ(route.r.logCount("Cancel"), 0);
}

// --- faults of a scene -----------------------------------------------------------------------

// A collider standing for a cargo piece that has no rigid body: as the physics step reports it.
TEST(CargoLevel, APieceWithoutABodyIsStillCountedWithOneClearLine) {
    Rig r;
    r.load("helpers_cargo.json");
    r.frames(1);
    auto& counter = r.component<game::kargo>("/Delivery");
    auto makePiece = [&](const char* name) -> tb::Component& {
        tb::GameObject& o = r.engine.createObject(name);
        o.setTag("kaya");
        return o.addComponent<tb::Canvas>();
    };
    tb::Component& loose = makePiece("Loose");
    counter.onTriggerEnter(loose);
    EXPECT_EQ(counter.sayi, 1);
    EXPECT_FALSE(loose.enabled());
    EXPECT_EQ(r.errors(), 1);
    EXPECT_TRUE(r.engine.log().contains("1"));
    counter.onTriggerEnter(makePiece("Another"));
    EXPECT_TRUE(r.active("/Canvas/Finish")) << "the level still ends";
}

TEST(TurnSignals, ALightRemovedWhileBlinkingIsOneLoggedFault) {
    Route route;
    route.r.seconds(0.3);
    route.r.engine.destroy(route.r.object("/Truck/Left"));
    route.r.seconds(2);
    EXPECT_EQ(route.r.errors(), 1);
    EXPECT_EQ(route.right(), 0.0f) << "the other side untouched";
}

TEST(RouteOfFive, ATruckWithoutSignalsIsOneLoggedFaultAndTheRouteStillRuns) {
    Rig r;
    std::string text = helperstest::fixture("helpers_route.json");
    const std::string signals = R"({"type": "FlashLight", "flashLights": ["/Truck/Left", "/Truck/Right"]})";
    text.replace(text.find(signals), signals.size(), R"({"type": "Light"})");
    r.loadText(text);
    r.frames(2);
    EXPECT_EQ(r.errors(), 1);
    r.object("/Route/CP1").setActive(true);
    r.teleport("/Truck", r.object("/Route/CP1").transform().position());
    EXPECT_FALSE(r.active("/Route/CP1"));
    EXPECT_TRUE(r.active("/Route/CP2"));
    EXPECT_EQ(r.errors(), 1);
}

// --- registration ----------------------------------------------------------------------------

struct Registered {
    const char* component;
    std::vector<std::string> fields;  // in declaration order
    std::vector<std::string> ops;
};

class Registration : public testing::TestWithParam<Registered> {};

TEST_P(Registration, NamesAsScenesBindThem) {
    const Registered& row = GetParam();
    Rig r;
    const tb::ComponentInfo* info = r.registry.find(row.component);
    ASSERT_NE(info, nullptr) << row.component;
    std::vector<std::string> fields, ops;
    for (const auto& f : info->fields) fields.push_back(f.name);
    for (const auto& o : info->ops) ops.push_back(o.name);
    EXPECT_EQ(fields, row.fields);
    EXPECT_EQ(ops, row.ops);
}

INSTANTIATE_TEST_SUITE_P(
    Helpers, Registration,
    testing::Values(
        Registered{"gecikme", {"bir", "iki", "uc", "dort"}, {}},
        Registered{"geciktirpark", {"Spawnyerler", "Vehicle", "parkyer"}, {}},
        Registered{"kargo", {"kargosayisi", "sayi", "level"}, {}}, Registered{"sistem", {"hedefyeri"}, {}},
        Registered{"kapat", {"hedef"}, {}}, Registered{"dikiz", {"respawns"}, {"guncelle", "kapat", "ac"}},
        Registered{"kameraacisi", {"kamera", "deger"}, {"setvolume"}}, Registered{"baglama", {}, {}},
        Registered{"TrailerAttachPoint", {"demoobje", "konum", "park"}, {}},
        Registered{"testotuz", {"testtt"}, {"acbenzin"}},
        Registered{"Teleporter", {"spawnPoint", "carController"}, {"deneme"}}, Registered{"bos", {}, {}},
        Registered{"parket", {}, {}}, Registered{"kaldir", {}, {}},
        Registered{"Checkpoint",
                   {"maxSize", "minSize", "delayTime", "speed", "sizeTemp", "state", "trans", "man"},
                   {}},
        Registered{"CheckpointManager", {"currentCheckpoint", "checkpoints", "fLight"}, {"NextCheckpoint"}},
        Registered{"FlashLight",
                   {"flashLights", "distanceRight", "distanceLeft", "tLeft", "tRight", "tTarget", "flashTime",
                    "isActive", "fRight", "fLeft"},
                   {"SetTarget"}}),
    [](const testing::TestParamInfo<Registered>& p) { return std::string(p.param.component); });

}  // namespace
