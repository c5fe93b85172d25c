/*
 * Turns raw keyboard, mouse, controller and script state into action strengths, press and release
 * edges, and axis values. The device setters only record state; resolve reads it through the
 * bindings once a frame, spends the latches and mouse travel, and works out the look and zoom
 * amounts. On-screen calls write the same action states directly, and their hold counts override
 * the devices in resolve. Edges are measured against what endOfFrame recorded, so that call has to
 * come after the game has read the frame.
 */
#include "platform/core/input.h"

#include <algorithm>
#include <cmath>

namespace tb {

namespace {

struct AxisInfo {
    std::string_view name;
    Action negative, positive;
};
// Rows stand in the order of the Axis enum, because axisName, setAxis and axis index them by the
// enum's value.
constexpr std::array<AxisInfo, kAxisCount> kAxes = {{
    {"Steer", Action::SteerLeft, Action::SteerRight},
    {"Drive", Action::BrakeReverse, Action::Throttle},
    {"Tilt", Action::TiltLeft, Action::TiltRight},
    {"LookX", Action::LookLeft, Action::LookRight},
    {"LookY", Action::LookUp, Action::LookDown},
    {"Zoom", Action::ZoomOut, Action::ZoomIn},
}};

// NaN and infinity become 0 before the clamp, since std::clamp would let NaN through.
float clean(float v, float lo, float hi) { return std::isfinite(v) ? std::clamp(v, lo, hi) : 0.0f; }

// A stick's travel past the dead zone, rescaled so that full travel is still 1.
float pastDeadZone(float v) {
    // Negative input ends here too, which lets deviceStrength pass -v for the half that points the
    // other way. A travel of 0.575 gives 0.425 / 0.85 = 0.5, the press point.
    if (v <= Input::kDeadZone) return 0;
    return std::min(1.0f, (v - Input::kDeadZone) / (1 - Input::kDeadZone));
}

}  // namespace

std::string_view axisName(Axis axis) { return kAxes[size_t(axis)].name; }

std::optional<Axis> axisFromName(std::string_view name) {
    if (name == "Horizontal") return Axis::Steer;
    if (name == "Vertical") return Axis::Drive;
    for (size_t i = 0; i < kAxisCount; ++i)
        if (kAxes[i].name == name) return Axis(i);
    return std::nullopt;
}

// Latches, mouse travel and wheel notches stay, because resolve clears them once it has used them.
void Input::beginFrame() {
    keyDown_.fill(false);
    keyUp_.fill(false);
    pointer_.clear();
}

void Input::setKey(Key key, bool down) {
    size_t i = size_t(key);
    // Only a change makes an edge, so a repeated down report for a held key does nothing.
    if (down && !keyHeld_[i]) keyDown_[i] = keyLatch_[i] = true;
    if (!down && keyHeld_[i]) {
        keyUp_[i] = true;
        // Coming up ends the silence set by captureKeys, so the next press acts again.
        keySilent_[i] = false;
    }
    keyHeld_[i] = down;
}

void Input::setPadButton(PadButton button, bool down) {
    size_t i = size_t(button);
    if (down && !padHeld_[i]) padLatch_[i] = true;
    padHeld_[i] = down;
}

void Input::setPadAxis(PadAxis axis, float value) { padAxis_[size_t(axis)] = clean(value, -1, 1); }

void Input::setAxis(Axis axis, float value) {
    value = clean(value, -1, 1);
    const AxisInfo& info = kAxes[size_t(axis)];
    // Both halves are written each time, so a change of sign lets go of the other side: -0.4 gives
    // the negative action 0.4 and the positive one 0.
    scripted_[size_t(info.positive)] = std::max(0.0f, value);
    scripted_[size_t(info.negative)] = std::max(0.0f, -value);
}

void Input::setStrength(Action action, float value) { scripted_[size_t(action)] = clean(value, 0, 1); }

void Input::addMouseLook(Vec2 d) {
    if (std::isfinite(d.x) && std::isfinite(d.y)) mouseLook_ = mouseLook_ + d;
}

void Input::addMouseWheel(float notches) {
    if (std::isfinite(notches)) wheel_ += notches;
}

void Input::releaseDevices() {
    // Keys go through setKey so that each held one gets its up edge and loses any silence.
    // On-screen holds are not touched.
    for (size_t i = 0; i < kKeyCount; ++i)
        if (keyHeld_[i]) setKey(Key(i), false);
    padHeld_.fill(false);
    padAxis_.fill(0);
    scripted_.fill(0);
}

void Input::pressAction(Action action) {
    size_t i = size_t(action);
    // Holds are counted, so two controls on one action keep it held until both let go.
    ++screenHolds_[i];
    if (drivesTheTruck(action)) lastDevice_ = InputDevice::Screen;
    ActionState& s = actions_[i];
    s.strength = 1;
    if (!s.held) s.held = s.pressed = true;
}

void Input::releaseAction(Action action) {
    size_t i = size_t(action);
    if (screenHolds_[i] > 0) --screenHolds_[i];
    if (screenHolds_[i] > 0) return;
    ActionState& s = actions_[i];
    // Falls back to what the devices gave at the last resolve: if a key still holds the action at
    // 1, it stays held and no release is reported.
    s.strength = fromDevices_[i];
    if (s.held && s.strength < kPressPoint) {
        s.held = false;
        s.released = true;
    }
}

void Input::holdAxis(Axis axis, float value) {
    screenAxes_[size_t(axis)] = clean(value, -1, 1);
    lastDevice_ = InputDevice::Screen;
}

void Input::releaseAxis(Axis axis) { screenAxes_[size_t(axis)].reset(); }

void Input::captureKeys(bool capture) {
    if (captured_ && !capture)
        for (size_t i = 0; i < kKeyCount; ++i) keySilent_[i] = keyHeld_[i];
    captured_ = capture;
}

float Input::deviceStrength(Action a, InputDevice& device) const {
    const ActionBinding& b = bindings_.of(a);
    float s = 0;
    // Keys are read first and so name the device; buttons, sticks and scripted values fill it in
    // only while it is None. The result is the strongest source, not a sum.
    if (!textInputActive && !captured_)
        for (const auto& k : {b.key, b.fixedKey}) {
            if (!k) continue;
            size_t i = size_t(*k);
            if ((keyHeld_[i] || keyLatch_[i]) && !keySilent_[i]) {
                s = 1;
                device = InputDevice::Keyboard;
            }
        }
    for (PadButton button : b.buttons)
        if (padHeld_[size_t(button)] || padLatch_[size_t(button)]) {
            s = 1;
            if (device == InputDevice::None) device = InputDevice::Controller;
        }
    for (const PadAxisHalf& h : b.axes) {
        float v = padAxis_[size_t(h.axis)];
        float travel = pastDeadZone(h.positive ? v : -v);
        if (travel > s) {
            s = travel;
            if (device == InputDevice::None) device = InputDevice::Controller;
        }
    }
    // A script's held axis stands for a controller's stick.
    if (scripted_[size_t(a)] > s) {
        s = scripted_[size_t(a)];
        if (device == InputDevice::None) device = InputDevice::Controller;
    }
    return s;
}

void Input::resolve(double realDeltaTime) {
    for (size_t i = 0; i < kActionCount; ++i) {
        InputDevice device = InputDevice::None;
        float fromDevices = deviceStrength(Action(i), device);
        fromDevices_[i] = fromDevices;
        ActionState& s = actions_[i];
        // Taken from seenHeld_ rather than s.held, which an on-screen control may have changed
        // since the last frame ended.
        bool was = seenHeld_[i];
        s.strength = screenHolds_[i] > 0 ? 1.0f : fromDevices;
        s.held = s.strength >= kPressPoint;
        s.pressed = s.held && !was;
        s.released = !s.held && was;
        if (s.pressed && screenHolds_[i] == 0 && drivesTheTruck(Action(i)) && device != InputDevice::None)
            lastDevice_ = device;
    }
    // Cleared only after the loop, because one key or button may serve several actions.
    keyLatch_.fill(false);
    padLatch_.fill(false);

    float dt = std::isfinite(realDeltaTime) ? float(std::max(0.0, realDeltaTime)) : 0.0f;
    // Has to follow the loop, since pair reads the new strengths. Held actions are rates and take
    // dt, while mouse travel is already an amount: a full stick for 0.02 s gives 0.02, a 100-pixel
    // drag 0.25.
    lookFrame_ = {pair(Action::LookLeft, Action::LookRight) * dt + mouseLook_.x / kMouseLookPixels,
                  pair(Action::LookUp, Action::LookDown) * dt + mouseLook_.y / kMouseLookPixels};
    zoomFrame_ = pair(Action::ZoomOut, Action::ZoomIn) * dt + wheel_ * kZoomPerNotch;
    mouseLook_ = {};
    wheel_ = 0;
}

void Input::endOfFrame() {
    for (size_t i = 0; i < kActionCount; ++i) seenHeld_[i] = actions_[i].held;
}

float Input::axis(Axis x) const {
    // A value fed by the screen replaces the devices' result. For look and zoom it is returned as
    // it stands, with no time step applied.
    if (const auto& fed = screenAxes_[size_t(x)]) return *fed;
    switch (x) {
        case Axis::LookX:
            return lookFrame_.x;
        case Axis::LookY:
            return lookFrame_.y;
        case Axis::Zoom:
            return zoomFrame_;
        default:
            return std::clamp(pair(kAxes[size_t(x)].negative, kAxes[size_t(x)].positive), -1.0f, 1.0f);
    }
}

Vec3 Input::acceleration() const {
    // A phone lying flat reads (0, 0, -1); leaning it sideways moves x.
    float tilt = axis(Axis::Tilt);
    // Tilt replaces the x part instead of adding to it: a full right tilt gives x = 0.25 whatever
    // was last set.
    if (tilt == 0) return acceleration_;
    return {tilt * kTiltLean, acceleration_.y, acceleration_.z};
}

}  // namespace tb
