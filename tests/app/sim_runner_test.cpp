// The sim runner's refusals: a script that names something the scene does not have stops at
// that step with a message naming it, and the run fails.
#include <gtest/gtest.h>

#include "app/sim_runner.h"
#include "support/game_test.h"

namespace {

constexpr const char* kScene = R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Go", "components": [{"type": "Button"}]},
        {"name": "Hidden", "active": false, "components": [{"type": "Button"}]},
        {"name": "Name", "components": [{"type": "InputField"}]}]}]})";

struct RunnerCase {
    const char* name;
    const char* script;
    const char* failure;  // the whole message
};

class SimRunnerErrors : public ::testing::TestWithParam<RunnerCase> {};

TEST_P(SimRunnerErrors, StopTheRunAtTheStepWithItsMessage) {
    tbtest::GameTest t;
    t.defineScene("sim", kScene);
    tb::SimRunner runner(t.engine, t.registry);
    tb::SimOptions options;
    options.scene = "sim";
    options.seconds = 1;
    std::string failure;
    EXPECT_EQ(runner.run(options, tb::parseSimScript(GetParam().script, "s.json"), failure), 1);
    EXPECT_EQ(failure, GetParam().failure);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SimRunnerErrors,
    ::testing::Values(
        RunnerCase{"CallToMissingObject", R"([{"call": {"target": "/Canvas/Nope", "component": "Button", "op": "Click"}}])",
                   "step 1: no active object at /Canvas/Nope"},
        RunnerCase{"CallToInactiveObject", R"([{"call": {"target": "/Canvas/Hidden", "component": "Button", "op": "Click"}}])",
                   "step 1: no active object at /Canvas/Hidden"},
        RunnerCase{"CallToMissingComponent", R"([{"call": {"target": "/Canvas/Go", "component": "Slider", "op": "setValue"}}])",
                   "step 1: /Canvas/Go has no Slider"},
        RunnerCase{"CallToMissingOperation", R"([{"call": {"target": "/Canvas/Go", "component": "Button", "op": "Explode"}}])",
                   "step 1: Button has no operation Explode"},
        RunnerCase{"PressMissingButton", R"([{"press": "/Canvas/Go"}, {"at": 0.5, "press": "/Canvas/Nope"}])",
                   "step 2: no active button at /Canvas/Nope"},
        RunnerCase{"PressInactiveButton", R"([{"press": "/Canvas/Hidden"}])", "step 1: no active button at /Canvas/Hidden"},
        RunnerCase{"PressSomethingElse", R"([{"press": "/Canvas/Name"}])", "step 1: no active button at /Canvas/Name"},
        RunnerCase{"TypeIntoAButton", R"([{"type": "/Canvas/Go", "text": "x"}])", "step 1: no active input field at /Canvas/Go"},
        RunnerCase{"StepAfterTheEnd", R"([{"press": "/Canvas/Go"}, {"at": 5, "press": "/Canvas/Go"}])",
                   "step 2: never reached (the run ended at 1.000000 s)"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
