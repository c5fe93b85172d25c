#pragma once
// A headless game with every component type the game's scenes use, and the scenes the driving tests
// build on: a flat ground, a truck like the templates' (four wheels, driving model, engine
// sound) and the level's on-screen controls. Scenes are built as JSON so that a test changes
// only the fields it is about.
#include <nlohmann/json.hpp>

#include <string>

#include "app/register_all.h"
#include "driving/InputSystem.h"
#include "driving/VehicleAudio2017.h"
#include "driving/VehicleController2017.h"
#include "platform/physics/wheel_collider.h"
#include "state/keys.h"
#include "support/game_test.h"

namespace drivingtest {

using nlohmann::json;

inline constexpr const char* kClips[] = {"engine", "gear_shift", "reverse_beep", "crash",
                                         "horn0",  "horn1",      "horn2",        "air_brake"};

// A truck of the templates' make. Wheels 0 and 1 at the front, 2 and 3 at the back.
inline json truck(const std::string& name = "Truck") {
    const std::string at = "/" + name;
    json wheels = json::array(), visuals = json::array(), children = json::array();
    const char* ids[] = {"FL", "FR", "RL", "RR"};
    const float xs[] = {-1.1f, 1.1f, -1.1f, 1.1f}, zs[] = {2.4f, 2.4f, -2.4f, -2.4f};
    for (int i = 0; i < 4; ++i) {
        children.push_back(
            {{"name", std::string("Wheel") + ids[i]},
             {"position", {xs[i], 0.85, zs[i]}},
             {"components", {{{"type", "WheelCollider"}, {"radius", 0.5}, {"suspensionDistance", 0.3}}}}});
        children.push_back({{"name", std::string("Visual") + ids[i]}});
        wheels.push_back(at + "/Wheel" + ids[i]);
        visuals.push_back(at + "/Visual" + ids[i]);
    }
    children.push_back(
        {{"name", "Beeper"},
         {"components", {{{"type", "AudioSource"}, {"clip", "reverse_beep"}, {"loop", true}}}}});
    children.push_back({{"name", "Crash"}, {"components", {{{"type", "AudioSource"}, {"clip", "crash"}}}}});
    children.push_back({{"name", "BrakeLight"}, {"components", {{{"type", "Light"}, {"intensity", 0}}}}});
    children.push_back({{"name", "CabWheel"}});
    return {
        {"name", name},
        {"tag", "Player"},
        {"position", {0, 0.05, 0}},
        {"components",
         {{{"type", "Rigidbody"}, {"mass", 2500}},
          {{"type", "BoxCollider"}, {"center", {0, 1.3, 0}}, {"size", {2.4, 1.0, 7.0}}},
          {{"type", "AudioSource"}},
          {{"type", "VehicleController2017"},
           {"canControll", true},
           {"Wheel_Colliders", wheels},
           {"Wheel_Transforms", visuals},
           {"steeringWheel", at + "/CabWheel"},
           {"gearsPower", {1.0, 0.95, 0.9, 0.85, 0.8, 0.75, 0.7, 0.65, 0.6, 0.55}},
           {"audioTruck", at},
           {"brakeLights", {at + "/BrakeLight"}}},
          {{"type", "VehicleAudio2017"},
           {"EngineSound", "engine"},
           {"gearShiftClip", "gear_shift"},
           {"vehicleBackingUp", at + "/Beeper"},
           {"crashSound", at + "/Crash"}}}},
        {"children", children},
    };
}

// The component entry of `type` in an object made by the builders here.
inline json& componentOf(json& object, const std::string& type) {
    for (auto& c : object["components"])
        if (c["type"] == type) return c;
    throw std::runtime_error("fixture has no " + type);
}

inline json ground(float tiltDegrees = 0, float size = 400) {
    return {{"name", "Ground"},
            {"position", {0, -0.5, 0}},
            {"rotation", {tiltDegrees, 0, 0}},
            {"components", {{{"type", "BoxCollider"}, {"size", {size, 1, size}}}}}};
}

inline std::string scene(const json& objects) { return json{{"objects", objects}}.dump(); }

class Driving : public tbtest::GameTest {
public:
    Driving() : tbtest::GameTest(game::registerAll) {
        for (const char* clip : kClips) engine.clips().getOrCreate(clip)->length = 1.0;
    }

    // Loads the ground and a truck and lets the truck settle on its wheels.
    game::VehicleController2017& truckOnGround(json truckObject = truck(), float tiltDegrees = 0) {
        loadText("Drive", scene({ground(tiltDegrees), truckObject}));
        frames(30);
        return *model();
    }
    game::VehicleController2017* model(const std::string& path = "/Truck") {
        return component<game::VehicleController2017>(path);
    }
    tb::WheelCollider& wheel(int i) { return *model()->Wheel_Colliders.at(size_t(i)); }

    // Frames with the driving model's inputs held, as the controls hand them over each frame.
    void drive(double seconds, float throttle, float steer = 0, bool hand = false) {
        int n = int(seconds * 60 + 0.5);
        for (int i = 0; i < n; ++i) {
            model()->Move(throttle, steer, hand);
            frames(1);
        }
    }
    float forwardSpeed() { return model()->localVel.z; }

};

}  // namespace drivingtest
