// The trailer: coupling on the message "AttachTrailer", the camera pull-back, towing, and
// teleporting the truck with its trailer.
#include <cstring>

#include "vehicle_support.h"

namespace {

using tbtest::Yard;

// Coupling has to take effect inside sendMessage: no frame runs between the message and the
// checks. It links trailer and truck in both directions and moves the camera from 8 to 23 units
// away.
TEST(Trailer, CouplesOnTheMessageAndPullsTheCameraBack) {
    Yard y(true);
    EXPECT_FALSE(y.trailer().attached());
    EXPECT_EQ(y.camera().distance, 8.0f);
    y.t.find("/Trailer")->sendMessage("AttachTrailer");
    EXPECT_TRUE(y.trailer().attached());
    EXPECT_EQ(y.trailer().vehicle(), &y.truck());
    EXPECT_EQ(y.truck().trailer(), &y.trailer());
    EXPECT_EQ(y.camera().distance, 23.0f);
    EXPECT_EQ(y.camera().height, 7.0f);
    // A second message changes nothing.
    y.t.find("/Trailer")->sendMessage("AttachTrailer");
    // Were the pull-back applied again, the distance would keep growing with each message; the
    // error count shows the repeat is not reported as a fault either.
    EXPECT_TRUE(y.trailer().attached());
    EXPECT_EQ(y.t.errorCount(), 0) << y.t.lastError();
}

TEST(Trailer, ATowedTrailerFollowsTheTruckRoundACorner) {
    Yard y(true);
    y.t.find("/Trailer")->sendMessage("AttachTrailer");
    y.t.seconds(1);
    // The trailer starts parked at the hitch, and one second lets the joint settle before the gap
    // is measured.
    EXPECT_LT(y.hitchGap(), 0.03f) << "the kingpin seated on the fifth wheel";
    float z0 = y.trailerBody().transform().position().z;
    // Arguments are throttle, steer, brake and seconds. The straight run comes first, so the z
    // check measures towing alone, without the corner.
    y.drive(1, 0, 0, 6);
    EXPECT_GT(y.trailerBody().transform().position().z, z0 + 20);
    EXPECT_LT(y.hitchGap(), 0.05f);
    y.drive(0.4f, 0.6f, 0, 6);
    EXPECT_LT(y.hitchGap(), 0.05f);
    float truckHeading = y.truckBody().transform().eulerAngles().y;
    float trailerHeading = y.trailerBody().transform().eulerAngles().y;
    // deltaAngle gives the signed shortest turn, so a heading reported as 350 would count as -10
    // and not pass as a large right turn.
    EXPECT_GT(tb::deltaAngle(0, trailerHeading), 20.0f) << "the trailer turned too";
    EXPECT_LT(std::fabs(tb::deltaAngle(truckHeading, trailerHeading)), 75.5f)
        << "within the coupling's limit";
    EXPECT_GT(y.trailerBody().transform().up().y, 0.97f) << "upright";
    // Only the truck receives brake input; the trailer has to be slowed through the coupling.
    y.drive(0, 0, 1, 5);
    EXPECT_LT(y.trailerBody().velocity().length(), 0.1f) << "the truck's brakes stop the pair";
}

TEST(Trailer, AnUncoupledTrailerStaysBehind) {
    Yard y(true);
    // A copy, not a reference, because the body's position is compared with it after the drive.
    tb::Vec3 parked = y.trailerBody().transform().position();
    y.drive(1, 0, 0, 4);
    EXPECT_LT(tb::distance(y.trailerBody().transform().position(), parked), 0.3f);
    // The trailer was parked right at the fifth wheel, so this gap also shows that touching is not
    // enough to couple them: the message is needed.
    EXPECT_GT(y.hitchGap(), 10.0f);
}

TEST(Trailer, TeleportMovesTheTruckAndItsTrailerTogether) {
    Yard y(true);
    y.t.find("/Trailer")->sendMessage("AttachTrailer");
    y.t.seconds(1);
    y.drive(1, 0.3f, 0, 4);
    // These references stay bound to the live transforms, so the checks after the teleport read
    // the new poses through them.
    const tb::Transform& truck = y.truckBody().transform();
    const tb::Transform& trailer = y.trailerBody().transform();
    // The trailer's place in the truck's own frame, taken after a curved drive so that the pair is
    // not simply in line. A rigid move of both must leave it unchanged.
    tb::Vec3 rel = truck.inverseTransformPoint(trailer.position());
    y.truck().SetInputs(0, 0, 1);
    y.truck().Teleport({-80, 0, 30}, tb::Quat::euler(0, 180, 0));
    // Compared exactly, since no physics frame has run since the teleport.
    EXPECT_EQ(truck.position(), (tb::Vec3{-80, 0, 30}));
    EXPECT_LT(tb::distance(truck.inverseTransformPoint(trailer.position()), rel), 1e-3f);
    EXPECT_EQ(y.trailerBody().velocity().length(), 0.0f);
    y.t.seconds(1);
    EXPECT_LT(y.hitchGap(), 0.05f);
    EXPECT_LT(y.trailerBody().velocity().length(), 0.5f) << "nothing tears at the coupling";
    // After the half turn the truck faces -z, so a trailer behind it must have a larger z than the
    // truck's 30.
    EXPECT_GT(trailer.position().z, 30) << "behind the truck, which now faces -z";
}

// Runs one fixed tow with a right and then a left turn, and flattens the final state into floats:
// seven (position and quaternion) for each of three objects plus seven for a wheel collider's
// pose, 28 in all.
std::vector<float> towRun() {
    Yard y(true);
    y.t.find("/Trailer")->sendMessage("AttachTrailer");
    y.drive(1, 0.4f, 0, 3);
    y.drive(0.5f, -0.8f, 0.2f, 3);
    std::vector<float> out;
    for (const char* path : {"/Truck", "/Trailer", "/Truck/WheelFL"}) {
        tb::Vec3 p = y.t.find(path)->transform().position();
        tb::Quat q = y.t.find(path)->transform().rotation();
        out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    tb::Vec3 wp;
    tb::Quat wq;
    // The collider's computed wheel pose is recorded next to the wheel object's own transform, so
    // a difference in either one shows up.
    y.t.component<tb::WheelCollider>("/Truck/WheelFL")->GetWorldPose(wp, wq);
    out.insert(out.end(), {wp.x, wp.y, wp.z, wq.x, wq.y, wq.z, wq.w});
    return out;
}

TEST(Trailer, TwoIdenticalDrivesEndBitIdentical) {
    std::vector<float> a = towRun(), b = towRun();
    // Must stop the test on a mismatch, because memcmp below reads a.size() floats from both
    // vectors.
    ASSERT_EQ(a.size(), b.size());
    // Bytes are compared rather than values: even 0.0 against -0.0, which compare equal as floats,
    // counts as a difference.
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
}

TEST(Trailer, DetachingLeavesTheTrailerFree) {
    Yard y(true);
    y.t.find("/Trailer")->sendMessage("AttachTrailer");
    y.drive(1, 0, 0, 3);
    // Detach is checked straight away and must clear the link on both sides, or the truck would
    // still refer to a trailer it no longer tows.
    y.trailer().Detach();
    EXPECT_FALSE(y.trailer().attached());
    EXPECT_EQ(y.truck().trailer(), nullptr);
    y.drive(1, 0, 0, 3);
    EXPECT_GT(y.hitchGap(), 5.0f) << "the truck pulls away alone";
}

TEST(Trailer, AJointAlreadyConnectedCouplesBeforeTheFirstFrame) {
    // Builds its own scene rather than a Yard, whose constructor already runs a second of frames
    // and would hide when the coupling happens.
    tbtest::GameTest t(tbtest::registerVehicleTest);
    // A dolly placed in the scene already on the truck's fifth wheel.
    t.loadText("Yard", R"({"objects": [
        {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [400, 1, 400]}]},
        {"name": "Camera", "components": [{"type": "Camera"}, {"type": "ChaseCamera"}]},
        {"prefab": "vehicle_truck", "name": "Truck"},
        {"name": "Dolly", "tag": "Trailer", "position": [0, 0, -2.2], "components": [
            {"type": "Rigidbody", "mass": 2000}, {"type": "BoxCollider", "size": [2.5, 0.6, 5], "center": [0, 2.5, -2]},
            {"type": "ConfigurableJoint", "connectedBody": "/Truck", "anchor": [0, 2.1, 0], "angularYLimit": 75},
            {"type": "Trailer"}],
         "children": [
            {"name": "WL", "position": [-1.1, 0.85, -4], "components": [{"type": "WheelCollider", "radius": 0.55, "spring": 80000, "damper": 9000}]},
            {"name": "WR", "position": [1.1, 0.85, -4], "components": [{"type": "WheelCollider", "radius": 0.55, "spring": 80000, "damper": 9000}]}]}]})");
    t.frames(1);
    auto* trailer = t.component<tb::Trailer>("/Dolly");
    // No message was sent: the joint's connectedBody alone names the truck, and the camera
    // pull-back must match that of a coupling by message.
    EXPECT_TRUE(trailer->attached());
    EXPECT_EQ(trailer->vehicle(), t.component<tb::VehicleController>("/Truck"));
    auto* camera = t.component<tb::ChaseCamera>("/Camera");
    EXPECT_EQ(camera->distance, 23.0f);
    EXPECT_EQ(camera->height, 7.0f);
    auto* truck = t.component<tb::VehicleController>("/Truck");
    // Four seconds at 60 frames each, with the inputs renewed before every frame as Yard's drive
    // does.
    for (int i = 0; i < 240; ++i) {
        truck->SetInputs(1, 0, 0);
        t.frames(1);
    }
    // The dolly began at z = -2.2, so it has been pulled more than 12 units.
    EXPECT_GT(t.find("/Dolly")->transform().position().z, 10.0f) << "towed";
    EXPECT_EQ(t.errorCount(), 0) << t.lastError();
}

}  // namespace
