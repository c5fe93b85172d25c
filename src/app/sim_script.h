#pragma once
// A `truckbay sim` script: a JSON list of timed steps that drive a headless run.
//
// Input. Devices go through the same bindings as in the window (see platform/core/input.h):
//   {"at": 0.5, "key": "W", "down": true}             a key down ("down": false for up; key names
//                                                     as in the save: "W", "Space", "Up", "Escape")
//   {"at": 0.5, "pad": "A", "down": true}             a controller button: A B X Y Back Start
//                                                     LeftShoulder RightShoulder LeftStick
//                                                     RightStick DpadUp DpadDown DpadLeft DpadRight
//   {"at": 0.5, "padAxis": "RightTrigger", "value": 1}  a controller axis, held until changed:
//                                                     LeftX LeftY RightX RightY (-1..1, right and
//                                                     down positive) LeftTrigger RightTrigger (0..1)
//   {"at": 1.0, "axis": "Steer", "value": -0.5}       an axis held as a stick bound to it would hold
//                                                     it: Steer Drive Tilt LookX LookY Zoom (older
//                                                     names: "Horizontal" Steer, "Vertical" Drive);
//                                                     or one action's strength 0..1 ("Throttle")
//   {"at": 1.0, "look": [40, 0]}                      a right-button mouse drag, canvas pixels
//   {"at": 1.0, "wheel": 1}                           mouse wheel notches, away positive
//   {"at": 2.0, "pointer": "press", "position": [100, 200]}   press | drag | release (a finger)
//   {"at": 3.0, "accel": [0.1, 0, 0]}                 the phone's accelerometer
// The UI and the world:
//   {"at": 1.0, "press": "/Canvas/Play"}              click a UI button by object path
//   {"at": 2.0, "call": {"target": "/Manager", "component": "ParkingManager", "op": "Restart", "arg": 1}},
//   {"at": 3.0, "type": "/Canvas/Name", "text": "Ali"}   type into an input field
//   {"at": 3.0, "set": "TruckID", "int": 2}           a store write; also "float" or "string"
//   {"at": 3.5, "ads": "fail-next rewarded"}          a command for the simulated ads SDK
// Expectations (the first that does not hold ends the run with its message):
//   {"at": 4.0, "expect": {"store": "Star0", "int": 3}}
//   {"at": 4.0, "expect": {"active": "/Canvas/Finish", "is": true}}
//   {"at": 4.0, "expect": {"text": "/Canvas/Coins", "is": "150 $"}}
//   {"at": 4.0, "expect": {"log": "sure verildi"}}    a log line so far contains this
//   {"at": 4.0, "expect": {"scene": "garaj"}}
//   {"at": 4.0, "expect": {"sound": "horn2"}}         the clip has started so far (a Play or a
//                                                     one-shot); with "count": N exactly N times
//   {"at": 4.0, "expect": {"field": "/DrivingControls", "component": "InputSystem",
//                          "name": "reversing", "is": true}}
//                                                     a registered field: a bool, a number (within
//                                                     1e-4, or "within": d), a string (text, an
//                                                     enumeration's name, an asset's name), an
//                                                     object's path, null for none, or [x, y, z]
// "at" is seconds since the run started; "frame": N may stand instead. Steps run in order at
// the start of the first frame at or after their moment.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace tb {

struct SimStep {
    enum class Kind { Key, Pad, PadAxis, Axis, Look, Wheel, Press, Call, Pointer, Type, Accel, Set, Ads, Expect };
    Kind kind;
    double at = 0;
    std::optional<long long> frame;
    size_t index = 0;  // place in the script, for messages
    std::string name;  // key, button, axis, path, store key, ads command, pointer phase, clip
    std::string text;  // typed text, string value, call op
    bool flag = false;
    double number = 0;
    Vec3 vec{};
    std::string valueType;  // "int" | "float" | "string" for set/expect store
    // call
    std::string component, op;  // also the component of a field expectation
    std::string argJson;  // the call's argument as JSON text ("" for none)
    // expect
    std::string expectWhat;  // store | active | text | log | scene | sound | field
    std::optional<int> count;  // sound
    std::string fieldName;     // field
    std::string isJson;        // field: the expected value as JSON text
    double within = 1e-4;      // field: tolerance of a number
};

struct SimScript {
    std::vector<SimStep> steps;
};

// Throws std::runtime_error naming the step and what is wrong.
SimScript parseSimScript(const std::string& text, const std::string& label);

}  // namespace tb
