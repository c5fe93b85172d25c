// The whole loop in the game's level scene: a player's finger on the on-screen pedals drives a
// truck template from its spawn point into the bay, the park sensors see it, and the referee
// finishes the level.
#include <gtest/gtest.h>

#include "driving_test_support.h"
#include "level/ParkingManager.h"
#include "level_scene.h"
#include "platform/builtin/ui_system.h"

namespace drivingtest {
namespace {

class LevelRun : public ::testing::Test, public Driving {
public:
    LevelRun() { engine.service<tb::UiSystem>(); }
    void finger(tb::PointerPhase phase, const std::string& control) {
        tb::Vec2 at = component<tb::Widget>("/Canvas/Controls/" + control)->position;
        engine.input().beginFrame();
        engine.input().pushPointer({phase, at});
        engine.frame(1.0 / 60);
    }
};

TEST_F(LevelRun, DrivesFromTheSpawnIntoTheBayAndFinishes) {
    state::set(store, state::kTruckLevelNum, 1);
    loadText("level", levelWithTruck("truck0"));
    frames(2);
    ASSERT_EQ(state::get(store, state::kLoaded), 7) << "the driving scene reloaded once";
    seconds(3.5);  // behind the fade panel

    auto* truck = model("/Truck");
    ASSERT_NE(truck, nullptr);
    ASSERT_TRUE(truck->drivable());
    const float bayCentre = find("/Bay")->transform().position().z;

    // The player's foot: on the throttle, off and onto the hand brake where the truck should
    // stop on the mark; stopped short, a touch more throttle and brake again.
    auto zNow = [&] { return truck->transform().position().z; };
    for (int attempt = 0; attempt < 4 && zNow() < bayCentre - 0.15f; ++attempt) {
        if (attempt > 0) finger(tb::PointerPhase::Release, "Brake");
        finger(tb::PointerPhase::Press, "Throttle");
        for (int i = 0; i < 60 * 20; ++i) {
            float v = truck->localVel.z;
            if (v > 0.3f && zNow() + v * v / (2 * 2.4f) >= bayCentre) break;
            frames(1);
        }
        finger(tb::PointerPhase::Release, "Throttle");
        finger(tb::PointerPhase::Press, "Brake");
        for (int i = 0; i < 60 * 10 && truck->localVel.z > 0.02f; ++i) frames(1);
    }
    EXPECT_NEAR(zNow(), bayCentre, 0.3) << "stopped on the mark";

    auto* manager = component<game::ParkingManager>("/Manager");
    frames(10);
    EXPECT_TRUE(manager->t0 && manager->t1 && manager->t2 && manager->t3) << "all four corners";
    EXPECT_TRUE(manager->tFront && manager->tBack) << "nose and tail, at " << truck->transform().position().z;
    seconds(4.5);
    EXPECT_TRUE(find("/Canvas/Finish") && find("/Canvas/Finish")->activeSelf());
    EXPECT_EQ(state::get(store, state::starKey(0)), 3);
    EXPECT_EQ(state::get(store, state::kCoins), 3);
    EXPECT_EQ(state::get(store, state::kTruckLevelNum), 2);
    EXPECT_EQ(manager->CollisionCount, 0);
}

}  // namespace
}  // namespace drivingtest
