#pragma once
// Feeds the window's keyboard, mouse, touch and game-controller events into the engine's input
// for one frame: keys, pointer press/drag/release in reference-canvas pixels, the axes
// "Horizontal" and "Vertical", the accelerometer (tilted by the controller's stick or the two
// tilt keys) and the on-screen driving controls.
#include <SDL.h>

#include <array>
#include <functional>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/controls.h"
#include "platform/input/on_screen_controls.h"

namespace tb::input {

// How far the tilt keys lean the device: enough for full lock at the game's usual sensitivity.
inline constexpr float kTiltKeyLean = 0.25f;
inline constexpr float kStickDeadZone = 0.15f;

class InputHost {
public:
    explicit InputHost(Engine& engine);
    ~InputHost();

    // Window pixels to reference-canvas pixels.
    std::function<Vec2(float x, float y)> toCanvas = [](float x, float y) { return Vec2{x, y}; };

    void beginFrame();
    // `textEditing`: a text field has the keyboard, so keys type instead of driving.
    // `pointerBlocked`: something covers the game's UI (a full-screen ad), so the pointer is not
    // the game's.
    void handleEvent(const SDL_Event& e, bool textEditing, bool pointerBlocked);
    void endFrame(bool textEditing);
    // The window lost focus: every key and control goes up so nothing stays stuck down.
    void releaseAll();

    ControlBindings& bindings() { return bindings_; }

private:
    void key(Key k, bool down);
    void openController(int index);
    void closeController(SDL_JoystickID id);
    float controllerAxis(SDL_GameControllerAxis axis) const;

    Engine& engine_;
    ControlBindings bindings_;
    OnScreenControls onScreen_;
    std::array<bool, size_t(Key::Count)> keys_{};
    std::array<bool, kControlCount> padControls_{};
    std::vector<SDL_GameController*> controllers_;
    bool pointerDown_ = false;
    SDL_FingerID finger_ = -1;
};

}  // namespace tb::input
