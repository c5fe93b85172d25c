/*
 * Presses a level's on-screen controls from key states and checks that they react as they would to
 * a finger. A small scene supplies a throttle whose component counts pointer calls and a camera
 * button whose click activates a flag. Each update() gets the whole set of controls held at that
 * moment, and the presses and releases that follow from it reach the scene in the engine's next
 * frame, so the tests run a frame after an update before they look. The host tests start one step
 * earlier, from SDL events, and also cover axes, tilt and the mouse.
 */
#include <gtest/gtest.h>

#include "platform/input/input_host.h"
#include "platform/input/on_screen_controls.h"
#include "support/game_test.h"

namespace uitest {

// Records what a finger on the control would do.
class PointerProbe : public tb::Component {
public:
    // Counts rather than flags, so that a second press sent while the control is still held would
    // show.
    int downs = 0, ups = 0;
    tb::Vec2 last{};
    void onPointerDown(tb::Vec2 p) override {
        ++downs;
        last = p;
    }
    void onPointerUp(tb::Vec2) override { ++ups; }
};

// Handed to GameTest's constructor so that the type is known by the time the scene text, which
// names PointerProbe as a component, is loaded.
void registerProbe(tb::Registry& r) { r.add<PointerProbe>(); }

// The on-screen controls of a level: a throttle that takes pointer down/up, a camera button
// that clicks, and a flag the click raises.
const char* kControls = R"({"objects": [
  { "name": "Flag", "active": false },
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "Throttle", "components": [ { "type": "Image", "position": [1180, 620], "size": [100, 140] }, { "type": "PointerProbe" } ] },
    { "name": "Camera", "components": [ { "type": "Button", "position": [1220, 200], "size": [64, 64],
        "onClick": [ { "target": "/Flag", "component": "GameObject", "op": "SetActive", "arg": true } ] } ] }
  ] }
]})";

using tb::input::Control;
using tb::input::kControlCount;

// Builds the full held state that update() expects, one slot per control, indexed by the enum's
// value. What isn't listed is false, so an empty list means that everything has been let go.
std::array<bool, kControlCount> holding(std::initializer_list<Control> cs) {
    std::array<bool, kControlCount> held{};
    for (Control c : cs) held[size_t(c)] = true;
    return held;
}

TEST(OnScreenControls, AKeyPressesTheControlOfItsNameAsAFingerWould) {
    tbtest::GameTest t(registerProbe);
    t.loadText("level", kControls);
    t.frames(1);
    tb::input::OnScreenControls controls(t.engine);
    auto* probe = t.component<PointerProbe>("/Canvas/Throttle");

    controls.update(holding({Control::Throttle}));
    EXPECT_EQ(probe->downs, 0) << "presses wait for the frame's UI phase";
    t.frames(1);
    EXPECT_EQ(probe->downs, 1);
    // The press lands on the position the scene gives the throttle's image, as no real finger
    // supplies one.
    EXPECT_EQ(probe->last, (tb::Vec2{1180, 620}));
    controls.update(holding({Control::Throttle}));  // still held: nothing new
    t.frames(1);
    EXPECT_EQ(probe->downs, 1);
    EXPECT_EQ(probe->ups, 0);
    // There is no separate release call: Throttle missing from the set, after being in it, is what
    // makes the pointer-up.
    controls.update(holding({}));
    t.frames(1);
    EXPECT_EQ(probe->ups, 1);

    // Flag starts inactive and only the click's SetActive turns it on. Camera is never let go
    // here, so the hold and one frame must be enough to click.
    controls.update(holding({Control::Camera}));
    t.frames(1);
    EXPECT_TRUE(t.find("/Flag")) << "the camera button clicked";
}

TEST(OnScreenControls, ReleaseReachesWhatThePressReachedAndSurvivesItsDestruction) {
    tbtest::GameTest t(registerProbe);
    t.loadText("level", kControls);
    t.frames(1);
    tb::input::OnScreenControls controls(t.engine);
    controls.update(holding({Control::Throttle, Control::Horn}));  // no horn in this scene: nothing
    t.frames(1);
    auto* probe = t.component<PointerProbe>("/Canvas/Throttle");
    // Renamed between press and release. The release has to go to the object that took the press:
    // looking up "Throttle" again would find nothing, and ups would stay 0.
    t.find("/Canvas/Throttle")->setName("Renamed");
    controls.update(holding({}));
    t.frames(1);
    EXPECT_EQ(probe->ups, 1);

    controls.update(holding({Control::Throttle}));
    t.frames(1);
    t.engine.destroy(*t.find("/Canvas/Renamed"));
    t.frames(1);
    controls.releaseAll();
    t.frames(1);
    EXPECT_EQ(t.errorCount(), 0);
}

