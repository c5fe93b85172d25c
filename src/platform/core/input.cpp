#include "platform/core/input.h"

namespace tb {

namespace {
constexpr std::array<std::string_view, size_t(Key::Count)> kNames = {
    "Escape", "Enter", "Space", "Backspace", "Tab",
    "Up", "Down", "Left", "Right",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U",
    "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "F1", "F2", "F11", "F12",
    "LeftShift", "RightShift", "LeftCtrl", "RightCtrl",
};
}  // namespace

std::string_view keyName(Key key) { return kNames[size_t(key)]; }

std::optional<Key> keyFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return Key(i);
    return std::nullopt;
}

void Input::beginFrame() {
    down_.fill(false);
    up_.fill(false);
    pointer_.clear();
}

void Input::setKey(Key key, bool down) {
    size_t i = size_t(key);
    if (down && !held_[i]) down_[i] = true;
    if (!down && held_[i]) up_[i] = true;
    held_[i] = down;
}

float Input::axis(std::string_view name) const {
    auto it = axes_.find(std::string(name));
    return it == axes_.end() ? 0.0f : it->second;
}

}  // namespace tb
