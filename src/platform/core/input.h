#pragma once
// The engine's input: what the player means (actions and axes), whatever device said it.
//
// Devices write raw state between frames: the window's host (keyboard, mouse wheel and right-drag,
// game controllers, touch), a sim script's steps, a test. In the engine's input phase, at the
// start of every frame, the bindings (input_bindings.h) turn that state into actions; the same
// resolution serves the window and a headless run, so a script's key goes where a real one goes.
// The on-screen controls feed actions themselves, during the frame's UI phase, and what they
// feed counts at once, in the same frame (pressAction / releaseAction, holdAxis / releaseAxis).
//
// Reading, for the game:
//   strength(a)  0..1: a key or button gives 1, a trigger or stick half its travel past the
//                dead zone, an on-screen button 1 while a finger holds it
//   held(a)      strength at least kPressPoint
//   pressed(a)   held this frame and not the frame before; released(a) the other way round.
//                A press and a release in one frame set both, and leave it not held.
//   axis(x)      an axis, below
//
// Axes:
//   Steer   SteerRight - SteerLeft, -1..1, right positive; while the on-screen steering wheel
//           is dragged, the wheel's own value instead (axisFromScreen tells which)
//   Drive   Throttle - BrakeReverse, -1..1, forward positive
//   Tilt    TiltRight - TiltLeft, -1..1; it also leans acceleration() as a tilted phone would
//   LookX, LookY   how far to orbit the camera this frame: 1 is what a full stick (or a held
//           key) gives in one second, and the mouse gives 1 for every kMouseLookPixels
//           canvas pixels dragged with its right button. Right and down positive.
//   Zoom    how far to zoom this frame, in the same units: a wheel notch gives kZoomPerNotch.
//           In (towards the target) positive.
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/input_bindings.h"
#include "platform/core/math.h"

namespace tb {

enum class PointerPhase { Press, Drag, Release };

struct PointerEvent {
    PointerPhase phase;
    Vec2 position;  // reference-canvas pixels, origin top-left
};

enum class Axis { Steer, Drive, Tilt, LookX, LookY, Zoom, Count };
inline constexpr size_t kAxisCount = size_t(Axis::Count);
std::string_view axisName(Axis axis);
// Also the names of older scripts: "Horizontal" is Steer, "Vertical" is Drive.
std::optional<Axis> axisFromName(std::string_view name);

// Which kind of device last drove the truck: the on-screen controls fade while keys or a
// controller drive, and come back at the first touch on them.
enum class InputDevice { None, Screen, Keyboard, Controller };

class Input {
public:
    static constexpr float kPressPoint = 0.5f;
    static constexpr float kDeadZone = 0.15f;       // of a stick or a trigger
    static constexpr float kTiltLean = 0.25f;       // how far the tilt actions lean the phone
    static constexpr float kMouseLookPixels = 400;  // canvas pixels of right-drag for one look unit
    static constexpr float kZoomPerNotch = 0.25f;

    // --- Devices, between frames -------------------------------------------------------------
    // Forgets this frame's raw key edges and pointer events; the host calls it before it
    // writes the next frame's input.
    void beginFrame();
    void setKey(Key key, bool down);
    void setPadButton(PadButton button, bool down);
    void setPadAxis(PadAxis axis, float value);  // sticks -1..1 (right and down positive), triggers 0..1
    // Holds an axis's pair of actions at a strength, as a stick bound to them would: a script's
    // "axis" step. Zero lets go.
    void setAxis(Axis axis, float value);
    // Holds one action at a strength (0 lets go), as a trigger bound to it would.
    void setStrength(Action action, float value);
    void addMouseLook(Vec2 canvasPixels);  // right-button drag
    void addMouseWheel(float notches);     // away from the player positive
    void pushPointer(PointerEvent e) { pointer_.push_back(e); }
    void setAcceleration(Vec3 a) { acceleration_ = a; }
    // Lets go of every key, button and stick (the window lost the keyboard).
    void releaseDevices();

    // --- The on-screen controls, during the frame ----------------------------------------------
    void pressAction(Action action);
    void releaseAction(Action action);
    void holdAxis(Axis axis, float value);
    void releaseAxis(Axis axis);

    // --- The engine's input phase ---------------------------------------------------------------
    // Resolves the devices' state through the bindings into this frame's actions and axes.
    // `realDeltaTime` (unscaled) turns held look and zoom actions into this frame's amounts.
    void resolve(double realDeltaTime);
    // The end of the engine's frame: what the game has seen of the actions. An on-screen control
    // that lets go between frames (hidden under the finger) is a release in the next frame.
    void endOfFrame();

    // --- The game -------------------------------------------------------------------------------
    float strength(Action a) const { return actions_[size_t(a)].strength; }
    bool held(Action a) const { return actions_[size_t(a)].held; }
    bool pressed(Action a) const { return actions_[size_t(a)].pressed; }
    bool released(Action a) const { return actions_[size_t(a)].released; }
    float axis(Axis x) const;
    bool axisFromScreen(Axis x) const { return screenAxes_[size_t(x)].has_value(); }
    Vec3 acceleration() const;
    const std::vector<PointerEvent>& pointerEvents() const { return pointer_; }
    InputDevice lastDevice() const { return lastDevice_; }

    // Raw keys, for what is not an action (the developers' coin key, full screen) and for the
    // controls screen, which listens for the key to bind.
    bool getKey(Key key) const { return keyHeld_[size_t(key)]; }
    bool getKeyDown(Key key) const { return keyDown_[size_t(key)]; }
    bool getKeyUp(Key key) const { return keyUp_[size_t(key)]; }
    bool padButton(PadButton b) const { return padHeld_[size_t(b)]; }
    float padAxis(PadAxis a) const { return padAxis_[size_t(a)]; }

    InputBindings& bindings() { return bindings_; }
    const InputBindings& bindings() const { return bindings_; }

    // While a screen waits for a key to bind, keys drive no action. When it is done, the keys
    // still down stay silent until they come up, so the key just bound does not act at once.
    void captureKeys(bool capture);
    bool keysCaptured() const { return captured_; }

    // Set by the UI while a text field has the keyboard: keys drive no action then, and the
    // developers' keys stay silent.
    bool textInputActive = false;

private:
    struct ActionState {
        float strength = 0;
        bool held = false, pressed = false, released = false;
    };
    float deviceStrength(Action a, InputDevice& device) const;
    float pair(Action negative, Action positive) const { return strength(positive) - strength(negative); }

    InputBindings bindings_;
    std::array<bool, kKeyCount> keyHeld_{}, keyDown_{}, keyUp_{};
    // Went down since the last resolution: a tap that comes up again before the frame still
    // counts for one frame.
    std::array<bool, kKeyCount> keyLatch_{}, keySilent_{};
    std::array<bool, kPadButtonCount> padHeld_{}, padLatch_{};
    std::array<float, kPadAxisCount> padAxis_{};
    std::array<float, kActionCount> scripted_{};
    std::array<int, kActionCount> screenHolds_{};
    std::array<float, kActionCount> fromDevices_{};  // at the last resolution
    std::array<ActionState, kActionCount> actions_{};
    std::array<bool, kActionCount> seenHeld_{};  // at the end of the last frame
    std::array<std::optional<float>, kAxisCount> screenAxes_{};
    Vec2 mouseLook_{}, lookFrame_{};
    float wheel_ = 0, zoomFrame_ = 0;
    std::vector<PointerEvent> pointer_;
    Vec3 acceleration_{};
    InputDevice lastDevice_ = InputDevice::None;
    bool captured_ = false;
};

}  // namespace tb
