// SDL's events as a player's devices make them, through the host into the engine's input and
// its bindings: keys, a controller, the mouse and typing.
#include <gtest/gtest.h>

#include "platform/input/input_host.h"
#include "support/game_test.h"

namespace {

// Fills in only the type and the key symbol. The zeroed rest reads as a first press with no
// modifiers, not as a key repeat.
SDL_Event keyEvent(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    return e;
}

SDL_Event padEvent(SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = Uint8(button);
    return e;
}

// SDL_Event is a union, so only the member that belongs to the type may be written: motion and
// button share the same bytes. The button argument is ignored for motion, where callers pass 0
// just to reach dx and dy.
SDL_Event mouseEvent(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, int dx = 0, int dy = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.xrel = dx;
        e.motion.yrel = dy;
    } else {
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// Keeps one engine and one host across several frames, so a key pressed in one frame stays down
// until an event or releaseAll() lets it go. The tests below rely on that carry-over.
struct HostFrames {
    HostFrames() { t.loadText("empty", R"({"objects": []})"); }
    // One frame of the window's loop: the events, then the engine's frame.
    void frame(std::vector<SDL_Event> events, bool typing = false) {
        host.beginFrame();
        for (const SDL_Event& e : events) host.handleEvent(e, typing, false);
        host.endFrame();
        // The host hears of typing with each event, the engine through this flag. It has to be set
        // before the engine's frame runs, or that frame would work with the previous frame's
        // value.
        t.engine.input().textInputActive = typing;
        t.engine.frame(1.0 / 60);
    }
    tbtest::GameTest t;
    // Declared after the game because it is built from the engine's input: members are constructed
    // in order of declaration and destroyed in reverse.
    tb::input::InputHost host{t.engine.input()};
};

TEST(InputHost, KeysAndAControllerReachTheActions) {
    HostFrames f;
    tb::Input& in = f.t.engine.input();
    f.frame({keyEvent(SDLK_w, true), keyEvent(SDLK_LEFT, true), keyEvent(SDLK_x, true)});
    EXPECT_TRUE(in.pressed(tb::Action::Throttle));
    EXPECT_EQ(in.axis(tb::Axis::Steer), -1);
    EXPECT_FLOAT_EQ(in.acceleration().x, tb::Input::kTiltLean) << "X leans the phone right";

    // Only W goes up. Left and X have had no key-up and stay down into the later frames.
    f.frame({keyEvent(SDLK_w, false)});
    EXPECT_TRUE(in.released(tb::Action::Throttle));

    f.frame({padEvent(SDL_CONTROLLER_BUTTON_Y, true), padEvent(SDL_CONTROLLER_BUTTON_START, true)});
    EXPECT_TRUE(in.pressed(tb::Action::Camera));
    EXPECT_TRUE(in.pressed(tb::Action::Pause)) << "Start is the back key";
    EXPECT_EQ(in.lastDevice(), tb::InputDevice::Controller);

    // Typing a name: letters go to the text field, not to the truck.
    f.frame({keyEvent(SDLK_w, true)}, true);
    // W was released two frames ago, so a true here could only come from the press made while
    // typing.
    EXPECT_FALSE(in.getKey(tb::Key::W));
    EXPECT_FALSE(in.held(tb::Action::Throttle));

    f.host.releaseAll();  // the window lost the keyboard
    f.frame({});
    // Left went down in the first frame and never got a key-up. When the window loses the keyboard
    // SDL's key-up may never be seen here, so releaseAll() has to stand in for it, or the truck
    // would go on steering. The controller's Y button, also never released, is let go the same
    // way.
    EXPECT_FALSE(in.getKey(tb::Key::Left));
    EXPECT_EQ(in.axis(tb::Axis::Steer), 0);
    EXPECT_FALSE(in.held(tb::Action::Camera));
}

TEST(InputHost, TheMouseBecomesPointerEventsOnTheCanvas) {
    tbtest::GameTest t;
    t.loadText("empty", R"({"objects": []})");
    tb::input::InputHost host(t.engine.input());
    host.toCanvas = [](float x, float y) { return tb::Vec2{x / 2, y / 2}; };  // a window twice the canvas
    // No engine frame runs in this test, so the list read below is just what the host queued from
    // these events.
    host.beginFrame();
    host.handleEvent(mouseEvent(SDL_MOUSEMOTION, 10, 10), false, false);  // not pressed: no drag
    host.handleEvent(mouseEvent(SDL_MOUSEBUTTONDOWN, 400, 300), false, false);
    host.handleEvent(mouseEvent(SDL_MOUSEMOTION, 500, 300), false, false);
    host.handleEvent(mouseEvent(SDL_MOUSEBUTTONUP, 520, 310), false, false);
    host.handleEvent(mouseEvent(SDL_MOUSEBUTTONDOWN, 100, 100), false, true);  // an ad covers the UI
    const auto& ev = t.engine.input().pointerEvents();
    ASSERT_EQ(ev.size(), 3u);
    EXPECT_EQ(ev[0].phase, tb::PointerPhase::Press);
    // Window (400, 300) halved by toCanvas gives (200, 150); the release at (520, 310) gives (260,
    // 155) likewise.
    EXPECT_EQ(ev[0].position, (tb::Vec2{200, 150}));
    EXPECT_EQ(ev[1].phase, tb::PointerPhase::Drag);
    EXPECT_EQ(ev[2].phase, tb::PointerPhase::Release);
    EXPECT_EQ(ev[2].position, (tb::Vec2{260, 155}));
}

TEST(InputHost, TheRightButtonLooksAndTheWheelZooms) {
    HostFrames f;
    f.host.toCanvas = [](float x, float y) { return tb::Vec2{x / 2, y / 2}; };
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 1;
    // Only the motion after the right press may count: 400 window pixels are 200 on the canvas.
    // Had the first motion's 80 been added, the look would come from 240.
    f.frame({mouseEvent(SDL_MOUSEMOTION, 300, 300, 0, 80, 0),  // no button: the pointer only moves
             mouseEvent(SDL_MOUSEBUTTONDOWN, 300, 300, SDL_BUTTON_RIGHT),
             mouseEvent(SDL_MOUSEMOTION, 700, 300, 0, 400, 0), wheel});
    tb::Input& in = f.t.engine.input();
    EXPECT_FLOAT_EQ(in.axis(tb::Axis::LookX), 200 / tb::Input::kMouseLookPixels) << "in canvas pixels";
    EXPECT_FLOAT_EQ(in.axis(tb::Axis::Zoom), tb::Input::kZoomPerNotch);
    EXPECT_TRUE(in.pointerEvents().empty()) << "the right button is not a finger";
    // The button goes up before the motion in the same frame, so its 200 pixels must not turn the
    // view. The zero also shows that the last frame's look isn't carried over.
    f.frame({mouseEvent(SDL_MOUSEBUTTONUP, 700, 300, SDL_BUTTON_RIGHT), mouseEvent(SDL_MOUSEMOTION, 900, 300, 0, 200, 0)});
    EXPECT_EQ(in.axis(tb::Axis::LookX), 0);
}

}  // namespace
