#pragma once
// The input state of one frame, fed by the host (the window's event loop, or a sim script)
// before the frame runs. "Down" and "up" hold only for the frame in which they happened.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"

namespace tb {

enum class Key {
    Escape, Enter, Space, Backspace, Tab,
    Up, Down, Left, Right,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    F1, F2, F11, F12,
    LeftShift, RightShift, LeftCtrl, RightCtrl,
    Count
};

std::string_view keyName(Key key);
std::optional<Key> keyFromName(std::string_view name);

enum class PointerPhase { Press, Drag, Release };

struct PointerEvent {
    PointerPhase phase;
    Vec2 position;  // reference-canvas pixels, origin top-left
};

class Input {
public:
    // Host side.
    void beginFrame();  // forgets this frame's downs, ups and pointer events
    void setKey(Key key, bool down);
    void setAxis(std::string_view name, float value) { axes_[std::string(name)] = value; }
    void pushPointer(PointerEvent e) { pointer_.push_back(e); }
    void setAcceleration(Vec3 a) { acceleration_ = a; }

    // Game side.
    bool getKey(Key key) const { return held_[size_t(key)]; }
    bool getKeyDown(Key key) const { return down_[size_t(key)]; }
    bool getKeyUp(Key key) const { return up_[size_t(key)]; }
    float axis(std::string_view name) const;
    Vec3 acceleration() const { return acceleration_; }
    const std::vector<PointerEvent>& pointerEvents() const { return pointer_; }

    // Set by the UI while a text field has the keyboard: developer keys stay silent then.
    bool textInputActive = false;

private:
    std::array<bool, size_t(Key::Count)> held_{}, down_{}, up_{};
    std::unordered_map<std::string, float> axes_;
    std::vector<PointerEvent> pointer_;
    Vec3 acceleration_{};
};

}  // namespace tb
