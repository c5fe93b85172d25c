#pragma once
// A `truckbay sim` script: a JSON list of timed steps that drive a headless run.
//   [ {"at": 0.5, "key": "W", "down": true},          key down (or "down": false for up)
//     {"at": 1.0, "axis": "Horizontal", "value": 1},
//     {"at": 1.0, "press": "/Canvas/Play"},            click a UI button by object path
//     {"at": 2.0, "call": {"target": "/Manager", "component": "ParkingManager", "op": "Restart", "arg": 1}},
//     {"at": 2.0, "pointer": "press", "position": [100, 200]},   press | drag | release
//     {"at": 3.0, "type": "/Canvas/Name", "text": "Ali"},       type into an input field
//     {"at": 3.0, "accel": [0.1, 0, 0]},
//     {"at": 3.0, "set": "TruckID", "int": 2},         also "float" or "string"
//     {"at": 3.5, "ads": "fail-next rewarded"},        a command for the simulated ads SDK
//     {"at": 4.0, "expect": {"store": "Star0", "int": 3}},
//     {"at": 4.0, "expect": {"active": "/Canvas/Finish", "is": true}},
//     {"at": 4.0, "expect": {"text": "/Canvas/Coins", "is": "150 $"}},
//     {"at": 4.0, "expect": {"log": "sure verildi"}},
//     {"at": 4.0, "expect": {"scene": "garaj"}} ]
// "at" is seconds since the run started; "frame": N may stand instead. Steps run in order at
// the start of the first frame at or after their moment.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace tb {

struct SimStep {
    enum class Kind { Key, Axis, Press, Call, Pointer, Type, Accel, Set, Ads, Expect };
    Kind kind;
    double at = 0;
    std::optional<long long> frame;
    size_t index = 0;  // place in the script, for messages
    std::string name;  // key, axis, path, store key, ads command, pointer phase
    std::string text;  // typed text, string value, call op
    bool flag = false;
    double number = 0;
    Vec3 vec{};
    std::string valueType;  // "int" | "float" | "string" for set/expect store
    // call
    std::string component, op;
    std::string argJson;  // the call's argument as JSON text ("" for none)
    // expect
    std::string expectWhat;  // store | active | text | log | scene
};

struct SimScript {
    std::vector<SimStep> steps;
};

// Throws std::runtime_error naming the step and what is wrong.
SimScript parseSimScript(const std::string& text, const std::string& label);

}  // namespace tb
