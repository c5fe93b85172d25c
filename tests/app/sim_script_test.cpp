// The sim script parser: every step kind, and a clear message naming the step for bad ones.
#include <gtest/gtest.h>

#include "app/sim_script.h"

namespace {

// Feeds JSON text to the script parser and checks either the steps it returns or the exception it
// throws; no engine or scene is needed. The tests of good scripts parse one long list and then
// look at chosen steps by index, so a step inserted in the middle moves the later checks. The bad
// scripts sit in a table, and a parameterised test searches the exception's text for the fragment
// given in the row.
TEST(SimScript, ParsesEveryStepKind) {
    auto script = tb::parseSimScript(R"([
        {"at": 0.5, "key": "W"}, {"at": 0.6, "key": "W", "down": false},
        {"at": 1, "axis": "Horizontal", "value": -1}, {"frame": 90, "press": "/Canvas/Go"},
        {"call": {"target": "/M", "component": "ParkingManager", "op": "Restart", "arg": 2}},
        {"pointer": "drag", "position": [10, 20]}, {"type": "/Canvas/Name", "text": "Ali"},
        {"accel": [0.1, 0, 0]}, {"set": "Coins", "int": 5}, {"ads": "fail-next rewarded"},
        {"expect": {"store": "Star0", "float": 1.5}}, {"expect": {"log": "sure verildi"}},
        {"expect": {"scene": "garaj"}}])",
                                     "s.json");
    // Stops the test on a wrong count, because the checks below index up to step 10 and would read
    // past the end of a shorter list.
    ASSERT_EQ(script.steps.size(), 13u);
    EXPECT_EQ(script.steps[1].kind, tb::SimStep::Kind::Key);
    EXPECT_FALSE(script.steps[1].flag);
    EXPECT_EQ(*script.steps[3].frame, 90);
    // The argument is kept as JSON text, not as a number, so 2 in the script is the string "2"
    // here.
    EXPECT_EQ(script.steps[4].argJson, "2");
    // The step just before gives a frame and no time, so this 1.0 comes from the axis step two
    // places back.
    EXPECT_DOUBLE_EQ(script.steps[4].at, 1.0);  // a step without a moment runs with the one before
    EXPECT_EQ(script.steps[10].valueType, "float");
}

TEST(SimScript, ParsesTheControllerTheMouseAndTheNewExpectations) {
    auto script = tb::parseSimScript(R"([
        {"pad": "RightShoulder"}, {"pad": "A", "down": false}, {"padAxis": "LeftX", "value": -0.5},
        {"axis": "Throttle", "value": 0.3}, {"look": [40, -10]}, {"wheel": -2},
        {"expect": {"sound": "horn2"}}, {"expect": {"sound": "air_brake", "count": 0}},
        {"expect": {"field": "/T", "component": "InputSystem", "name": "reversing", "is": true}},
        {"expect": {"field": "/T", "component": "Image", "name": "size", "is": [1, 2], "within": 0.5}}])",
                                     "s.json");
    ASSERT_EQ(script.steps.size(), 10u);
    using K = tb::SimStep::Kind;
    EXPECT_EQ(script.steps[0].kind, K::Pad);
    // A step without "down" counts as a press; only an explicit false, as in the next step, is a
    // release.
    EXPECT_TRUE(script.steps[0].flag);
    EXPECT_FALSE(script.steps[1].flag);
    EXPECT_EQ(script.steps[2].kind, K::PadAxis);
    EXPECT_EQ(script.steps[3].kind, K::Axis);
    EXPECT_EQ(script.steps[4].kind, K::Look);
    EXPECT_EQ(script.steps[5].number, -2);
    // A count left out stays empty, so "has started" can be told from the explicit 0 in the next
    // step.
    EXPECT_FALSE(script.steps[6].count.has_value());
    EXPECT_EQ(script.steps[7].count, 0);
    EXPECT_EQ(script.steps[8].fieldName, "reversing");
    EXPECT_EQ(script.steps[8].isJson, "true");
    EXPECT_EQ(script.steps[9].within, 0.5);
}

struct BadScript {
    const char* text;
    // A fragment of the exception's text, not the whole of it.
    const char* message;
};

class SimScriptErrors : public ::testing::TestWithParam<BadScript> {};

TEST_P(SimScriptErrors, NameTheStep) {
    try {
        tb::parseSimScript(GetParam().text, "s.json");
        // Reached only when the parser returns normally. FAIL records the failure and leaves the
        // test body.
        FAIL() << "accepted";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SimScriptErrors,
    ::testing::Values(BadScript{"{}", "a JSON list of steps"}, BadScript{"[1]", "step 1: a step is a JSON object"},
                      BadScript{R"([{"at": 1, "key": "W"}, {"jump": 1}])", "step 2: unknown step"},
                      BadScript{R"([{"key": "NoKey"}])", "step 1: unknown key \"NoKey\""},
                      BadScript{R"([{"key": "W"}, {"key": "W", "down": 1}])", "s.json: step 2: \"down\" expects a bool"},
                      BadScript{R"([{"at": -1, "key": "W"}])", "must not be negative"},
                      BadScript{R"([{"set": "Coins", "int": 1.5}])", "\"int\" expects a whole number"},
                      BadScript{R"([{"expect": {"nothing": 1}}])", "expect one of"},
                      BadScript{R"([{"pad": "Z"}])", "step 1: unknown controller button \"Z\""},
                      BadScript{R"([{"padAxis": "LeftZ", "value": 1}])", "unknown controller axis \"LeftZ\""},
                      BadScript{R"([{"axis": "Sideways", "value": 1}])", "unknown axis or action \"Sideways\""},
                      BadScript{R"([{"expect": {"sound": "horn0", "count": -1}}])", "\"count\" expects a whole number"},
                      BadScript{R"([{"expect": {"field": "/T", "component": "C", "name": "f"}}])", "\"is\" expects"},
                      BadScript{R"([{"expect": {"field": "/T", "name": "f", "is": 1}}])", "\"component\" expects a string"},
                      BadScript{"[{\"key\": \n \"W\",]", "malformed JSON at line 2"},
                      BadScript{R"([{"at": 1e400, "key": "W"}])", "s.json: unreadable JSON at line 1, column 9: number overflow"}));

}  // namespace
