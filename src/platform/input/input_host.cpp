#include "platform/input/input_host.h"

#include <algorithm>
#include <cmath>

#include "platform/input/key_map.h"

namespace tb::input {

InputHost::InputHost(Engine& engine) : engine_(engine), onScreen_(engine) {
    bindings_.load(engine.prefs());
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
    for (SDL_GameController* have : controllers_)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(have)) == id) {
            SDL_GameControllerClose(c);
            return;
        }
    controllers_.push_back(c);
}

void InputHost::closeController(SDL_JoystickID id) {
    std::erase_if(controllers_, [&](SDL_GameController* c) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) != id) return false;
        SDL_GameControllerClose(c);
        return true;
    });
}

float InputHost::controllerAxis(SDL_GameControllerAxis axis) const {
    float best = 0;
    for (SDL_GameController* c : controllers_) {
        float v = float(SDL_GameControllerGetAxis(c, axis)) / 32767.0f;
        if (std::fabs(v) > std::fabs(best)) best = v;
    }
    best = std::clamp(best, -1.0f, 1.0f);
    return std::fabs(best) < kStickDeadZone ? 0.0f : best;
}

void InputHost::beginFrame() { engine_.input().beginFrame(); }

void InputHost::key(Key k, bool down) {
    keys_[size_t(k)] = down;
    engine_.input().setKey(k, down);
}

void InputHost::handleEvent(const SDL_Event& e, bool textEditing, bool pointerBlocked) {
    Input& in = engine_.input();
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) break;
            auto k = keyFromSdl(e.key.keysym.sym);
            if (!k) break;
            bool down = e.type == SDL_KEYDOWN;
            // While typing, keys go to the text field; a key already down may still come up.
            if (down && textEditing) break;
            key(*k, down);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID || pointerBlocked)
                break;
            pointerDown_ = true;
            in.pushPointer({PointerPhase::Press, toCanvas(float(e.button.x), float(e.button.y))});
            break;
        case SDL_MOUSEMOTION:
            if (!pointerDown_ || e.motion.which == SDL_TOUCH_MOUSEID) break;
            in.pushPointer({PointerPhase::Drag, toCanvas(float(e.motion.x), float(e.motion.y))});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID || !pointerDown_)
                break;
            pointerDown_ = false;
            in.pushPointer({PointerPhase::Release, toCanvas(float(e.button.x), float(e.button.y))});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // One finger drives the pointer, as the game's UI expects one.
            if (e.type == SDL_FINGERDOWN) {
                if (finger_ != -1 || pointerBlocked) break;
                finger_ = e.tfinger.fingerId;
            } else if (e.tfinger.fingerId != finger_) {
                break;
            }
            int w = 1280, h = 720;
            if (SDL_Window* win = SDL_GetWindowFromID(e.tfinger.windowID)) SDL_GetWindowSize(win, &w, &h);
            Vec2 at = toCanvas(e.tfinger.x * float(w), e.tfinger.y * float(h));
            PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Press
                                 : e.type == SDL_FINGERUP ? PointerPhase::Release
                                                          : PointerPhase::Drag;
            if (phase == PointerPhase::Release) finger_ = -1;
            in.pushPointer({phase, at});
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            openController(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            closeController(e.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            switch (e.cbutton.button) {
                // Start and Back are the back key: pause in a level, the exit menu elsewhere.
                case SDL_CONTROLLER_BUTTON_START:
                case SDL_CONTROLLER_BUTTON_BACK:
                    key(Key::Escape, down);
                    break;
                case SDL_CONTROLLER_BUTTON_A:
                    padControls_[size_t(Control::Throttle)] = down;
                    break;
                case SDL_CONTROLLER_BUTTON_B:
                    padControls_[size_t(Control::Brake)] = down;
                    break;
                case SDL_CONTROLLER_BUTTON_X:
                    padControls_[size_t(Control::Reverse)] = down;
                    break;
                case SDL_CONTROLLER_BUTTON_Y:
                    padControls_[size_t(Control::Camera)] = down;
                    break;
                case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
                    padControls_[size_t(Control::Horn)] = down;
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
                    padControls_[size_t(Control::SteerLeft)] = down;
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
                    padControls_[size_t(Control::SteerRight)] = down;
                    break;
                default:
                    break;
            }
            break;
        }
        default:
            break;
    }
}

void InputHost::endFrame(bool textEditing) {
    std::array<bool, kControlCount> held{};
    for (size_t i = 0; i < kControlCount; ++i) {
        auto c = Control(i);
        for (auto k : {bindings_.primary(c), bindings_.secondary(c)})
            if (k && keys_[size_t(*k)]) held[i] = true;
        held[i] = held[i] || padControls_[i];
    }
    float stickX = controllerAxis(SDL_CONTROLLER_AXIS_LEFTX);
    float gas = controllerAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    float brake = controllerAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    if (stickX < -0.5f) held[size_t(Control::SteerLeft)] = true;
    if (stickX > 0.5f) held[size_t(Control::SteerRight)] = true;
    if (gas > 0.5f) held[size_t(Control::Throttle)] = true;
    if (brake > 0.5f) held[size_t(Control::Brake)] = true;
    if (textEditing) held = {};

    auto on = [&](Control c) { return held[size_t(c)] ? 1.0f : 0.0f; };
    Input& in = engine_.input();
    float horizontal = on(Control::SteerRight) - on(Control::SteerLeft);
    if (std::fabs(stickX) > std::fabs(horizontal)) horizontal = stickX;
    float vertical = std::clamp(on(Control::Throttle) - on(Control::Brake) + gas - brake, -1.0f, 1.0f);
    in.setAxis("Horizontal", std::clamp(horizontal, -1.0f, 1.0f));
    in.setAxis("Vertical", vertical);
    // A phone lying flat reads (0, 0, -1); leaning it sideways moves x.
    float lean = (on(Control::TiltRight) - on(Control::TiltLeft)) * kTiltKeyLean;
    if (std::fabs(stickX) * kTiltKeyLean > std::fabs(lean)) lean = stickX * kTiltKeyLean;
    in.setAcceleration({lean, 0, -1});
    onScreen_.update(held);
}

void InputHost::releaseAll() {
    for (size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i]) key(Key(i), false);
    padControls_ = {};
    if (pointerDown_) {
        pointerDown_ = false;
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        engine_.input().pushPointer({PointerPhase::Release, toCanvas(float(x), float(y))});
    }
    onScreen_.releaseAll();
}

}  // namespace tb::input
