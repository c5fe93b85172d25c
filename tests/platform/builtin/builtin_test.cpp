// The built-in components through the real engine: widgets' value rules, the row layout and the
// panel cover, pointer routing, audio timing without a sound device, and animation on game time.
#include <gtest/gtest.h>

#include "platform/builtin/animation.h"
#include "platform/builtin/audio_source.h"
#include "support/game_test.h"

namespace {

// Turns each call into a string in one list, so a test can compare what arrived and in which order
// with a single equality. The casts to int drop the fraction of a coordinate: x = 210.7 would be
// written as "down 210".
class Recorder : public tb::Component {
public:
    std::vector<std::string> events;
    void onPointerDown(tb::Vec2 p) override { events.push_back("down " + std::to_string(int(p.x))); }
    void onDrag(tb::Vec2 p) override { events.push_back("drag " + std::to_string(int(p.x))); }
    void onPointerUp(tb::Vec2 p) override { events.push_back("up " + std::to_string(int(p.x))); }
    void Got(int v) { events.push_back("value " + std::to_string(v)); }
    // Reads the name through the reference without checking it, so it relies on the engine not
    // making the call once the object is gone.
    void Aim(tb::Ref<tb::GameObject> o) { events.push_back("aim " + o->name()); }
};

// The strings given here are the ones the scenes use in their "op" fields; renaming one means
// changing both places.
void registerRecorder(tb::Registry& r) { r.add<Recorder>().op("Got", &Recorder::Got).op("Aim", &Recorder::Aim); }

// Both dropdowns report to the same Recorder, so its list also shows which changes were silent.
TEST(Widgets, ValuesStayInsideTheirRangeAndNotifyOnlyOnChange) {
    tbtest::GameTest t(registerRecorder);
    t.loadText("w", R"({"objects": [
        {"name": "R", "components": [{"type": "Recorder"}]},
        {"name": "S", "components": [{"type": "Slider", "minValue": 0, "maxValue": 10, "wholeNumbers": true, "value": 42}]},
        {"name": "D", "components": [{"type": "Dropdown", "options": ["a", "b", "c"],
            "onValueChanged": [{"target": "/R", "component": "Recorder", "op": "Got"}]}]},
        {"name": "Quality", "components": [{"type": "Dropdown", "options": ["low", "high"], "value": 5,
            "onValueChanged": [{"target": "/R", "component": "Recorder", "op": "Got"}]}]}]})");
    t.frames(1);
    auto* s = t.component<tb::Slider>("/S");
    EXPECT_FLOAT_EQ(s->value(), 10);  // clamped from the file's 42
    // 3.6 lies inside 0 to 10 but is no whole number, so wholeNumbers rounds it to 4.
    s->setValue(3.6f);
    EXPECT_FLOAT_EQ(s->value(), 4);
    // NaN compares false with everything, so a clamp made of plain comparisons could let it
    // through. The slider must end on a real number, here 0, which is also its minValue.
    s->setValue(std::nanf(""));
    EXPECT_FLOAT_EQ(s->value(), 0);

    auto* d = t.component<tb::Dropdown>("/D");
    // Three options give the indexes 0 to 2, so 7 becomes 2 and "value 2" is sent.
    d->setValue(7);
    d->setValue(2);  // already 2 after clamping: no second notification
    // Clamped to 0, which differs from the 2 before it, so this is the second and last
    // notification.
    d->setValue(-3);
    EXPECT_EQ(t.component<Recorder>("/R")->events, (std::vector<std::string>{"value 2", "value 0"}));

    // The file's 5 is brought inside the two options, as a slider's value is, without a call.
    auto* quality = t.component<tb::Dropdown>("/Quality");
    EXPECT_EQ(quality->value(), 1);
    // With one option left the old index 1 no longer exists, and the value falls to 0.
    quality->setOptions({"only"});
    EXPECT_EQ(quality->value(), 0);
    // An empty list has no valid index at all; the value rests at 0 instead of becoming -1.
    quality->setOptions({});
    EXPECT_EQ(quality->value(), 0);
    // Still the two entries from /D: neither loading the 5 nor the two setOptions calls, the first
    // of which moved the value, told the Recorder.
    EXPECT_EQ(t.component<Recorder>("/R")->events.size(), 2u);
}

