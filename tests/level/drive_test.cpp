// The level scene driven on real Bullet physics and the vehicle package: the truck's own
// colliders set the park flags, its body hits the obstacles, and both ends of a level freeze it.
#include <gtest/gtest.h>

#include "app/register_all.h"
#include "level/ParkingManager.h"
#include "platform/physics/rigidbody.h"
#include "support/game_test.h"

namespace {

struct Drive {
    Drive() { t.load("level"); }
    // Runs frames up to game time `until` with the throttle axis at `throttle`.
    void until(double until, float throttle, bool brake = false) {
        while (t.engine.time().time < until - 1e-9) {
            t.engine.input().beginFrame();
            t.engine.input().setAxis(tb::Axis::Drive, throttle);
            t.engine.input().setKey(tb::Key::Space, brake);
            t.engine.frame(1.0 / 60);
        }
    }
    tb::Rigidbody& truck() { return *t.component<tb::Rigidbody>("/Truck"); }
    bool active(const std::string& path) { return t.find(path) != nullptr; }

    tbtest::GameTest t{game::registerAll};
};

TEST(LevelScene, DrivingIntoTheBayAndHoldingFinishesAndFreezesTheTruck) {
    Drive d;
    d.until(2.5, 0.3f);
    d.until(7.5, 0);
    game::ParkingManager* m = d.t.component<game::ParkingManager>("/Manager");
    EXPECT_FALSE(m->tFront || m->tBack);
    d.until(9.0, 0);
    // The truck's nose and tail are in the end sensors, its body in all four corners.
    EXPECT_TRUE(m->t0 && m->t1 && m->t2 && m->t3 && m->tFront && m->tBack);
    EXPECT_TRUE(d.active("/Bay/FrontInfo"));
    d.until(13.0, 0, true);
    ASSERT_TRUE(d.active("/Canvas/Finish"));
    EXPECT_TRUE(d.truck().isKinematic);
    EXPECT_EQ(d.t.store.getInt("Coins"), 3);
    EXPECT_EQ(d.t.errorCount(), 0) << d.t.lastError();
    // Frozen: the throttle moves it no more.
    tb::Vec3 at = d.truck().transform().position();
    d.until(16.0, 1.0f);
    EXPECT_EQ(d.truck().transform().position(), at);
}

TEST(LevelScene, ReversingIntoTheBarrierFourTimesFailsTheLevel) {
    Drive d;
    d.t.store.setInt("Coins", 1000);
    for (int k = 0; k < 4; ++k) {
        d.until(5.0 * k + 2.6, -0.3f);
        EXPECT_EQ(d.t.component<tb::Text>("/Canvas/HitCount")->text, std::to_string(k + 1));
        d.until(5.0 * k + 3.1, 0.3f);
        d.until(5.0 * k + 5.0, 0);
    }
    EXPECT_EQ(d.t.component<game::ParkingManager>("/Manager"), nullptr);
    EXPECT_TRUE(d.active("/Canvas/Failed"));
    EXPECT_TRUE(d.truck().isKinematic);
    EXPECT_EQ(d.t.store.getInt("TotalCollisions"), 4);
    EXPECT_EQ(d.t.store.getInt("TotalFailed"), 1);
    EXPECT_EQ(d.t.store.getInt("Coins"), 400);
    EXPECT_EQ(d.t.errorCount(), 0) << d.t.lastError();
}

}  // namespace
