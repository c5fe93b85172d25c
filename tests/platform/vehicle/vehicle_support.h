#pragma once
// A level yard for the vehicle package: flat ground, a chase camera, the truck prefab at the
// origin facing +z and, when asked, the trailer prefab parked with its kingpin over the truck's
// fifth wheel.
#include <cmath>
#include <string>

#include "platform/physics/physics_world.h"
#include "platform/physics/register.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/register.h"
#include "platform/vehicle/trailer.h"
#include "platform/vehicle/vehicle_controller.h"
#include "support/game_test.h"

namespace tbtest {

inline void registerVehicleTest(tb::Registry& r) {
    tb::registerPhysics(r);
    tb::registerVehicle(r);
}

inline std::string yard(bool withTrailer, const std::string& trailerOverrides = "") {
    std::string s = R"({"objects": [
        {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [1000, 1, 1000]}]},
        {"name": "Camera", "position": [0, 5, -12], "components": [{"type": "Camera"}, {"type": "ChaseCamera"}]},
        {"prefab": "vehicle_truck", "name": "Truck", "position": [0, 0, 0]})";
    if (withTrailer)
        s += R"(, {"prefab": "vehicle_trailer", "name": "Trailer", "position": [0, 0, -2.2])" +
             trailerOverrides + "}";
    return s + "]}";
}

struct Yard {
    GameTest t{registerVehicleTest};
    explicit Yard(bool withTrailer = false, const std::string& trailerOverrides = "") {
        t.loadText("Yard", yard(withTrailer, trailerOverrides));
        t.seconds(1);  // settle on the springs
    }
    tb::VehicleController& truck() { return *t.component<tb::VehicleController>("/Truck"); }
    tb::Rigidbody& truckBody() { return *t.component<tb::Rigidbody>("/Truck"); }
    tb::Trailer& trailer() { return *t.component<tb::Trailer>("/Trailer"); }
    tb::Rigidbody& trailerBody() { return *t.component<tb::Rigidbody>("/Trailer"); }
    tb::ChaseCamera& camera() { return *t.component<tb::ChaseCamera>("/Camera"); }
    float speed() { return truck().speed(); }
    // Holds the inputs for `seconds` of frames.
    void drive(float throttle, float steer, float brake, double seconds) {
        int n = int(seconds * 60 + 0.5);
        for (int i = 0; i < n; ++i) {
            truck().SetInputs(throttle, steer, brake);
            t.frames(1);
        }
    }
    // The kingpin against the fifth wheel: how far apart the coupling's two halves are.
    float hitchGap() {
        tb::Vec3 kingpin = t.find("/Trailer/Hitch")->transform().position();
        tb::Vec3 plate = t.find("/Truck/FifthWheel")->transform().position();
        return tb::distance(kingpin, plate);
    }
};

}  // namespace tbtest
