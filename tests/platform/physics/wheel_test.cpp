// Wheel colliders on the raycast vehicle: motor torque drives, brake torque stops (also against
// the motor), steering turns, and the visible wheel's pose follows.
#include <cmath>

#include "physics_test_support.h"
#include "platform/physics/wheel_collider.h"

namespace {

using tbtest::fixture;
using tbtest::GameTest;

// A fresh scene per instance, so no test inherits another's speed or torques. The constructor runs
// one second of frames before the test body starts. The torque and angle setters write plain
// fields that stay in force until they are set again.
struct Car {
    GameTest t{tbtest::registerPhysicsTest};
    tb::Rigidbody* body = nullptr;
    tb::WheelCollider* wheel[4] = {};  // FL, FR, RL, RR
    Car() {
        t.loadText("S", fixture("car.json"));
        body = t.component<tb::Rigidbody>("/Car");
        // The order is relied on below: steer() writes indices 0 and 1, motor() writes 2 and 3.
        const char* names[4] = {"FL", "FR", "RL", "RR"};
        for (int i = 0; i < 4; ++i)
            wheel[i] = t.component<tb::WheelCollider>(std::string("/Car/") + names[i]);
        t.seconds(1);  // settle on the springs
    }
    // The torque goes on each rear wheel, so motor(600) puts 1200 Nm on the car in total.
    void motor(float rear) { wheel[2]->motorTorque = wheel[3]->motorTorque = rear; }
    void brake(float all) {
        for (auto* w : wheel) w->brakeTorque = all;
    }
    void steer(float deg) { wheel[0]->steerAngle = wheel[1]->steerAngle = deg; }
    // Signed: the velocity projected on the car's own forward axis, so reversing gives a negative
    // value and sideways sliding adds nothing.
    float forwardSpeed() const { return tb::dot(body->velocity(), body->transform().forward()); }
    bool allGrounded() const {
        for (auto* w : wheel)
            if (!w->isGrounded()) return false;
        return true;
    }
};

// The sag is weight over total stiffness: 1500 × 9.81 / (4 × 35000) = 0.105 m, which leaves the
// body at y = 0.895.
TEST(WheelCollider, SettlesOnItsSpringsWithTheWheelsOnTheGround) {
    Car c;
    c.t.seconds(1);
    EXPECT_TRUE(c.allGrounded());
    // 1500 kg on four 35000 N/m springs: 0.105 m of sag from full travel.
    EXPECT_NEAR(c.body->transform().position().y, 1.0f - 0.105f, 0.01f);
    EXPECT_LT(c.body->velocity().length(), 0.01f);
    tb::Vec3 p;
    tb::Quat q;
    c.wheel[0]->GetWorldPose(p, q);
    EXPECT_NEAR(p.y, 0.4f, 0.01f) << "the wheel's centre one radius above the road";
    EXPECT_NEAR(p.x, -0.9f, 1e-3f);
    EXPECT_NEAR(p.z, 1.4f, 0.01f);
    EXPECT_EQ(c.wheel[0]->attachedRigidbody(), c.body);
}

TEST(WheelCollider, MotorTorqueDrivesTheCarStraightAhead) {
    Car c;
    // 2 m/s² held for 2 s gives the 4 m/s expected below.
    c.motor(600);  // 2 × 600 / 0.4 = 3000 N on 1500 kg: 2 m/s²
    c.t.seconds(2);
    EXPECT_NEAR(c.forwardSpeed(), 4.0f, 0.15f);
    EXPECT_NEAR(c.body->transform().position().x, 0.0f, 0.02f);
    EXPECT_TRUE(c.allGrounded());
    // Rolling without slip: rpm = v / r in turns per minute.
    EXPECT_NEAR(c.wheel[0]->rpm(), c.forwardSpeed() / 0.4f * 60 / (2 * tb::kPi), 2.0f);
    // From about 4 m/s, -2 m/s² over 4 s would end near -4 m/s; the bound of -3 leaves room for
    // losses.
    c.motor(-600);
    c.t.seconds(4);
    EXPECT_LT(c.forwardSpeed(), -3.0f) << "negative torque reverses";
}

TEST(WheelCollider, BrakeTorqueStopsTheCarInTheExpectedDistance) {
    Car c;
    c.body->setVelocity({0, 0, 10});
    c.t.frames(1);
    float z0 = c.body->transform().position().z;
    c.brake(1000);  // 4 × 1000 / 0.4 = 10000 N on 1500 kg: 6.67 m/s², 1.5 s and 7.5 m
    int steps = 0;
    // The cap of 400 frames, about 6.7 s, ends the loop if the car never stops; the distance and
    // time checks then fail instead of the test hanging.
    while (c.forwardSpeed() > 0.01f && steps < 400) {
        c.t.frames(1);
        ++steps;
    }
    float travelled = c.body->transform().position().z - z0;
    EXPECT_NEAR(travelled, 7.5f, 0.4f);
    EXPECT_NEAR(steps / 60.0f, 1.5f, 0.1f);
}

// The brake acts on four wheels and the motor on two. For weak_brake, 2 × 600 - 4 × 100 = 800 Nm
// remain; over the 0.4 m radius that is 2000 N, or 1.33 m/s², so 6 m/s grows to about 10 in 3 s.
// The upper bound of 11 lies below the 12 m/s an unbraked car would reach. For coasting_hold, 1600
// Nm give 2.67 m/s² and stop the car in about 2.25 s, within the 3 s allowed.
struct Pedals {
    const char* name;
    float motor;  // on each rear wheel
    float brake;  // on every wheel
    bool stops;   // from 6 m/s
};

class MotorAndBrakeTest : public ::testing::TestWithParam<Pedals> {};

// Both pedals at once, as the driving model does when the throttle pushes against the motion
// and while it coasts: the brake acts whether or not the motor pushes.
TEST_P(MotorAndBrakeTest, BothAtOnce) {
    Car c;
    c.body->setVelocity({0, 0, 6});
    c.t.frames(1);
    c.motor(GetParam().motor);
    c.brake(GetParam().brake);
    c.t.seconds(3);
    if (GetParam().stops) {
        EXPECT_NEAR(c.forwardSpeed(), 0.0f, 0.02f);
        float z = c.body->transform().position().z;
        // Stopping is not enough: with the motor torque still applied, the car must also stay put
        // for two more seconds.
        c.t.seconds(2);
        EXPECT_NEAR(c.body->transform().position().z, z, 0.02f) << "held against the motor";
    } else {
        EXPECT_GT(c.forwardSpeed(), 6.0f) << "a weak brake only takes part of the motor's push";
        EXPECT_LT(c.forwardSpeed(), 6.0f + 3 * 2.0f - 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Pedals, MotorAndBrakeTest,
                         ::testing::Values(Pedals{"brake_over_motor", 600, 1400, true},
                                           Pedals{"coasting_hold", 0, 400, true},
                                           Pedals{"reverse_motor_and_brake", -300, 700, true},
                                           Pedals{"weak_brake", 600, 100, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WheelCollider, SteeringTurnsTowardsItsSign) {
    for (float deg : {20.0f, -20.0f}) {
        Car c;
        c.steer(deg);
        c.motor(400);
        c.t.seconds(3);
        // Taken as a signed difference from 0, so that a left turn compares as a negative angle
        // and not as one just under 360.
        float heading = tb::deltaAngle(0, c.body->transform().eulerAngles().y);
        if (deg > 0) {
            EXPECT_GT(heading, 20.0f) << "right";
            EXPECT_GT(c.body->transform().position().x, 0.5f);
        } else {
            EXPECT_LT(heading, -20.0f) << "left";
            EXPECT_LT(c.body->transform().position().x, -0.5f);
        }
        EXPECT_TRUE(c.allGrounded());
    }
}

TEST(WheelCollider, TheVisibleWheelIsSteeredAndSpins) {
    Car c;
    c.steer(30);
    c.t.frames(3);
    tb::Vec3 p;
    tb::Quat q;
    c.wheel[0]->GetWorldPose(p, q);
    // The car has not been driven, so its own forward is still world +z and the wheel's heading in
    // world space equals its steer angle.
    tb::Vec3 heading = q * tb::Vec3::forward();
    EXPECT_NEAR(std::atan2(heading.x, heading.z) * tb::kRad2Deg, 30.0f, 0.5f);
    c.wheel[2]->GetWorldPose(p, q);
    EXPECT_NEAR((q * tb::Vec3::forward()).x, 0.0f, 1e-3f) << "rear wheels do not steer";

    c.steer(0);
    c.motor(300);
    c.t.seconds(0.5);
    c.wheel[2]->GetWorldPose(p, q);
    // Spinning about the axle tips the wheel's up vector into z. At 1 m/s² for 0.5 s the car rolls
    // 0.125 m, about 0.31 rad on a 0.4 m wheel, well past the 0.05 threshold.
    tb::Vec3 up = q * tb::Vec3::up();
    EXPECT_GT(std::fabs(up.z), 0.05f) << "the wheel has turned about its axle";
}

TEST(WheelCollider, AThinTriggerOnTheRoadDoesNotHideTheRoad) {
    Car c;
    c.motor(800);
    int lost = 0, steps = 0;
    auto& world = c.t.engine.service<tb::PhysicsWorld>();
    long long last = world.stepCount();
    while (c.body->transform().position().z < 36) {
        c.t.frames(1);
        // Physics runs fewer steps than there are frames, so a frame may bring no new step.
        // Counting only when the step count moves samples each grounded state once.
        if (world.stepCount() != last) {
            last = world.stepCount();
            ++steps;
            lost += c.allGrounded() ? 0 : 1;
        }
        // Bounds the loop if the car gets stuck. At 800 Nm per rear wheel it gains 2.67 m/s², so
        // 36 m take about 5.2 s, far fewer than 2000 steps.
        ASSERT_LT(steps, 2000);
    }
    EXPECT_EQ(lost, 0);
}

TEST(WheelCollider, AKinematicCarStandsStillAndDrivesAgainAfter) {
    Car c;
    c.motor(600);
    c.t.seconds(1);
    c.body->setKinematic(true);
    tb::Vec3 p = c.body->transform().position();
    c.t.seconds(1);
    // Compared exactly, since a kinematic body must not creep at all even though the motor torque
    // is still set.
    EXPECT_EQ(c.body->transform().position(), p);
    tb::Vec3 wp;
    tb::Quat wq;
    c.wheel[0]->GetWorldPose(wp, wq);
    EXPECT_TRUE(std::isfinite(wp.x) && std::isfinite(wp.y) && std::isfinite(wq.w));
    c.body->setKinematic(false);
    // The torque was never cleared, so the car pulls away by itself: 2 m/s² for 1 s gives about 2
    // m/s from rest.
    c.t.seconds(1);
    EXPECT_GT(c.forwardSpeed(), 1.5f);
    EXPECT_TRUE(std::isfinite(c.body->transform().position().y));
    EXPECT_NEAR(c.body->transform().position().y, 0.895f, 0.05f);
}

}  // namespace
