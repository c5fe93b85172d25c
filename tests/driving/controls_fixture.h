#pragma once
// The level's driving controls around a truck on the ground: the InputSystem with its horn and
// camera switcher, the steering wheel, arrow buttons, pedals (which fade while keys drive) and
// reverse picture on the canvas, the horn source and three cameras.
#include "driving/CameraManager.h"
#include "driving/SteeringWheel.h"
#include "driving/VehicleHorn.h"
#include "driving_test_support.h"
#include "platform/builtin/render_components.h"
#include "platform/builtin/ui_system.h"

namespace drivingtest {

// Wheel graphic centred here, on the reference canvas.
inline constexpr tb::Vec2 kWheelCentre{200, 520};

inline json controls() {
    return {{"name", "Controls"},
            {"components",
             {{{"type", "InputSystem"},
               {"controllType", "Keyboard"},
               {"reverseImage", "/Canvas/Reverse"},
               {"reverseOffSprite", "reverse_off"},
               {"reverseOnSprite", "reverse_on"},
               {"steeringWheel", "/Canvas/Wheel"},
               {"sWheel", "/Canvas/Wheel"},
               {"arrowKeys", "/Canvas/Arrows"}},
              {{"type", "VehicleHorn"}, {"horn", {"horn0", "horn1", "horn2"}}, {"airBrake", "air_brake"}},
              {{"type", "CameraManager"}, {"camerasName", {"Cam0", "Cam1", "Cam2"}}}}}};
}

// An on-screen control that is one of the player's actions: an arrow, a pedal, the R button.
inline json actionButton(const char* name, const char* action, float x, float y, json litBy = json::array()) {
    json button = {{"type", "ActionButton"}, {"action", action}};
    if (!litBy.empty()) button["litBy"] = litBy;
    return {{"name", name},
            {"components",
             {{{"type", "Image"}, {"position", {x, y}}, {"size", {110, 110}}, {"color", {1, 1, 1, 0.9}}}, button}}};
}

inline json canvas(bool graphicOnOwnObject = true) {
    json wheel = {{"name", "Wheel"},
                  {"components",
                   {{{"type", "SteeringWheel"},
                     {"UI_Element", graphicOnOwnObject ? "/Canvas/Wheel" : "/Canvas/Wheel/Graphic"}}}}};
    json graphic = {{"type", "Image"},
                    {"position", {kWheelCentre.x, kWheelCentre.y}},
                    {"size", {240, 240}},
                    {"sprite", "wheel"}};
    if (graphicOnOwnObject)
        wheel["components"].push_back(graphic);
    else
        wheel["children"] = {{{"name", "Graphic"}, {"components", {graphic}}}};
    return {
        {"name", "Canvas"},
        {"components", {{{"type", "Canvas"}}}},
        {"children",
         {wheel,
          {{"name", "Arrows"},
           {"children", {actionButton("SteerLeft", "SteerLeft", 90, 640), actionButton("SteerRight", "SteerRight", 230, 640)}}},
          {{"name", "Pedals"},
           {"components", {{{"type", "CanvasGroup"}}, {{"type", "ControlsFade"}}}},
           {"children",
            {actionButton("Throttle", "Throttle", 1190, 600), actionButton("Brake", "Brake", 1050, 630, {"BrakeReverse"})}}},
          {{"name", "Reverse"}, {"components", {{{"type", "Image"}, {"sprite", "reverse_off"}}}}}}}};
}

inline json cameras() {
    json out = json::array();
    for (int i = 0; i < 3; ++i)
        out.push_back({{"name", "Cam" + std::to_string(i)}, {"components", {{{"type", "Camera"}}}}});
    return out;
}

inline json controlsScene(bool graphicOnOwnObject = true) {
    json objects = {ground(),
                    truck(),
                    controls(),
                    canvas(graphicOnOwnObject),
                    {{"name", "HornSource"}, {"components", {{{"type", "AudioSource"}}}}}};
    for (auto& c : cameras()) objects.push_back(c);
    return objects;
}

class Controls : public ::testing::Test, public Driving {
public:
    Controls() { engine.service<tb::UiSystem>(); }

    void open(bool graphicOnOwnObject = true) {
        loadText("Controls", scene(controlsScene(graphicOnOwnObject)));
        frames(2);
    }
    game::InputSystem& inputs() { return *component<game::InputSystem>("/Controls"); }
    game::SteeringWheel& wheelGraphic() { return *component<game::SteeringWheel>("/Canvas/Wheel"); }
    bool active(const std::string& path) { return find(path) && find(path)->activeSelf(); }

    // One frame in which the finger does this on the canvas.
    void pointer(tb::PointerPhase phase, tb::Vec2 at) {
        engine.input().beginFrame();
        engine.input().pushPointer({phase, at});
        engine.frame(1.0 / 60);
    }
    // Runs a registered operation the way a scene's control does.
    void call(const std::string& path, const std::string& type, const std::string& op,
              tb::FieldValue arg = {}) {
        tb::Component* c = find(path)->getComponent(type);
        ASSERT_NE(c, nullptr) << path << " has no " << type;
        const tb::OpInfo* o = registry.find(type)->findOp(op);
        ASSERT_NE(o, nullptr) << type << "." << op;
        // Guarded as the engine guards a button's handler: a scene fault is logged, not thrown.
        engine.guard(*c, "test", [&] { o->call(*c, arg); });
    }
};

}  // namespace drivingtest