SDL_Event keyEvent(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    return e;
}

// Writes only the union member that matches the type, since motion and button overlap in
// SDL_Event. The buttons made here are left ones.
SDL_Event mouseEvent(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

TEST(InputHost, KeysDriveTheEngineAxesTiltAndControls) {
    tbtest::GameTest t(registerProbe);
    t.loadText("level", kControls);
    t.frames(1);
    tb::input::InputHost host(t.engine);
    // One turn of the window's loop. endFrame() has to come before the engine's frame: the control
    // presses it passes on are then handled in that same frame, which is why downs is already 1
    // after the first call.
    auto frame = [&](std::vector<SDL_Event> events, bool typing = false) {
        host.beginFrame();
        for (const SDL_Event& e : events) host.handleEvent(e, typing, false);
        host.endFrame(typing);
        t.engine.frame(1.0 / 60);
    };

    // W works twice over, as the engine's vertical axis and as a press on the on-screen throttle;
    // Left and X feed only the axis and the tilt checked below.
    frame({keyEvent(SDLK_w, true), keyEvent(SDLK_LEFT, true), keyEvent(SDLK_x, true)});
    tb::Input& in = t.engine.input();
    EXPECT_TRUE(in.getKeyDown(tb::Key::W));
    EXPECT_FLOAT_EQ(in.axis("Vertical"), 1);
    EXPECT_FLOAT_EQ(in.axis("Horizontal"), -1);
    EXPECT_FLOAT_EQ(in.acceleration().x, tb::input::kTiltKeyLean);
    EXPECT_EQ(t.component<PointerProbe>("/Canvas/Throttle")->downs, 1);

    // Letting W go must undo both effects: the axis returns to 0 and the throttle gets its
    // pointer-up. Left stays down.
    frame({keyEvent(SDLK_w, false)});
    EXPECT_TRUE(in.getKeyUp(tb::Key::W));
    EXPECT_FLOAT_EQ(in.axis("Vertical"), 0);
    EXPECT_EQ(t.component<PointerProbe>("/Canvas/Throttle")->ups, 1);

    // Typing a name: letters go to the text field, not to the truck.
    frame({keyEvent(SDLK_w, true)}, true);
    EXPECT_FALSE(in.getKey(tb::Key::W));
    // Still the one press from the first frame: a W typed into a text field must not reach the
    // throttle either.
    EXPECT_EQ(t.component<PointerProbe>("/Canvas/Throttle")->downs, 1);

    // Left has been down since the first frame with no key-up, so only this call can bring the
    // horizontal axis back to 0.
    host.releaseAll();
    frame({});
    EXPECT_FALSE(in.getKey(tb::Key::Left));
    EXPECT_FLOAT_EQ(in.axis("Horizontal"), 0);
}

TEST(InputHost, TheMouseBecomesPointerEventsOnTheCanvas) {
    tbtest::GameTest t;
    t.loadText("empty", R"({"objects": []})");
    tb::input::InputHost host(t.engine);
    host.toCanvas = [](float x, float y) { return tb::Vec2{x / 2, y / 2}; };  // a window twice the canvas
    host.beginFrame();
    host.handleEvent(mouseEvent(SDL_MOUSEMOTION, 10, 10), false, false);  // not pressed: no drag
    host.handleEvent(mouseEvent(SDL_MOUSEBUTTONDOWN, 400, 300), false, false);
    host.handleEvent(mouseEvent(SDL_MOUSEMOTION, 500, 300), false, false);
    host.handleEvent(mouseEvent(SDL_MOUSEBUTTONUP, 520, 310), false, false);
    host.handleEvent(mouseEvent(SDL_MOUSEBUTTONDOWN, 100, 100), false, true);  // an ad covers the UI
    const auto& ev = t.engine.input().pointerEvents();
    // Five events go in and three come out: the motion before the press and the press under the ad
    // leave nothing.
    ASSERT_EQ(ev.size(), 3u);
    EXPECT_EQ(ev[0].phase, tb::PointerPhase::Press);
    EXPECT_EQ(ev[0].position, (tb::Vec2{200, 150}));
    EXPECT_EQ(ev[1].phase, tb::PointerPhase::Drag);
    EXPECT_EQ(ev[2].phase, tb::PointerPhase::Release);
    EXPECT_EQ(ev[2].position, (tb::Vec2{260, 155}));
}

}  // namespace uitest
