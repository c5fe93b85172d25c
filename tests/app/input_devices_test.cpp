// Every device reaches the same actions through the same bindings: a sim script's keys,
// controller buttons, sticks and triggers, a script's axes and a finger on the on-screen
// controls, each alone, in a level's canvas.
#include <gtest/gtest.h>

#include "app/register_all.h"
#include "app/sim_runner.h"
#include "support/game_test.h"

namespace {

// The level's on-screen throttle, left arrow and steering wheel, where the level has them.
constexpr const char* kControls = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Throttle", "components": [
      {"type": "Image", "position": [1190, 600], "size": [120, 180]},
      {"type": "ActionButton", "action": "Throttle"}]},
    {"name": "SteerLeft", "components": [
      {"type": "Image", "position": [90, 640], "size": [110, 110]},
      {"type": "ActionButton", "action": "SteerLeft"}]},
    {"name": "Wheel", "components": [
      {"type": "Image", "position": [200, 400], "size": [200, 200]},
      {"type": "SteeringWheel", "UI_Element": "/Canvas/Wheel"}]}]}]})";

// One input and what it must lead to. The name becomes the test's name, and axisValue carries the
// direction: 1 for Throttle on Drive, -1 for SteerLeft on Steer.
struct DeviceCase {
    const char* name;
    const char* script;  // its steps, at frame 1
    tb::Action action;
    tb::Axis axis;
    float axisValue;
    // Stays empty for an input that drives a single action.
    std::optional<tb::Action> also = std::nullopt;  // a second action the same input drives
};

class EveryDevice : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(EveryDevice, ReachesTheSameActionValues) {
    const DeviceCase& c = GetParam();
    tbtest::GameTest t(game::registerAll);
    // The scene has to be defined under this name before the runner is asked to start in it.
    t.defineScene("controls", kControls);
    tb::SimRunner runner(t.engine, t.registry);
    tb::SimOptions options;
    options.scene = "controls";
    // The input comes at frame 1 and no step lets go of it, so it must still be held when the run
    // ends and the values are read.
    options.frames = 3;
    std::string failure;
    // A run that does not return 0 stops the test here with the runner's own reason, since the
    // input values would mean nothing after it.
    ASSERT_EQ(runner.run(options, tb::parseSimScript(c.script, "device.json"), failure), 0) << failure;
    const tb::Input& in = t.engine.input();
    EXPECT_EQ(in.strength(c.action), 1);
    EXPECT_TRUE(in.held(c.action));
    EXPECT_FLOAT_EQ(in.axis(c.axis), c.axisValue);
    // Goes through all actions, so an input that also sets off something unexpected fails and
    // names that action. An empty "also" compares unequal to every action, which makes 0 the
    // expected strength for all the others.
    for (size_t a = 0; a < tb::kActionCount; ++a) {
        auto other = tb::Action(a);
        if (other == c.action) continue;
        EXPECT_EQ(in.strength(other), other == c.also ? 1 : 0) << tb::actionName(other);
    }
}

using tb::Action;
using tb::Axis;
// The finger's positions equal those of the images in the scene above, [1190, 600] for Throttle
// and [90, 640] for SteerLeft, so moving a control there means moving the finger here. "Vertical"
// is a second name that scripts can use for the Drive axis, with the same result.
INSTANTIATE_TEST_SUITE_P(
    Devices, EveryDevice,
    ::testing::Values(
        DeviceCase{"KeyW", R"([{"frame": 1, "key": "W"}])", Action::Throttle, Axis::Drive, 1},
        DeviceCase{"KeyUp", R"([{"frame": 1, "key": "Up"}])", Action::Throttle, Axis::Drive, 1},
        DeviceCase{"ButtonA", R"([{"frame": 1, "pad": "A"}])", Action::Throttle, Axis::Drive, 1},
        DeviceCase{"RightTrigger", R"([{"frame": 1, "padAxis": "RightTrigger", "value": 1}])", Action::Throttle,
                   Axis::Drive, 1},
        DeviceCase{"ScriptAxis", R"([{"frame": 1, "axis": "Drive", "value": 1}])", Action::Throttle, Axis::Drive, 1},
        DeviceCase{"OlderScriptAxis", R"([{"frame": 1, "axis": "Vertical", "value": 1}])", Action::Throttle,
                   Axis::Drive, 1},
        DeviceCase{"FingerOnThePedal", R"([{"frame": 1, "pointer": "press", "position": [1190, 600]}])",
                   Action::Throttle, Axis::Drive, 1},
        DeviceCase{"KeyA", R"([{"frame": 1, "key": "A"}])", Action::SteerLeft, Axis::Steer, -1},
        DeviceCase{"KeyLeft", R"([{"frame": 1, "key": "Left"}])", Action::SteerLeft, Axis::Steer, -1},
        DeviceCase{"DpadLeft", R"([{"frame": 1, "pad": "DpadLeft"}])", Action::SteerLeft, Axis::Steer, -1},
        // The stick also leans the phone, for tilt steering.
        DeviceCase{"LeftStick", R"([{"frame": 1, "padAxis": "LeftX", "value": -1}])", Action::SteerLeft,
                   Axis::Steer, -1, Action::TiltLeft},
        DeviceCase{"ScriptSteer", R"([{"frame": 1, "axis": "Steer", "value": -1}])", Action::SteerLeft,
                   Axis::Steer, -1},
        DeviceCase{"FingerOnTheArrow", R"([{"frame": 1, "pointer": "press", "position": [90, 640]}])",
                   Action::SteerLeft, Axis::Steer, -1}),
    [](const auto& info) { return info.param.name; });

TEST(EveryDevice, TheDraggedWheelHoldsTheSteerAxisAtItsAngle) {
    tbtest::GameTest t(game::registerAll);
    t.defineScene("controls", kControls);
    tb::SimRunner runner(t.engine, t.registry);
    tb::SimOptions options;
    options.scene = "controls";
    // The press is at frame 1 and the drag at frame 2. The remaining frames have no steps, so the
    // wheel must keep its angle while the finger rests.
    options.frames = 4;
    std::string failure;
    // From the top of the wheel a quarter turn anticlockwise: -90 of its 200 degrees.
    auto script = tb::parseSimScript(R"([{"frame": 1, "pointer": "press", "position": [200, 300]},
                                         {"frame": 2, "pointer": "drag", "position": [100, 400]}])",
                                     "wheel.json");
    ASSERT_EQ(runner.run(options, script, failure), 0) << failure;
    const tb::Input& in = t.engine.input();
    // The wheel's image is placed at [200, 400]. The press is 100 straight above that point and
    // the drag ends 100 to its left, so the turn is -90 degrees, and -90 / 200 = -0.45.
    EXPECT_NEAR(in.axis(Axis::Steer), -0.45f, 1e-4);
    // The axis value alone could come from a stick or a script, so its source is checked as well.
    EXPECT_TRUE(in.axisFromScreen(Axis::Steer));
    EXPECT_EQ(in.strength(Action::SteerLeft), 0) << "the wheel holds the axis, not the arrows' action";
    EXPECT_EQ(in.lastDevice(), tb::InputDevice::Screen);
}

}  // namespace
