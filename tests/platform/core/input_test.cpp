// The engine's input phase: devices' raw state resolved through the bindings into actions and
// axes, as a component sees them in its tick; the on-screen controls' own presses; and the
// player's keys kept in the save.
#include <gtest/gtest.h>

#include "platform/core/engine_fixture.h"

namespace tb::test {
namespace {

// Writes down, in its tick, what the game would read of one action.
class ActionReader : public Component {
public:
    Action action = Action::Throttle;
    std::string seen;  // one letter a frame: H held, P pressed, R released, B both, . nothing
    void update() override {
        const Input& in = input();
        // The order of the tests matters: both edges come first, since either one alone would hide
        // the other, and held comes last, because an action is also held in the frame it is
        // pressed.
        char c = in.pressed(action) && in.released(action) ? 'B'
                 : in.pressed(action)                      ? 'P'
                 : in.released(action)                     ? 'R'
                 : in.held(action)                         ? 'H'
                                                           : '.';
        seen += c;
    }
};

// Drives whole frames as a host does and reads the outcome from the reader's string, one letter
// for each frame.
class InputPhase : public EngineFixture {
protected:
    InputPhase() {
        scenes["s"] = [](Scene&) {};
        engine.loadSceneNow("s");
        reader = &engine.createObject("Reader").addComponent<ActionReader>();
        // Runs one frame with no input and drops its letter, so each test starts with an empty
        // string.
        frames(1);
        reader->seen.clear();
    }
    Input& in() { return engine.input(); }
    // One frame, with `before` done by the devices first, as a host does.
    void frame(const std::function<void()>& before = {}) {
        // Starts the new input frame before the devices report; what they set afterwards belongs
        // to the engine frame below.
        in().beginFrame();
        if (before) before();
        engine.frame(kFrame);
    }
    ActionReader* reader = nullptr;
};

// The key is already up when the engine looks, yet the press must not be lost: the first frame
// reports P and the release is put off to the second.
TEST_F(InputPhase, ATapWithinOneFrameStillHoldsForThatFrame) {
    frame([&] {
        in().setKey(Key::W, true);
        in().setKey(Key::W, false);
    });
    frame();
    EXPECT_EQ(reader->seen, "PR");
}

TEST_F(InputPhase, EveryBoundDeviceHoldsTheAction) {
    struct Case {
        const char* name;
        std::function<void(Input&, bool)> hold;
    };
    // Each entry drives the same action, Throttle, by another route; on and off go through the
    // same function.
    const Case cases[] = {
        {"its key", [](Input& i, bool on) { i.setKey(Key::W, on); }},
        {"its second key", [](Input& i, bool on) { i.setKey(Key::Up, on); }},
        {"its controller button", [](Input& i, bool on) { i.setPadButton(PadButton::A, on); }},
        {"its trigger", [](Input& i, bool on) { i.setPadAxis(PadAxis::RightTrigger, on ? 1.0f : 0.0f); }},
        {"a script's axis", [](Input& i, bool on) { i.setAxis(Axis::Drive, on ? 1.0f : 0.0f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reader->seen.clear();
        frame([&] { c.hold(in(), true); });
        // Nothing is set again in these two frames: a device's state lasts until it is changed,
        // which gives the two H.
        frames(2);
        frame([&] { c.hold(in(), false); });
        EXPECT_EQ(reader->seen, "PHHR");
        // The action must be fully let go, or the next route would start from a held one and show
        // no P.
        EXPECT_EQ(in().strength(Action::Throttle), 0);
    }
}

TEST_F(InputPhase, SticksAndTriggersCountPastTheirDeadZone) {
    struct Case {
        float trigger;
        float strength;
        bool held;
    };
    // Strength is rescaled so that it starts at 0 on the edge of the dead zone and still reaches 1
    // at full travel. The row for 0.6 fits a dead zone of 0.15: 0.45 / 0.85 is about 0.53 and
    // holds the action, while 0.4 gives about 0.29 and does not. The axis therefore answers to a
    // light pull before the action counts as held.
    const Case cases[] = {
        {0.1f, 0, false},  // resting fingers
        {Input::kDeadZone, 0, false},
        {0.6f, 0.45f / (1 - Input::kDeadZone), true},
        {0.4f, (0.4f - Input::kDeadZone) / (1 - Input::kDeadZone), false},
        {1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trigger);
        frame([&] { in().setPadAxis(PadAxis::RightTrigger, c.trigger); });
        EXPECT_NEAR(in().strength(Action::Throttle), c.strength, 1e-5);
        EXPECT_EQ(in().held(Action::Throttle), c.held);
        EXPECT_NEAR(in().axis(Axis::Drive), c.strength, 1e-5);
    }
    // The trigger goes back to 0 so that only the stick is at work.
    frame([&] {
        in().setPadAxis(PadAxis::RightTrigger, 0);
        in().setPadAxis(PadAxis::LeftX, -1);
    });
    EXPECT_EQ(in().axis(Axis::Steer), -1) << "the stick pushed left";
    EXPECT_FLOAT_EQ(in().acceleration().x, -Input::kTiltLean) << "and the phone leans with it";
}

// Presses arrive through postUiEvent, later in the frame than the keys, and the component must
// still see them in that same frame's tick.
TEST_F(InputPhase, AnOnScreenPressCountsInTheFrameItHappens) {
    // The finger's press and lift arrive in the UI phase, after the input phase.
    frame([&] { engine.postUiEvent([&] { in().pressAction(Action::Throttle); }); });
    frame();
    frame([&] { engine.postUiEvent([&] { in().releaseAction(Action::Throttle); }); });
    // A finger that lands and lifts within one frame, and a key held under a lifted finger.
    frame([&] {
        engine.postUiEvent([&] {
            in().pressAction(Action::Throttle);
            in().releaseAction(Action::Throttle);
        });
    });
    // The finger lifts but the key stays down, so the action goes on and no release is reported:
    // P, not B.
    frame([&] {
        in().setKey(Key::W, true);
        engine.postUiEvent([&] {
            in().pressAction(Action::Throttle);
            in().releaseAction(Action::Throttle);
        });
    });
    // One letter for each of the five frames: press, still held, release, a tap inside one frame,
    // and the key with the lifted finger.
    EXPECT_EQ(reader->seen, "PHRBP");
    EXPECT_TRUE(in().held(Action::Throttle)) << "the key still holds it";
    // The finger acted after the key within the last frame, so the screen is the latest device
    // even though the key is what still holds.
    EXPECT_EQ(in().lastDevice(), InputDevice::Screen);
}

TEST_F(InputPhase, AControlLetGoBetweenFramesIsAReleaseInTheNext) {
    // Hidden under the finger, outside any frame: the game must still hear the release.
    frame([&] { engine.postUiEvent([&] { in().pressAction(Action::Throttle); }); });
    // Called directly, with no frame running; the release has to wait for the next frame and then
    // show exactly once.
    in().releaseAction(Action::Throttle);
    frame();
    frame();
    EXPECT_EQ(reader->seen, "PR.");
}

// Only input that is bound to driving changes the last device; a key that pauses leaves it alone.
TEST_F(InputPhase, TheLastDeviceToDriveIsTheOneThatPressedLast) {
    frame([&] { in().setKey(Key::W, true); });
    EXPECT_EQ(in().lastDevice(), InputDevice::Keyboard);
    frame([&] { in().setPadButton(PadButton::Y, true); });
    EXPECT_EQ(in().lastDevice(), InputDevice::Controller);
    frame([&] { in().setKey(Key::Escape, true); });
    EXPECT_EQ(in().lastDevice(), InputDevice::Controller) << "pausing drives nothing";
    // A held axis keeps its value until releaseAxis, and it counts as coming from the screen.
    frame([&] { in().holdAxis(Axis::Steer, 0.3f); });
    EXPECT_EQ(in().lastDevice(), InputDevice::Screen) << "a finger on the wheel";
    EXPECT_FLOAT_EQ(in().axis(Axis::Steer), 0.3f);
    EXPECT_TRUE(in().axisFromScreen(Axis::Steer));
    frame([&] { in().releaseAxis(Axis::Steer); });
    EXPECT_EQ(in().axis(Axis::Steer), 0);
}

// Covers two ways of muting the actions: a text field that is being typed in, and a menu waiting
// for a new key.
TEST_F(InputPhase, TypingAndListeningForAKeyDriveNothing) {
    frame([&] {
        in().textInputActive = true;
        in().setKey(Key::W, true);
    });
    EXPECT_FALSE(in().held(Action::Throttle));
    EXPECT_TRUE(in().getKeyDown(Key::W)) << "the raw key is still there for the text field";
    // Typing ends and the key lifts in the same frame, so W does not turn into a press of the
    // throttle.
    frame([&] {
        in().textInputActive = false;
        in().setKey(Key::W, false);
    });

    in().captureKeys(true);
    frame([&] { in().setKey(Key::H, true); });
    EXPECT_FALSE(in().held(Action::Horn));
    in().captureKeys(false);  // the key was taken for a binding
    // H is still physically down here. A key captured for a binding stays mute until it has been
    // lifted once, even after capturing ends.
    frames(2);
    EXPECT_FALSE(in().held(Action::Horn)) << "the key just bound must not sound the horn at once";
    // Lifting the key ends its silence; the press after it is an ordinary one.
    frame([&] { in().setKey(Key::H, false); });
    frame([&] { in().setKey(Key::H, true); });
    EXPECT_TRUE(in().pressed(Action::Horn)) << "pressed again, it works";
}

TEST_F(InputPhase, LookAndZoomAreThisFramesAmounts) {
    frame([&] {
        // Mouse movement is divided by kMouseLookPixels: half of it gives 0.5, the whole of it
        // upside down gives -1.
        in().addMouseLook({Input::kMouseLookPixels / 2, -Input::kMouseLookPixels});
        in().addMouseWheel(2);
    });
    EXPECT_FLOAT_EQ(in().axis(Axis::LookX), 0.5f);
    EXPECT_FLOAT_EQ(in().axis(Axis::LookY), -1);
    EXPECT_FLOAT_EQ(in().axis(Axis::Zoom), 2 * Input::kZoomPerNotch);
    frame();
    // No movement came in this frame, so the amount drops to 0; if it were kept, the view would go
    // on turning.
    EXPECT_EQ(in().axis(Axis::LookX), 0) << "a drag counts once";
    EXPECT_EQ(in().axis(Axis::Zoom), 0);
    frame([&] { in().setPadAxis(PadAxis::RightX, 1); });
    // A stick gives a speed, not an amount, so its value is multiplied by the frame time: 1 * 1/60
    // for this frame.
    EXPECT_NEAR(in().axis(Axis::LookX), kFrame, 1e-6) << "a full stick is one unit a second";
}

// Each action is stored under "platform.input." and its name, and an entry that cannot be used
// falls back to that action's default without disturbing the others.
TEST(InputBindings, KeysTheSaveRemembers) {
    MemoryStore store;
    store.setString("platform.input.Horn", "J");
    store.setString("platform.input.Brake", "none");        // older saves: a key given away
    store.setString("platform.input.Camera", "NoSuchKey");  // unknown: the default
    store.setInt("platform.input.Reverse", 5);              // the wrong type reads as absent
    store.setString("platform.input.Throttle", "Escape");   // reserved: the default
    InputBindings b;
    b.load(store);
    EXPECT_EQ(b.of(Action::Horn).key, Key::J);
    // "none" is a real choice and leaves the action without a key; it does not bring the default
    // back.
    EXPECT_FALSE(b.of(Action::Brake).key.has_value());
    EXPECT_EQ(b.of(Action::Camera).key, Key::C);
    EXPECT_EQ(b.of(Action::Reverse).key, Key::R);
    EXPECT_EQ(b.of(Action::Throttle).key, Key::W);
    // Second keys such as the arrows are not touched by these entries: Throttle keeps Up beside W
    // in the text below.
    EXPECT_EQ(b.holderOf(Key::Down), Action::BrakeReverse) << "the arrows always work";
    EXPECT_EQ(b.keysText(Action::Throttle), "W / Up");
    EXPECT_EQ(b.padText(Action::SteerLeft), "D-pad left / Left stick left");

    // An engine made on this store drives the horn with J.
    Engine engine(store);
    // Set before the frame, so the engine resolves it through the bindings it loaded from this
    // store.
    engine.input().setKey(Key::J, true);
    engine.frame(1.0 / 60);
    EXPECT_TRUE(engine.input().held(Action::Horn));
}

TEST(InputBindings, RebindingRefusesATakenKeyAndRestoresTheDefaults) {
    MemoryStore store;
    InputBindings b;
    std::optional<Action> holder;
    EXPECT_EQ(b.rebind(Action::Horn, Key::J, store, &holder), InputBindings::Outcome::Bound);
    EXPECT_EQ(store.getString("platform.input.Horn"), "J");
    EXPECT_EQ(b.holderOf(Key::H), std::nullopt) << "the old key is free";
    // A refused binding changes nothing: Camera keeps C, nothing is written for it, and holder
    // tells the caller which action to name.
    EXPECT_EQ(b.rebind(Action::Camera, Key::J, store, &holder), InputBindings::Outcome::Taken);
    EXPECT_EQ(holder, Action::Horn);
    EXPECT_EQ(b.of(Action::Camera).key, Key::C);
    EXPECT_FALSE(store.hasKey("platform.input.Camera"));
    EXPECT_EQ(b.rebind(Action::Horn, Key::Up, store, &holder), InputBindings::Outcome::Taken);
    EXPECT_EQ(holder, Action::Throttle) << "a second key counts as taken";
    // Reserved is a different answer from Taken: no action's holder is asked for here.
    EXPECT_EQ(b.rebind(Action::Horn, Key::F11, store), InputBindings::Outcome::Reserved);
    // An action does not stand in its own way, so binding the key it already has succeeds.
    EXPECT_EQ(b.rebind(Action::Horn, Key::J, store), InputBindings::Outcome::Bound) << "its own key again";

    b.restoreDefaults(store);
    EXPECT_EQ(b.of(Action::Horn).key, Key::H);
    // A second object reading the same store shows that the reset reached the save and not only
    // the object in memory.
    InputBindings later;
    later.load(store);
    EXPECT_EQ(later.of(Action::Horn).key, Key::H);
    // Some actions have no key by default, and loading must leave them that way.
    EXPECT_FALSE(later.of(Action::LookLeft).key.has_value());
}

}  // namespace
}  // namespace tb::test
