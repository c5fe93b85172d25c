/*
 * Translates SDL key codes, controller buttons and controller axes into the engine's enums through
 * three stateless functions. Each returns an empty optional for an input that has no counterpart
 * here, and InputHost skips those. Supporting another key or button means adding a case here as
 * well as the enum value.
 */
#include "platform/input/key_map.h"

namespace tb::input {

std::optional<Key> keyFromSdl(SDL_Keycode k) {
    // SDL's letter codes run consecutively, as ASCII does, so the offset carries over: SDLK_d is
    // SDLK_a + 3 and becomes Key::A + 3. This needs A to Z to be consecutive and in order in Key
    // too.
    if (k >= SDLK_a && k <= SDLK_z) return Key(int(Key::A) + int(k - SDLK_a));
    // The same offset rule needs Num0 to Num9 in order. Keypad digits have other SDL codes,
    // outside this range, and fall through to the empty result.
    if (k >= SDLK_0 && k <= SDLK_9) return Key(int(Key::Num0) + int(k - SDLK_0));
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;  // the device's back button is the back key
        // Both Enter keys give one engine key, so the engine can't tell them apart.
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_F1:
            return Key::F1;
        case SDLK_F2:
            return Key::F2;
        case SDLK_F11:
            return Key::F11;
        case SDLK_F12:
            return Key::F12;
        case SDLK_LSHIFT:
            return Key::LeftShift;
        case SDLK_RSHIFT:
            return Key::RightShift;
        case SDLK_LCTRL:
            return Key::LeftCtrl;
        case SDLK_RCTRL:
            return Key::RightCtrl;
        default:
            return std::nullopt;
    }
}

std::optional<PadButton> padButtonFromSdl(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return PadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return PadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
        // Buttons without a case, such as the guide button, end here.
        default: return std::nullopt;
    }
}

// InputHost::endFrame calls this for each SDL axis index and polls those that map.
std::optional<PadAxis> padAxisFromSdl(SDL_GameControllerAxis axis) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: return PadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY: return PadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX: return PadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY: return PadAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return PadAxis::LeftTrigger;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return PadAxis::RightTrigger;
        default: return std::nullopt;
    }
}

}  // namespace tb::input
