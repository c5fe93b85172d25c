// The game's own truck templates on the real physics: they accelerate through their gears like
// a loaded truck, brake, reverse, turn, stay controllable at parking speeds, and take their
// upgrades.
#include <gtest/gtest.h>

#include "driving_test_support.h"

namespace drivingtest {
namespace {

constexpr float kMph = 2.2369363f;

class Template : public ::testing::TestWithParam<const char*>, public Driving {
public:
    game::VehicleController2017& place(const char* prefab) {
        // The test trucks (truck0) are named here; the game's (kamyon0) name themselves.
        std::string p = prefab;
        name_ = p.rfind("truck", 0) == 0 ? "/Truck" + p.substr(5) : "/Kamyon" + p.substr(6);
        json t = {{"prefab", prefab}, {"name", name_.substr(1)}, {"position", {0, 0.05, 0}}};
        loadText("Drive", scene({ground(0, 2000), t}));  // room for a minute at top speed
        frames(60);
        return *model(name_);
    }
    void hold(double s, float throttle, float steer = 0, bool hand = false) {
        for (int i = 0; i < int(s * 60 + 0.5); ++i) {
            model(name_)->Move(throttle, steer, hand);
            frames(1);
        }
    }

private:
    std::string name_;
};

TEST_P(Template, AcceleratesThroughItsGearsToALoadedTrucksTopSpeed) {
    auto& truck = place(GetParam());
    ASSERT_TRUE(truck.drivable());
    double toTwenty = -1;
    int topGear = 0;
    for (int i = 0; i < 60 * 40; ++i) {
        hold(1.0 / 60, 1);
        if (toTwenty < 0 && truck.currentSpeed >= 20) toTwenty = (i + 1) / 60.0;
        topGear = std::max(topGear, truck.currentGear);
    }
    EXPECT_GT(toTwenty, 5) << "a truck, not a car";
    EXPECT_LT(toTwenty, 14);
    EXPECT_GE(topGear, 3);
    EXPECT_GT(truck.currentSpeed, 32);
    EXPECT_LT(truck.currentSpeed, 45);

    // And the pedal held back brings it to a stop within a truck's distance.
    tb::Vec3 from = truck.transform().position();
    double stopped = -1;
    for (int i = 0; i < 60 * 15 && stopped < 0; ++i) {
        hold(1.0 / 60, -1);
        if (truck.localVel.z < 0.3f) stopped = (i + 1) / 60.0;
    }
    ASSERT_GT(stopped, 0);
    EXPECT_LT(stopped, 8);
    EXPECT_LT(tb::distance(truck.transform().position(), from), 60);
    hold(0.5, 0);
    EXPECT_EQ(truck.currentGear, 0);
}

TEST_P(Template, ReversesSlowerThanItDrives) {
    auto& truck = place(GetParam());
    tb::Vec3 from = truck.transform().position();
    hold(6, -1);
    float back = -tb::dot(truck.transform().position() - from, truck.transform().forward());
    EXPECT_GT(back, 8);
    EXPECT_LT(-truck.localVel.z * kMph, 25);
    EXPECT_EQ(truck.currentGear, 0);
}

TEST_P(Template, TurnsTightAndStaysUprightAtParkingSpeed) {
    auto& truck = place(GetParam());
    // Creeping at walking pace on full lock, as into a bay.
    float startHeading = truck.transform().eulerAngles().y;
    float turned = 0, last = startHeading;
    for (int i = 0; i < 60 * 12; ++i) {
        float throttle = truck.currentSpeed < 5 ? 1.0f : 0.0f;
        hold(1.0 / 60, throttle, 1);
        float h = truck.transform().eulerAngles().y;
        turned += tb::deltaAngle(last, h);
        last = h;
        ASSERT_GT(truck.transform().up().y, 0.97f) << "leans " << i;
        ASSERT_LT(truck.currentSpeed, 8);
    }
    EXPECT_GT(turned, 90) << "right lock turns right";
    // The turning circle: a truck needs a lane or two, not a car park.
    tb::Vec3 p = truck.transform().position();
    EXPECT_LT(std::hypot(p.x, p.z), 30);
}

TEST_P(Template, HoldsItsLineAtTopSpeedOnFullLock) {
    auto& truck = place(GetParam());
    hold(25, 1);
    ASSERT_GT(truck.currentSpeed, 30);
    for (int i = 0; i < 60 * 3; ++i) {
        hold(1.0 / 60, 1, 1);
        ASSERT_GT(truck.transform().up().y, 0.95f) << "no roll-over at speed";
    }
    EXPECT_GT(truck.currentSpeed, 20) << "the narrowed lock turns without scrubbing the speed away";
}

INSTANTIATE_TEST_SUITE_P(Trucks, Template, testing::Values("truck0", "truck1", "truck2"));
// The eight trucks the showroom sells, two and three axles, cab-over and long-nose.
INSTANTIATE_TEST_SUITE_P(Showroom, Template,
                         testing::Values("kamyon0", "kamyon1", "kamyon2", "kamyon3", "kamyon4", "kamyon5",
                                         "kamyon6", "kamyon7"));

TEST(TemplateUpgrades, StoredEngineLevelMakesAFasterTruck) {
    float top[2] = {0, 0};
    for (int level : {0, 10}) {
        Driving d;
        state::set(d.store, state::kTruckId, 0);
        state::set(d.store, state::engineKey(0), level);
        d.loadText("Drive", scene({ground(0, 2000),
                                   {{"prefab", "truck0"}, {"name", "Truck0"}, {"position", {0, 0.05, 0}}}}));
        d.frames(60);
        auto& truck = *d.model("/Truck0");
        EXPECT_EQ(truck.enginePower, level == 0 ? 1400 : 2400);
        for (int i = 0; i < 60 * 30; ++i) {
            truck.Move(1, 0, false);
            d.frames(1);
        }
        top[level ? 1 : 0] = truck.currentSpeed;
    }
    EXPECT_GT(top[1], top[0] + 10);
}

}  // namespace
}  // namespace drivingtest