// A pick is the player's choice and is reported even when nothing changes, unlike setValue, which
// stays silent for an equal value.
TEST(Widgets, APickFromTheOpenListNotifiesEvenForTheOptionShown) {
    tbtest::GameTest t(registerRecorder);
    t.loadText("w", R"({"objects": [
        {"name": "R", "components": [{"type": "Recorder"}]},
        {"name": "D", "components": [{"type": "Dropdown", "options": ["a", "b"], "value": 1,
            "onValueChanged": [{"target": "/R", "component": "Recorder", "op": "Got"}]}]}]})");
    t.frames(1);
    auto* d = t.component<tb::Dropdown>("/D");
    // The file already set 1, so setValue(1) would add nothing here.
    d->pick(1);
    // With two options 9 becomes 1, the value already shown, and is reported a second time.
    d->pick(9);  // clamped like any value
    EXPECT_EQ(t.component<Recorder>("/R")->events, (std::vector<std::string>{"value 1", "value 1"}));
}

// Three cards of 100, 200 and 100 in a row centred on 640 with 20 between them; each card has
// a label below it that must travel with it.
const char* kRow =
    R"({"objects": [{"name": "Row", "components": [{"type": "RowLayout", "centreX": 640, "spacing": 20}],
    "children": [
        {"name": "A", "components": [{"type": "Image", "position": [0, 300], "size": [100, 80]}],
         "children": [{"name": "Label", "components": [{"type": "Text", "position": [10, 330], "size": [80, 20]}]}]},
        {"name": "B", "components": [{"type": "Image", "position": [0, 300], "size": [200, 80]}]},
        {"name": "Decoration"},
        {"name": "C", "components": [{"type": "Image", "position": [0, 300], "size": [100, 80]}],
         "children": [{"name": "Label", "components": [{"type": "Text", "position": [-5, 340], "size": [80, 20]}]}]}]}]})";

// Follows one row through three widths: all cards, then without B, then C alone. Each change needs
// a frame before the new positions can be read.
TEST(RowLayout, CardsCloseUpWhenOneIsTakenAwayAndCarryWhatIsOnThem) {
    tbtest::GameTest t;
    t.loadText("row", kRow);
    t.frames(1);
    // Finds the widget again on every call, so each check reads the position left by the latest
    // frame.
    auto x = [&](const char* path) { return t.component<tb::Widget>(path)->position.x; };
    // 440 wide in all: from 420 to 860.
    EXPECT_FLOAT_EQ(x("/Row/A"), 470);
    // A covers 420 to 520, so after the gap B covers 540 to 740 with its centre at 640, and C
    // covers 760 to 860 with its centre at 810. Decoration has no widget and takes neither width
    // nor a gap; one more gap would make the row 460 wide and shift every card.
    EXPECT_FLOAT_EQ(x("/Row/B"), 640);
    EXPECT_FLOAT_EQ(x("/Row/C"), 810);
    EXPECT_FLOAT_EQ(x("/Row/A/Label"), 480);  // 10 right of its card, as the file had it
    // The label stood 5 left of its card in the file (-5 against 0), so it lands at 810 - 5.
    EXPECT_FLOAT_EQ(x("/Row/C/Label"), 805);
    // The row moves things sideways only; the height is still the file's.
    EXPECT_FLOAT_EQ(t.component<tb::Widget>("/Row/C/Label")->position.y, 340);

    // An inactive card gives up its width and one gap: 100 + 20 + 100 = 220.
    t.engine.activeScene().findPath("/Row/B")->setActive(false);
    t.frames(1);
    EXPECT_FLOAT_EQ(x("/Row/A"), 580);  // 220 wide: from 530 to 750
    // C now covers 650 to 750.
    EXPECT_FLOAT_EQ(x("/Row/C"), 700);
    // The offset of -5 survives a second move, so it is kept and not added up again on each
    // layout.
    EXPECT_FLOAT_EQ(x("/Row/C/Label"), 695);
    t.engine.activeScene().findPath("/Row/A")->setActive(false);
    t.frames(1);
    // A single card has no gap beside it and sits exactly on centreX.
    EXPECT_FLOAT_EQ(x("/Row/C"), 640);
    EXPECT_FLOAT_EQ(x("/Row/C/Label"), 635);
}

// Tilt is listed under "hidden" but starts inactive, so at first the cover has only Wheel and Horn
// to take away.
const char* kCover = R"({"objects": [
    {"name": "Cover", "components": [{"type": "PanelCover", "panels": ["/Pause", "/Help"], "hidden": ["/Wheel", "/Horn", "/Tilt"]}]},
    {"name": "Wheel"}, {"name": "Horn"}, {"name": "Tilt", "active": false},
    {"name": "Pause", "active": false}, {"name": "Help", "active": false}]})";

