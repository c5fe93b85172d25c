/*
 * Turns SDL events into calls on the engine's Input and owns the open controllers. Events update
 * keys, buttons and the pointer as they arrive, while sticks and triggers are polled in endFrame,
 * since axis motion events are not handled. Mouse and touch both become Press, Drag and Release;
 * pointerDown_, lookDrag_ and finger_ carry a gesture's state from one event to the next.
 */
#include "platform/input/input_host.h"

#include <algorithm>
#include <cmath>

#include "platform/input/key_map.h"

namespace tb::input {

InputHost::InputHost(Input& input) : input_(input) {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) openController(i);
}

InputHost::~InputHost() {
    for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
}

void InputHost::openController(int index) {
    if (!SDL_IsGameController(index)) return;
    SDL_GameController* c = SDL_GameControllerOpen(index);
    if (!c) return;
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    // SDL also announces controllers that were attached at startup, so one opened by the
    // constructor can come here again. SDL counts opens per device; closing the second one keeps a
    // single entry and a single open for each.
    for (SDL_GameController* have : controllers_)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(have)) == id) {
            SDL_GameControllerClose(c);
            return;
        }
    controllers_.push_back(c);
}

// Takes an instance id, which stays with a device, unlike the device index that openController
// takes.
void InputHost::closeController(SDL_JoystickID id) {
    std::erase_if(controllers_, [&](SDL_GameController* c) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) != id) return false;
        SDL_GameControllerClose(c);
        return true;
    });
}

void InputHost::beginFrame() { input_.beginFrame(); }

void InputHost::handleEvent(const SDL_Event& e, bool textEditing, bool pointerBlocked) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) break;
            auto k = keyFromSdl(e.key.keysym.sym);
            if (!k) break;
            bool down = e.type == SDL_KEYDOWN;
            // While typing, keys go to the text field; a key already down may still come up.
            if (down && textEditing) break;
            input_.setKey(*k, down);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            // SDL can send mouse events made from touches; the finger cases handle those, and
            // taking both would press twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || pointerBlocked) break;
            if (e.button.button == SDL_BUTTON_RIGHT) lookDrag_ = true;
            if (e.button.button != SDL_BUTTON_LEFT) break;
            pointerDown_ = true;
            input_.pushPointer({PointerPhase::Press, toCanvas(float(e.button.x), float(e.button.y))});
            break;
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            Vec2 at = toCanvas(float(e.motion.x), float(e.motion.y));
            if (lookDrag_) {
                // Both ends go through toCanvas, so the look distance is in canvas pixels. If
                // toCanvas halves its input, x = 200 with xrel = 10 gives 100 - 95 = 5.
                Vec2 from = toCanvas(float(e.motion.x - e.motion.xrel), float(e.motion.y - e.motion.yrel));
                input_.addMouseLook(at - from);
            }
            if (pointerDown_) input_.pushPointer({PointerPhase::Drag, at});
            break;
        }
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            if (e.button.button == SDL_BUTTON_RIGHT) lookDrag_ = false;
            // A Release is sent only after a Press that got through. pointerBlocked is not tested,
            // so a press begun before the block still ends.
            if (e.button.button != SDL_BUTTON_LEFT || !pointerDown_) break;
            pointerDown_ = false;
            input_.pushPointer({PointerPhase::Release, toCanvas(float(e.button.x), float(e.button.y))});
            break;
        case SDL_MOUSEWHEEL: {
            if (pointerBlocked) break;
            float notches = e.wheel.preciseY;
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            input_.addMouseWheel(notches);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // One finger drives the pointer, as the game's UI expects one.
            if (e.type == SDL_FINGERDOWN) {
                // -1 means no finger is followed; further fingers are ignored until that one
                // lifts.
                if (finger_ != -1 || pointerBlocked) break;
                finger_ = e.tfinger.fingerId;
            } else if (e.tfinger.fingerId != finger_) {
                break;
            }
            // SDL gives touch positions as fractions of the window: 0.5 across a 1280-wide window
            // is x = 640. The initial size serves when the window is not found.
            int w = 1280, h = 720;
            if (SDL_Window* win = SDL_GetWindowFromID(e.tfinger.windowID)) SDL_GetWindowSize(win, &w, &h);
            Vec2 at = toCanvas(e.tfinger.x * float(w), e.tfinger.y * float(h));
            PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Press
                                 : e.type == SDL_FINGERUP ? PointerPhase::Release
                                                          : PointerPhase::Drag;
            if (phase == PointerPhase::Release) finger_ = -1;
            input_.pushPointer({phase, at});
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            openController(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            closeController(e.cdevice.which);
            // endFrame sets no axes once the list is empty, so a stick held while unplugging would
            // keep its last value.
            if (controllers_.empty())
                for (size_t a = 0; a < kPadAxisCount; ++a) input_.setPadAxis(PadAxis(a), 0);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (auto b = padButtonFromSdl(e.cbutton.button)) input_.setPadButton(*b, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        default:
            break;
    }
}

void InputHost::endFrame() {
    // Without a controller the sticks are left to whoever else sets them (a script played into
    // the window).
    if (controllers_.empty()) return;
    // With several controllers, each stick reads as the one pushed furthest.
    for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a) {
        auto axis = padAxisFromSdl(SDL_GameControllerAxis(a));
        if (!axis) continue;
        float best = 0;
        for (SDL_GameController* c : controllers_) {
            // The sign is kept while sizes are compared: 0.2 on one controller and -0.8 on another
            // give -0.8.
            float v = float(SDL_GameControllerGetAxis(c, SDL_GameControllerAxis(a))) / 32767.0f;
            if (std::fabs(v) > std::fabs(best)) best = v;
        }
        input_.setPadAxis(*axis, best);
    }
}

void InputHost::releaseAll() {
    input_.releaseDevices();
    lookDrag_ = false;
    if (pointerDown_) {
        // Cleared here so that the later button-up event does not send a second Release.
        pointerDown_ = false;
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        input_.pushPointer({PointerPhase::Release, toCanvas(float(x), float(y))});
    }
}

}  // namespace tb::input
