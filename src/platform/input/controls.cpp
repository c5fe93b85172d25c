/*
 * Keeps one changeable key per control, plus fixed arrow-key alternatives, and mirrors the
 * changeable ones in a preference store. Construction fills in the defaults, load lays saved
 * choices over them, and bind updates the array and the store together. The name and key tables
 * are indexed by the Control value, so both must follow the enum's order.
 */
#include "platform/input/controls.h"

namespace tb::input {

namespace {
constexpr std::array<std::string_view, kControlCount> kNames = {
    "Throttle", "Brake", "Reverse", "SteerLeft", "SteerRight", "Horn", "Camera", "TiltLeft", "TiltRight"};
constexpr std::array<Key, kControlCount> kDefaults = {Key::W, Key::Space, Key::R, Key::A, Key::D,
                                                      Key::H, Key::C,     Key::Z, Key::X};
// Remembered for a control whose key was given to another one.
constexpr std::string_view kUnbound = "none";
}  // namespace

std::string_view controlName(Control c) { return kNames[size_t(c)]; }

std::optional<Control> controlFromName(std::string_view name) {
    for (size_t i = 0; i < kControlCount; ++i)
        if (kNames[i] == name) return Control(i);
    return std::nullopt;
}

std::string bindingStoreKey(Control c) { return "platform.input." + std::string(controlName(c)); }

Key ControlBindings::defaultKey(Control c) { return kDefaults[size_t(c)]; }

ControlBindings::ControlBindings() {
    for (size_t i = 0; i < kControlCount; ++i) primary_[i] = kDefaults[i];
}

void ControlBindings::load(const PreferenceStore& store) {
    for (size_t i = 0; i < kControlCount; ++i) {
        std::string saved = store.getString(bindingStoreKey(Control(i)));
        // Tested before the key names, so a control that lost its key stays unbound at the next
        // load instead of returning to its default.
        if (saved == kUnbound)
            primary_[i] = std::nullopt;
        else if (auto key = keyFromName(saved))
            primary_[i] = *key;
    }
}

void ControlBindings::bind(Control c, Key key, PreferenceStore& store) {
    // From the defaults, binding Horn to W empties Throttle and stores "none" for it; Horn then
    // takes W and its old key H is free.
    for (size_t i = 0; i < kControlCount; ++i)
        if (i != size_t(c) && primary_[i] == key) {
            primary_[i] = std::nullopt;
            store.setString(bindingStoreKey(Control(i)), kUnbound);
        }
    primary_[size_t(c)] = key;
    store.setString(bindingStoreKey(c), keyName(key));
}

std::optional<Key> ControlBindings::secondary(Control c) const {
    switch (c) {
        case Control::Throttle:
            return Key::Up;
        case Control::Brake:
            return Key::Down;
        case Control::SteerLeft:
            return Key::Left;
        case Control::SteerRight:
            return Key::Right;
        default:
            return std::nullopt;
    }
}

// An unbound primary is an empty optional, which equals no key.
bool ControlBindings::isBound(Control c, Key key) const { return primary(c) == key || secondary(c) == key; }

}  // namespace tb::input