// Changes are made between frames and checked after the next one, since the cover acts during a
// frame.
TEST(PanelCover, HidesWhileAnyPanelIsOpenAndGivesBackWhatWasShowing) {
    tbtest::GameTest t;
    t.loadText("cover", kCover);
    t.frames(1);
    auto at = [&](const char* path) { return t.engine.activeScene().findPath(path); };
    auto shown = [&](const char* path) { return at(path)->activeSelf(); };
    ASSERT_TRUE(shown("/Wheel"));

    at("/Pause")->setActive(true);
    t.frames(1);
    EXPECT_FALSE(shown("/Wheel"));
    EXPECT_FALSE(shown("/Horn"));
    // Shown again under the cover (a resume button that shows the controls, with help still
    // open): hidden before the picture, and given back with the rest.
    at("/Help")->setActive(true);
    // Help opens and Pause closes before the same frame, so the cover goes from one open panel to
    // another and has no frame with none open in which to give things back.
    at("/Pause")->setActive(false);
    // Tilt was off when the cover came up; being switched on underneath it is what adds it to the
    // things given back later.
    at("/Tilt")->setActive(true);
    t.frames(1);
    EXPECT_FALSE(shown("/Wheel"));
    EXPECT_FALSE(shown("/Tilt"));

    // The last open panel closes, which ends the cover.
    at("/Help")->setActive(false);
    t.frames(1);
    EXPECT_TRUE(shown("/Wheel"));
    EXPECT_TRUE(shown("/Horn"));
    // It began inactive in the file, yet comes back, because the game's latest wish was to show
    // it.
    EXPECT_TRUE(shown("/Tilt"));

    // What the game hides itself while no panel is open is not the cover's to give back.
    at("/Horn")->setActive(false);
    at("/Pause")->setActive(true);
    t.frames(1);
    at("/Pause")->setActive(false);
    t.frames(1);
    EXPECT_TRUE(shown("/Wheel"));
    // Still off after a full open and close, while Wheel, which was showing, has returned.
    EXPECT_FALSE(shown("/Horn"));
}

// Each binding is judged alone: one that cannot run must not stop those after it.
TEST(Widgets, AButtonWhoseObjectArgumentWasDestroyedSkipsTheCallWithOneLogLine) {
    tbtest::GameTest t(registerRecorder);
    t.loadText("w", R"({"objects": [
        {"name": "R", "components": [{"type": "Recorder"}]},
        {"name": "Panel"},
        {"name": "Go", "components": [{"type": "Button", "onClick": [
            {"target": "/R", "component": "Recorder", "op": "Aim", "arg": "/Panel"},
            {"target": "/R", "component": "Recorder", "op": "Got", "arg": 1}]}]}]})");
    t.frames(1);
    // With Panel still alive both bindings run, in file order: "aim Panel", then "value 1".
    ASSERT_TRUE(t.press("/Go"));
    t.engine.destroy(*t.find("/Panel"));
    t.frames(1);  // the object is freed at the end of the frame
    // The press still counts as accepted although one of its calls is skipped; it adds only the
    // second "value 1".
    ASSERT_TRUE(t.press("/Go"));
    // The other binding of the button still runs.
    EXPECT_EQ(t.component<Recorder>("/R")->events, (std::vector<std::string>{"aim Panel", "value 1", "value 1"}));
    // One line for the one skipped call; the press before the destruction logged nothing.
    EXPECT_EQ(t.errorCount(), 1);
    EXPECT_EQ(t.lastError(), "UI event Recorder.Aim on /R: its object argument was destroyed");
}

TEST(Widgets, AnEventValueThatDoesNotFitTheOperationIsLoggedWithWhatWasWrong) {
    tbtest::GameTest t(registerRecorder);
    t.loadText("w", R"({"objects": [
        {"name": "R", "components": [{"type": "Recorder"}]},
        {"name": "Sound", "components": [{"type": "Toggle",
            "onValueChanged": [{"target": "/R", "component": "Recorder", "op": "Got"}]}]}]})");
    t.frames(1);
    t.component<tb::Toggle>("/Sound")->setIsOn(true);  // a bool for an operation taking a whole number
    // The bool is not turned into a 1: the call is not made at all.
    EXPECT_TRUE(t.component<Recorder>("/R")->events.empty());
    EXPECT_EQ(t.lastError(), "Toggle on /Sound (onValueChanged): expects a whole number, got a bool");
}

// The limit counts characters, not bytes: the three letters kept from the first text take six
// bytes in UTF-8, and a cut at three bytes would split the second one.
TEST(Widgets, InputFieldKeepsWholeCharactersWithinItsLimit) {
    tbtest::GameTest t;
    t.loadText("w", R"({"objects": [{"name": "F", "components": [{"type": "InputField", "characterLimit": 3}]},
                                    {"name": "G", "components": [{"type": "InputField"}]}]})");
    t.component<tb::InputField>("/F")->submit("şöğüç");
    EXPECT_EQ(t.component<tb::InputField>("/F")->text, "şöğ");
    // This field sets no characterLimit, so a text of 1,048,576 letters meets the built-in cap of
    // 256.
    t.component<tb::InputField>("/G")->submit(std::string(1 << 20, 'x'));
    EXPECT_EQ(t.component<tb::InputField>("/G")->text.size(), 256u);
}

