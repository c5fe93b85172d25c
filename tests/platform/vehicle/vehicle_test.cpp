// The vehicle controller on the truck prefab: driving, braking, steering, the fuel tank and
// the engine, teleport; and the chase camera following it.
#include "vehicle_support.h"

namespace {

using tbtest::Yard;

TEST(VehicleController, TheTruckDrivesBrakesAndTurnsOnTheRoad) {
    Yard y;
    EXPECT_EQ(y.t.errorCount(), 0) << y.t.lastError();
    // Six seconds of full throttle. The speed is bounded on both sides, so a truck that is far too
    // quick fails as well as one that hardly moves.
    y.drive(1, 0, 0, 6);
    float fast = y.speed();
    EXPECT_GT(fast, 8.0f) << "a loaded truck's pull";
    EXPECT_LT(fast, 25.0f);
    EXPECT_NEAR(y.truckBody().transform().position().x, 0, 0.3f) << "straight ahead";
    // Stopping first keeps the momentum of the straight run out of the turning check.
    y.drive(0, 0, 1, 4);
    EXPECT_NEAR(y.speed(), 0, 0.05f) << "stopped";
    y.drive(0.5f, 1, 0, 6);
    float heading = tb::deltaAngle(0, y.truckBody().transform().eulerAngles().y);
    EXPECT_GT(heading, 45.0f) << "turned right";
    EXPECT_GT(y.truckBody().transform().up().y, 0.98f) << "upright";
    EXPECT_NEAR(y.truckBody().transform().position().y, 0, 0.15f) << "on the road";
    // Negative throttle means reverse, and speed() is signed, so going backwards reads below zero.
    y.drive(-1, 0, 0, 3);
    EXPECT_LT(y.speed(), -1.0f) << "reverses";
}

TEST(VehicleController, AnEmptyTankStopsTheEngineUntilRefuelled) {
    Yard y;
    auto& v = y.truck();
    v.fuel = 0.05f;
    v.fuelPerKm = 10;  // 5 metres of fuel
    y.drive(1, 0, 0, 4);
    EXPECT_FALSE(v.engineRunning);
    // Exactly zero: the last step's consumption must not take the tank below empty.
    EXPECT_EQ(v.fuel, 0.0f);
    EXPECT_NEAR(v.distanceDriven(), 5.0f, 0.5f);
    // The throttle was still fully open in the last frame, yet none of these wheels may carry
    // torque once the engine is off.
    for (const char* w : {"WheelML", "WheelMR", "WheelRL", "WheelRR"})
        EXPECT_EQ(y.t.component<tb::WheelCollider>(std::string("/Truck/") + w)->motorTorque, 0.0f) << w;
    // Braking to a standstill first, so that leftover rolling is not mistaken for engine pull in
    // the next check.
    y.drive(0, 0, 1, 4);
    float z = y.truckBody().transform().position().z;
    y.drive(1, 0, 0, 2);
    EXPECT_NEAR(y.truckBody().transform().position().z, z, 0.05f) << "no engine, no pull";

    v.StartEngine();
    EXPECT_FALSE(v.engineRunning) << "not on an empty tank";
    v.AddFuel(20);
    // A negative amount is ignored; if it were added, the tank would hold 15 rather than 20.
    v.AddFuel(-5);
    EXPECT_EQ(v.fuel, 20.0f);
    // Refuelling does not restart the engine by itself here; StartEngine is called again now that
    // there is fuel.
    v.StartEngine();
    EXPECT_TRUE(v.engineRunning);
    y.drive(1, 0, 0, 2);
    EXPECT_GT(y.speed(), 2.0f);
    EXPECT_LT(v.fuel, 20.0f) << "driving burns fuel";
}

TEST(VehicleController, IdlingUsesNoFuelAndAStoppedEngineNone) {
    Yard y;
    auto& v = y.truck();
    float before = v.fuel;
    y.drive(0, 0, 1, 3);
    EXPECT_NEAR(v.fuel, before, 1e-4f);
    v.StopEngine();
    // The speed is set directly on the body, so the truck covers ground with its engine off.
    // Distance alone must not burn fuel.
    y.truckBody().setVelocity({0, 0, 5});
    y.t.seconds(1);
    EXPECT_NEAR(v.fuel, before, 1e-4f);
}

TEST(VehicleController, TeleportPlacesTheTruckAtRest) {
    Yard y;
    y.drive(1, 0, 0, 3);
    y.truck().SetInputs(0, 0, 1);
    y.truck().Teleport({40, 0, 60}, tb::Quat::euler(0, -90, 0));
    // Exact, because no frame has run yet; the checks after a second use tolerances, as the
    // springs may shift the truck slightly.
    EXPECT_EQ(y.truckBody().transform().position(), (tb::Vec3{40, 0, 60}));
    EXPECT_EQ(y.truckBody().velocity().length(), 0.0f);
    y.t.seconds(1);
    EXPECT_NEAR(y.truckBody().transform().position().x, 40, 0.05f);
    EXPECT_NEAR(tb::deltaAngle(0, y.truckBody().transform().eulerAngles().y), -90, 0.5f);
    EXPECT_LT(y.truckBody().velocity().length(), 0.2f);
}

TEST(ChaseCamera, FollowsBehindAndAboveAtItsDistanceAndHeight) {
    Yard y;
    y.drive(1, 0.3f, 0, 5);
    y.drive(0, 0, 1, 3);
    y.t.seconds(3);  // let it swing round behind the stopped truck
    const tb::Transform& cam = y.camera().transform();
    const tb::Transform& truck = y.truckBody().transform();
    tb::Vec3 offset = cam.position() - truck.position();
    // The camera's distance is measured along the ground and its height separately, so the
    // vertical part is dropped before taking the length.
    tb::Vec3 flat{offset.x, 0, offset.z};
    EXPECT_NEAR(flat.length(), y.camera().distance, 0.3f);
    EXPECT_NEAR(offset.y, y.camera().height, 0.3f);
    // A dot product below -0.95 puts the camera within about 18 degrees of straight behind the
    // truck.
    EXPECT_LT(tb::dot(flat.normalized(), truck.forward()), -0.95f) << "behind";
    y.camera().SetDistance(15);
    y.camera().SetHeight(6);
    y.t.seconds(3);
    // offset is a computed value, not a live view like cam and truck, so it has to be taken again
    // after the camera has moved.
    offset = cam.position() - truck.position();
    flat = {offset.x, 0, offset.z};
    EXPECT_NEAR(flat.length(), 15, 0.3f);
    EXPECT_NEAR(offset.y, 6, 0.3f);
    EXPECT_GT(tb::dot(cam.forward(), (truck.position() - cam.position()).normalized()), 0.95f)
        << "looking at it";
}

}  // namespace
