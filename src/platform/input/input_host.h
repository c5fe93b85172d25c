#pragma once
// The window's devices as the engine's raw input: SDL's keyboard, mouse, touch and game
// controller events become engine keys, controller buttons and axes, pointer events in
// reference-canvas pixels, right-button look and wheel notches. What they mean is the engine's
// business (its bindings, in the input phase of the frame); this knows no action and no scene.
#include <SDL.h>

#include <functional>
#include <vector>

#include "platform/core/input.h"

namespace tb::input {

class InputHost {
public:
    explicit InputHost(Input& input);
    ~InputHost();
    InputHost(const InputHost&) = delete;
    InputHost& operator=(const InputHost&) = delete;

    // Window pixels to reference-canvas pixels.
    std::function<Vec2(float x, float y)> toCanvas = [](float x, float y) { return Vec2{x, y}; };

    void beginFrame();
    // `textEditing`: a text field has the keyboard, so keys type instead of going down.
    // `pointerBlocked`: something covers the game's UI (a full-screen ad), so the pointer is not
    // the game's.
    void handleEvent(const SDL_Event& e, bool textEditing, bool pointerBlocked);
    // After the frame's events: the controllers' sticks and triggers as they stand now.
    void endFrame();
    // The window lost focus: every key, button and stick lets go, and a held pointer is released,
    // so nothing stays stuck down.
    void releaseAll();

private:
    void openController(int index);
    void closeController(SDL_JoystickID id);

    Input& input_;
    std::vector<SDL_GameController*> controllers_;
    bool pointerDown_ = false;
    bool lookDrag_ = false;
    SDL_FingerID finger_ = -1;
};

}  // namespace tb::input