// The object under the press owns the pointer until the release. Back fills the whole screen
// behind Wheel, so an event routed by position alone would show up in its list.
TEST(UiSystem, DragAndReleaseFollowThePressEvenWhenThePointerLeaves) {
    tbtest::GameTest t(registerRecorder);
    t.loadText("w", R"({"objects": [
        {"name": "Back", "components": [{"type": "Image", "position": [640, 360], "size": [1280, 720]}, {"type": "Recorder"}]},
        {"name": "Wheel", "components": [{"type": "Image", "position": [200, 600], "size": [200, 200]}, {"type": "Recorder"}]}]})");
    t.frames(1);
    // Comes before the pushes, as a host does it: the events then belong to the frame run below.
    t.engine.input().beginFrame();
    // Wheel covers 100 to 300 across and 500 to 700 down, so the press is on it. It is on Back
    // too, and the later object in the file wins.
    t.engine.input().pushPointer({tb::PointerPhase::Press, {210, 610}});
    // Far outside Wheel and over Back, yet still delivered to Wheel.
    t.engine.input().pushPointer({tb::PointerPhase::Drag, {900, 100}});
    t.engine.input().pushPointer({tb::PointerPhase::Release, {950, 100}});
    t.engine.frame(1.0 / 60);
    EXPECT_EQ(t.component<Recorder>("/Wheel")->events, (std::vector<std::string>{"down 210", "drag 900", "up 950"}));
    EXPECT_TRUE(t.component<Recorder>("/Back")->events.empty());
}

// A press can be refused at two levels: Off because its object is inactive, Locked because the
// button itself is not interactable.
TEST(UiSystem, PressReachesOnlyActiveInteractableButtons) {
    tbtest::GameTest t;
    t.loadText("w", R"({"objects": [
        {"name": "Off", "active": false, "components": [{"type": "Button"}]},
        {"name": "Locked", "components": [{"type": "Button", "interactable": false}]},
        {"name": "On", "components": [{"type": "Button"}]}]})");
    EXPECT_FALSE(t.press("/Off"));
    EXPECT_FALSE(t.press("/Locked"));
    EXPECT_TRUE(t.press("/On"));
}

TEST(AudioSource, KeepsTimeWithTheClipOnTheRealClock) {
    tbtest::GameTest t;
    // Sets the length by hand, so playing time can be worked out without a sound file: 0.5 s is 30
    // frames at 60 a second.
    t.engine.clips().getOrCreate("beep")->length = 0.5;
    t.loadText("a", R"({"objects": [{"name": "A", "components": [{"type": "AudioSource", "clip": "beep"}]}]})");
    auto* a = t.component<tb::AudioSource>("/A");
    a->Play();
    t.engine.setTimeScale(0);  // sound plays on while the game is paused
    // A quarter of a second, half the clip.
    t.frames(15);
    EXPECT_TRUE(a->isPlaying());
    // 35 frames in all, about 0.58 s, which is past the end.
    t.frames(20);
    EXPECT_FALSE(a->isPlaying());
    a->loop = true;
    a->Play();
    // A full second is twice the clip, so only looping can keep it playing.
    t.frames(60);
    EXPECT_TRUE(a->isPlaying());
    // Counts the two Play calls, not the passes of the loop.
    EXPECT_EQ(a->playCount(), 2);
}

TEST(Animation, MovesThroughItsKeysOnGameTimeAndFreezesWhenPaused) {
    tbtest::GameTest t;
    t.loadText("a", R"({"objects": [{"name": "Panel", "components": [
        {"type": "Image"}, {"type": "Animation", "playAutomatically": true, "times": [0, 1], "positions": [[0, 0, 0], [100, 50, 0]]}]}]})");
    t.frames(31);  // start runs in the first frame, then half a second of updates
    auto* img = t.component<tb::Image>("/Panel");
    // Half way from 0 to 100. One frame moves x by about 1.7, so the tolerance of 2 forgives one
    // frame either way.
    EXPECT_NEAR(img->position.x, 50, 2);
    t.engine.setTimeScale(0);
    t.frames(60);
    EXPECT_NEAR(img->position.x, 50, 2);
    t.engine.setTimeScale(1);
    // Half a second was already played, so this runs well past the last key at 1 s; the position
    // must stop exactly on that key and not overshoot.
    t.frames(60);
    EXPECT_FLOAT_EQ(img->position.x, 100);
    EXPECT_FALSE(t.component<tb::Animation>("/Panel")->isPlaying());
}

}  // namespace
