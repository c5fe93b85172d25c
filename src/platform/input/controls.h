#pragma once
// The driving controls a keyboard or a game controller stands in for. Each control presses the
// on-screen control of the same name in the scene (an object named "Throttle", "Brake", ...):
// its buttons click and its components see pointer down when the key goes down and pointer up
// when it comes back, as a finger on the screen would. The keys are the player's to change;
// they are remembered in the store under "platform.input.<Control>" (a key name, e.g. "W").
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/input.h"
#include "platform/core/preference_store.h"

namespace tb::input {

enum class Control {
    Throttle,
    Brake,
    Reverse,
    SteerLeft,
    SteerRight,
    Horn,
    Camera,
    TiltLeft,
    TiltRight,
    Count
};
inline constexpr size_t kControlCount = size_t(Control::Count);

// The control's name: also the name of the on-screen object it presses.
std::string_view controlName(Control c);
std::optional<Control> controlFromName(std::string_view name);
// The store key that remembers the control's key.
std::string bindingStoreKey(Control c);

class ControlBindings {
public:
    ControlBindings();  // the defaults
    // Reads the remembered keys; a key name the engine does not know keeps the default.
    void load(const PreferenceStore& store);
    // Binds and remembers. A key taken by another control is moved here, leaving that one free.
    void bind(Control c, Key key, PreferenceStore& store);

    std::optional<Key> primary(Control c) const { return primary_[size_t(c)]; }
    // The arrow keys steer and drive too, whatever the primary keys are.
    std::optional<Key> secondary(Control c) const;
    bool isBound(Control c, Key key) const;

    static Key defaultKey(Control c);

private:
    std::array<std::optional<Key>, kControlCount> primary_;
};

}  // namespace tb::input
