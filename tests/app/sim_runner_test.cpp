// The sim runner's refusals: a script that names something the scene does not have stops at
// that step with a message naming it, and the run fails.
#include <gtest/gtest.h>

#include "app/sim_runner.h"
#include "support/game_test.h"

namespace {

// Plays short JSON scripts against one small scene and checks that the run returns 1 with exactly
// the expected message. The scene offers different ways for a lookup to fail: a working button, an
// inactive one, an input field that is not a button, and a sound source. The parameterised test
// takes a table row, parses its script, runs it in a fresh engine and compares the text that comes
// back. Rows refer to the scene by path and component type, so renaming an object here changes the
// messages they expect.
constexpr const char* kScene = R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Go", "components": [{"type": "Button"}]},
        {"name": "Hidden", "active": false, "components": [{"type": "Button"}]},
        {"name": "Name", "components": [{"type": "InputField"}]}]},
    {"name": "Beep", "components": [{"type": "AudioSource", "clip": "beep"}]}]})";

struct RunnerCase {
    // Becomes the test's name through the lambda at the end of the table, so it must be unique and
    // hold only letters, digits or underscores, as GoogleTest requires.
    const char* name;
    const char* script;
    const char* failure;  // the whole message
};

class SimRunnerErrors : public ::testing::TestWithParam<RunnerCase> {};

TEST_P(SimRunnerErrors, StopTheRunAtTheStepWithItsMessage) {
    tbtest::GameTest t;
    // The Beep object names this clip, so it exists before the scene is defined. The length is set
    // by hand, as getOrCreate is given nothing but a name.
    t.engine.clips().getOrCreate("beep")->length = 1.0;
    t.defineScene("sim", kScene);
    tb::SimRunner runner(t.engine, t.registry);
    tb::SimOptions options;
    options.scene = "sim";
    // The StepAfterTheEnd row depends on this value: its step at 5 cannot come due in a one-second
    // run, and the message quotes 1.000000 s.
    options.seconds = 1;
    std::string failure;
    // The parser throws on a bad script instead of filling `failure`, so a row's script must
    // parse; only what goes wrong while running belongs in this table.
    EXPECT_EQ(runner.run(options, tb::parseSimScript(GetParam().script, "s.json"), failure), 1);
    EXPECT_EQ(failure, GetParam().failure) << t.lastError();
}

// A failure at step 2 or 3 also proves that the steps before it passed. In FieldNumberWithin the
// width found is 160.0 against 160.5: the difference of 0.5 is accepted within 0.6, and the same
// step without a tolerance fails. FieldOfAHiddenButton reads a value from an inactive object,
// while a press or a call on that object is refused.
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
                   "step 2: never reached (the run ended at 1.000000 s)"},
        RunnerCase{"SoundNeverStarted", R"([{"expect": {"sound": "horn0"}}])",
                   "step 1: expected the sound \"horn0\" to have started"},
        RunnerCase{"SoundStartedOnce", R"([{"at": 0.5, "call": {"target": "/Beep", "component": "AudioSource", "op": "Play"}},
                                           {"at": 0.6, "expect": {"sound": "beep", "count": 1}},
                                           {"at": 0.6, "expect": {"sound": "beep", "count": 2}}])",
                   "step 3: expected the sound \"beep\" started 2 times, it started 1"},
        RunnerCase{"FieldOfAHiddenButton", R"([{"expect": {"field": "/Canvas/Hidden", "component": "Button", "name": "interactable", "is": false}}])",
                   "step 1: expected /Canvas/Hidden Button.interactable = false, found true"},
        RunnerCase{"FieldNumberWithin", R"([{"expect": {"field": "/Canvas/Go", "component": "Button", "name": "size", "is": [160.5, 40], "within": 0.6}},
                                            {"expect": {"field": "/Canvas/Go", "component": "Button", "name": "size", "is": [160.5, 40]}}])",
                   "step 2: expected /Canvas/Go Button.size = [160.5,40], found [160.0,40.0]"},
        RunnerCase{"FieldObjectByPath", R"([{"expect": {"field": "/Beep", "component": "AudioSource", "name": "clip", "is": "beep"}},
                                            {"expect": {"field": "/Canvas/Go", "component": "Button", "name": "onClick", "is": []}},
                                            {"expect": {"field": "/Canvas/Go", "component": "Slider", "name": "value", "is": 0}}])",
                   "step 3: expected a Slider at /Canvas/Go (it has none)"},
        RunnerCase{"FieldNotRegistered", R"([{"expect": {"field": "/Canvas/Go", "component": "Button", "name": "colour", "is": 1}}])",
                   "step 1: expected Button to have a field colour"},
        RunnerCase{"FieldOfNoObject", R"([{"expect": {"field": "/Nope", "component": "Button", "name": "label", "is": ""}}])",
                   "step 1: expected a Button at /Nope (no such object)"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
