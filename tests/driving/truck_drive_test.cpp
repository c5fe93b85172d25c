// The driving model on the real physics: a truck on its four wheel colliders on flat ground,
// driven through the model's inputs as the controls hand them over every frame.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "driving_test_support.h"
#include "platform/builtin/render_components.h"
#include "platform/vehicle/vehicle_controller.h"

namespace drivingtest {
namespace {

// The fixture truck with ten gears packed into 0 to 30 mph, so that an ordinary drive passes
// through all of them, and flat gear powers so that the top gear is reached.
json tenGearsTo30Mph() {
    json t = truck();
    json& c = componentOf(t, "VehicleController2017");
    c["nextGearSpeed"] = 30;
    c["gearsPower"] = std::vector<float>(10, 1.0f);
    return t;
}

float engineVolume(Driving& d) { return d.component<tb::AudioSource>("/Truck")->volume; }

struct Trace {
    std::vector<int> gears;      // the gear after each frame
    std::vector<float> volumes;  // the engine loop's volume after each frame
};

TEST(TruckDrive, FromStandstillThroughEveryGearAndBackDown) {
    Driving d;
    auto& truck = d.truckOnGround(tenGearsTo30Mph());
    ASSERT_EQ(truck.currentGear, 0);

    Trace up;
    for (int i = 0; i < 60 * 20 && truck.currentSpeed < 31; ++i) {
        d.drive(1.0 / 60, 1);
        up.gears.push_back(truck.currentGear);
        up.volumes.push_back(engineVolume(d));
    }
    ASSERT_EQ(truck.currentGear, 9) << "at " << truck.currentSpeed << " mph";

    // One gear at a time, each up-shift behind a 0.3 s dip of the engine to 0.3.
    int shifts = 0;
    for (size_t i = 1; i < up.gears.size(); ++i) {
        if (up.gears[i] == up.gears[i - 1]) continue;
        ++shifts;
        EXPECT_EQ(up.gears[i], up.gears[i - 1] + 1) << "frame " << i;
        EXPECT_EQ(up.volumes[i], 1.0f) << "volume back up once in gear";
        int dipped = 0;
        for (size_t k = i; k-- > 0 && up.volumes[k] == 0.3f;) ++dipped;
        EXPECT_GE(dipped, 17) << "shift into gear " << up.gears[i];
        EXPECT_LE(dipped, 19) << "shift into gear " << up.gears[i];
    }
    EXPECT_EQ(shifts, 9);

    Trace down;
    for (int i = 0; i < 60 * 20 && truck.localVel.z > 0.2f; ++i) {
        d.drive(1.0 / 60, -1);  // the pedal against the motion brakes
        down.gears.push_back(truck.currentGear);
        down.volumes.push_back(engineVolume(d));
    }
    ASSERT_LT(truck.localVel.z, 0.2f);
    d.drive(0.5, 0);
    EXPECT_EQ(truck.currentGear, 0);
    int downShifts = 0;
    for (size_t i = 1; i < down.gears.size(); ++i) {
        if (down.gears[i] == down.gears[i - 1]) continue;
        ++downShifts;
        EXPECT_EQ(down.gears[i], down.gears[i - 1] - 1) << "frame " << i;
        EXPECT_EQ(down.volumes[i - 1], 0.7f) << "a down-shift dips the engine for one frame";
    }
    EXPECT_GE(downShifts, 8);
}

// Torques and lights the brake table gives, read from the wheel colliders.
TEST(TruckDrive, BrakeTable) {
    constexpr float P = 1400;  // brakePower and enginePower
    struct Case {
        const char* name;
        float speed;  // m/s along the truck's heading before the inputs
        float throttle;
        bool hand;
        std::optional<float> front;  // empty: left as it was
        float rear, motor;
        bool lights;
    };
    const Case cases[] = {
        {"standing, no input", 0, 0, false, P / 5, P / 5, 0, false},
        {"rolling, within the dead zone", 4, 0.07f, false, P / 5, P / 5, P * 0.07f, false},
        {"rolling, just past the dead zone", 4, 0.08f, false, 0, 0, P * 0.08f, false},
        {"throttle with the motion", 4, 1, false, 0, 0, P, false},
        {"pedal back while rolling forward", 4, -1, false, P, P / 2, -P / 2, true},
        {"throttle while rolling backwards", -4, 1, false, P, P / 2, P, true},
        {"half throttle while rolling backwards", -4, 0.5f, false, P / 2, P / 4, P / 2, true},
        {"reversing with the motion", -4, -1, false, 0, 0, -P / 2, false},
        {"pedal back while standing", 0, -1, false, 0, 0, -P / 2, false},
        {"throttle while standing", 0, 1, false, 0, 0, P, false},
        {"hand brake", 4, 1, true, std::nullopt, P, P, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Driving d;
        auto& truck = d.truckOnGround();
        truck.rigid->setVelocity(truck.transform().forward() * c.speed);
        d.drive(1.0 / 60, 0);  // the model sees which way the truck rolls
        for (int w = 0; w < 4; ++w) d.wheel(w).brakeTorque = 123;
        d.drive(1.0 / 60, c.throttle, 0, c.hand);
        for (int w : {0, 1}) EXPECT_FLOAT_EQ(d.wheel(w).brakeTorque, c.front.value_or(123)) << "wheel " << w;
        for (int w : {2, 3}) {
            EXPECT_FLOAT_EQ(d.wheel(w).brakeTorque, c.rear) << "wheel " << w;
            EXPECT_FLOAT_EQ(d.wheel(w).motorTorque, c.motor) << "wheel " << w;
        }
        for (int w : {0, 1}) EXPECT_EQ(d.wheel(w).motorTorque, 0) << "the front wheels are not driven";
        EXPECT_EQ(d.component<tb::Light>("/Truck/BrakeLight")->intensity, c.lights ? 1 : 0);
    }
}

TEST(TruckDrive, SteeringNarrowsWithSpeed) {
    struct Case {
        float mph;
        float steer;
    };
    const Case cases[] = {{5, 1}, {20, 1}, {40, 1}, {40, -1}, {20, 0.3f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mph << " mph, steer " << c.steer);
        Driving d;
        auto& truck = d.truckOnGround();
        truck.rigid->setVelocity(truck.transform().forward() * (c.mph / 2.2369363f));
        d.drive(1.0 / 60, 0.08f, 0);  // just past the dead zone, so nothing brakes
        float speed = truck.currentSpeed;
        ASSERT_NEAR(speed, c.mph, 0.3);
        d.drive(1.0 / 60, 0.08f, c.steer);
        float limit = speed > 10 ? 43 / (speed / 10) : 43;
        float expected = std::clamp(43 * c.steer, -limit, limit);
        EXPECT_NEAR(d.wheel(0).steerAngle, expected, 1e-3);
        EXPECT_NEAR(d.wheel(1).steerAngle, expected, 1e-3);
        EXPECT_EQ(d.wheel(2).steerAngle, 0);
    }
}

TEST(TruckDrive, CabSteeringWheelTurnsSixTimesTheRoadWheels) {
    Driving d;
    auto& truck = d.truckOnGround();
    d.drive(2.0 / 60, 0, 0.5f);
    tb::Quat expected = truck.transform().rotation() * tb::Quat::euler(34, 0, -6 * 43 * 0.5f);
    tb::Quat got = truck.steeringWheel->rotation();
    tb::Vec3 probe{0.3f, 0.5f, 0.8f};
    EXPECT_NEAR(tb::distance(got * probe, expected * probe), 0, 1e-4);
}

TEST(TruckDrive, ReversingPutsTheGearboxInFirst) {
    Driving d;
    auto& truck = d.truckOnGround(tenGearsTo30Mph());
    for (int i = 0; i < 60 * 10 && !(truck.currentGear >= 3 && engineVolume(d) == 1.0f); ++i)
        d.drive(1.0 / 60, 1);
    ASSERT_GE(truck.currentGear, 3);
    // Shoved backwards at once: a frame later the model knows, and the gearbox follows at once.
    truck.rigid->setVelocity(truck.transform().forward() * -4);
    d.drive(1.0 / 60, 0);
    ASSERT_TRUE(truck.reversing);
    d.drive(1.0 / 60, 0);
    EXPECT_EQ(truck.currentGear, 0);
    // Reversing fast stays in first, where going forward as fast would have shifted up.
    for (int i = 0; i < 120; ++i) {
        d.drive(1.0 / 60, -1);
        ASSERT_EQ(truck.currentGear, 0) << "frame " << i << ", " << truck.currentSpeed << " mph";
    }
    EXPECT_GT(truck.currentSpeed, 6) << "fast enough for gear 2 if it were forward";
}

TEST(TruckDrive, ReversesFromStandstill) {
    Driving d;
    auto& truck = d.truckOnGround();
    tb::Vec3 start = truck.transform().position();
    d.drive(3, -1);
    tb::Vec3 moved = truck.transform().position() - start;
    EXPECT_LT(tb::dot(moved, truck.transform().forward()), -2) << "went backwards";
    EXPECT_TRUE(truck.reversing);
    auto* beeper = d.component<tb::AudioSource>("/Truck/Beeper");
    EXPECT_TRUE(beeper->isPlaying()) << "the reversing beeper sounds";
    d.drive(1.0 / 60, 0);
    EXPECT_FALSE(beeper->isPlaying()) << "and stops with the throttle";
}

// The templates carry the vehicle package's controller beside the driving model: the package
// keeps the fuel tank, the model alone writes the torques, and an empty tank reaches it as no
// torque at all.
TEST(TruckDrive, AnEmptyTankGivesTheDrivingModelNoTorqueUntilRefuelled) {
    Driving d;
    json t = truck();
    t["components"].push_back({{"type", "VehicleController"}, {"fuel", 0}});
    auto& truck = d.truckOnGround(t);
    auto& tank = *d.component<tb::VehicleController>("/Truck");
    ASSERT_FALSE(tank.engineRunning);
    d.drive(2, 1);
    EXPECT_EQ(d.wheel(2).motorTorque, 0);
    EXPECT_EQ(d.wheel(3).motorTorque, 0);
    EXPECT_LT(truck.localVel.z, 0.05f) << "nothing pushes the truck";

    tank.AddFuel(20);
    tank.StartEngine();
    d.drive(2, 1);
    EXPECT_FLOAT_EQ(d.wheel(2).motorTorque, truck.enginePower * truck.gearsPower[size_t(truck.currentGear)]);
    EXPECT_GT(truck.localVel.z, 1) << "refuelled, it drives";
}

TEST(TruckDrive, CoastingHoldsTheTruckOnASlope) {
    struct Case {
        bool controlled;
        bool held;
    };
    // A truck whose model is not in control has no brakes at all: the slope is steep enough to matter.
    for (const Case& c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.controlled);
        Driving d;
        json t = truck();
        componentOf(t, "VehicleController2017")["canControll"] = c.controlled;
        auto& truck = d.truckOnGround(t, 3);
        d.drive(2, 0);  // settled on the slope
        tb::Vec3 start = truck.transform().position();
        d.drive(5, 0);
        float moved = tb::distance(truck.transform().position(), start);
        // The wheels creep a centimetre a second on a slope however hard they brake (Bullet).
        if (c.held)
            EXPECT_LT(moved, 0.1f);
        else
            EXPECT_GT(moved, 1.0f);
    }
}

TEST(TruckDrive, DragRisesAtTopSpeed) {
    struct Case {
        float maxSpeed, mph, drag;
    };
    for (const Case& c : {Case{74, 20, 0.1f}, Case{15, 20, 0.3f}, Case{20, 20.5f, 0.3f}}) {
        SCOPED_TRACE(c.maxSpeed);
        Driving d;
        json t = truck();
        componentOf(t, "VehicleController2017")["maxSpeed"] = c.maxSpeed;
        auto& truck = d.truckOnGround(t);
        truck.rigid->setVelocity(truck.transform().forward() * (c.mph / 2.2369363f));
        d.drive(2.0 / 60, 1);
        EXPECT_FLOAT_EQ(truck.rigid->drag, c.drag);
    }
}

TEST(TruckDrive, NotInControlLeavesTheWheelsButKeepsTheRevs) {
    Driving d;
    json t = truck();
    componentOf(t, "VehicleController2017")["canControll"] = false;
    auto& truck = d.truckOnGround(t);
    truck.rigid->setVelocity(truck.transform().forward() * 3);
    d.drive(0.5, 1, 1);
    EXPECT_EQ(d.wheel(2).motorTorque, 0);
    EXPECT_EQ(d.wheel(0).steerAngle, 0);
    EXPECT_GT(truck.Revs, 0) << "the engine sound still follows the rolling truck";
}

TEST(TruckDrive, UnfitTemplateIsReportedOnceAndStaysInert) {
    using Edit = void (*)(json & truck);
    struct Case {
        const char* name;
        Edit edit;
        const char* says;
    };
    static auto model = [](json& t) -> json& { return componentOf(t, "VehicleController2017"); };
    const Case cases[] = {
        {"three wheels", [](json& t) { model(t)["Wheel_Colliders"].erase(3); }, "needs four wheel colliders"},
        {"a wheel left empty", [](json& t) { model(t)["Wheel_Colliders"][1] = nullptr; },
         "needs four wheel colliders"},
        {"no wheels", [](json& t) { model(t)["Wheel_Colliders"] = json::array(); },
         "needs four wheel colliders"},
        {"a gear without power", [](json& t) { model(t)["gearsPower"].erase(9); },
         "needs a gear power for each"},
        {"no gears", [](json& t) { model(t)["numberOfGears"] = 0; }, "needs a gear power for each"},
        {"no body", [](json& t) { t["components"].erase(0); }, "has no rigid body"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Driving d;
        json t = truck();
        c.edit(t);
        auto& truck = d.truckOnGround(t);
        tb::Vec3 start = truck.transform().position();
        d.drive(2, 1, 1);
        tb::Vec3 moved = truck.transform().position() - start;
        moved.y = 0;
        EXPECT_EQ(d.logLinesWith(c.says), 1);
        EXPECT_EQ(d.logLinesWith("the truck is left inert"), 1);
        EXPECT_FALSE(truck.drivable());
        EXPECT_LT(moved.length(), 0.02f);
        for (auto& w : truck.Wheel_Colliders) {
            if (w) {
                EXPECT_EQ(w->motorTorque, 0);
            }
        }
        EXPECT_EQ(d.errorCount(), 1) << "nothing else went wrong";
    }
}

TEST(TruckDrive, MissingWheelVisualsAreReportedOnceAndTheTruckDrives) {
    Driving d;
    json t = truck();
    componentOf(t, "VehicleController2017")["Wheel_Transforms"].erase(3);
    auto& truck = d.truckOnGround(t);
    d.drive(2, 1);
    EXPECT_EQ(d.logLinesWith("wheel visuals"), 1);
    EXPECT_GT(truck.currentSpeed, 5);
    tb::Vec3 p;
    tb::Quat q;
    truck.Wheel_Colliders[0]->GetWorldPose(p, q);
    EXPECT_NEAR(tb::distance(truck.Wheel_Transforms[0]->position(), p), 0, 1e-4) << "the others still follow";
}

}  // namespace
}  // namespace drivingtest
