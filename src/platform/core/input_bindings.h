#pragma once
// The player's actions and what drives them: keys, controller buttons and controller axes.
//
// Each action has one key of the player's choosing (rebound on the controls screen and kept in
// the save under "platform.input.<Action>" as a key name, e.g. "J"; "none" for no key), and may
// have a second key that always works (the arrow keys, Escape), controller buttons and halves of
// controller axes. A key drives one action only: binding a key another action holds is refused.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/preference_store.h"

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
inline constexpr size_t kKeyCount = size_t(Key::Count);
std::string_view keyName(Key key);
std::optional<Key> keyFromName(std::string_view name);

enum class PadButton {
    A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, LeftStick, RightStick,
    DpadUp, DpadDown, DpadLeft, DpadRight,
    Count
};
inline constexpr size_t kPadButtonCount = size_t(PadButton::Count);
std::string_view padButtonName(PadButton button);
std::optional<PadButton> padButtonFromName(std::string_view name);

enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };
inline constexpr size_t kPadAxisCount = size_t(PadAxis::Count);
std::string_view padAxisName(PadAxis axis);
std::optional<PadAxis> padAxisFromName(std::string_view name);

// The stored names of the first nine (Throttle ... TiltRight) are those of older saves.
enum class Action {
    Throttle,      // drive forward: the throttle of the driving controls (backwards in reverse gear)
    Brake,         // the hand brake
    Reverse,       // the reverse-gear toggle
    SteerLeft, SteerRight,
    Horn,
    Camera,        // the next camera
    TiltLeft, TiltRight,  // lean the phone, for tilt steering
    BrakeReverse,  // brake, and once the truck stands still back up while held
    Pause,         // pause in a level, the back key elsewhere
    LookLeft, LookRight, LookUp, LookDown,  // orbit the camera
    ZoomIn, ZoomOut,
    Count
};
inline constexpr size_t kActionCount = size_t(Action::Count);
std::string_view actionName(Action action);
std::optional<Action> actionFromName(std::string_view name);
// What the controls screen calls it: "Hand brake", "Brake, then reverse".
std::string_view actionLabel(Action action);
// Actions that drive the truck: keys or a controller doing one of these fade the on-screen
// driving controls.
bool drivesTheTruck(Action action);
// The store key that remembers the action's key.
std::string bindingStoreKey(Action action);

struct PadAxisHalf {
    PadAxis axis;
    bool positive;  // the half above 0 (right, down, a pulled trigger) or below
};

struct ActionBinding {
    std::optional<Key> key;       // the player's
    std::optional<Key> fixedKey;  // always works, not rebound
    std::vector<PadButton> buttons;
    std::vector<PadAxisHalf> axes;
};

class InputBindings {
public:
    InputBindings();  // the defaults

    const ActionBinding& of(Action a) const { return table_[size_t(a)]; }
    // The action a key drives, if any.
    std::optional<Action> holderOf(Key key) const;
    // Keys that no action may take: Escape stays the back key, F11 full screen.
    static bool reserved(Key key);

    // Reads the remembered keys. A name the engine does not know keeps the default; "none"
    // leaves the action without a key of its own.
    void load(const PreferenceStore& store);

    enum class Outcome { Bound, Taken, Reserved };
    // Gives the action this key and remembers it. Refused when the key is reserved or another
    // action holds it; `holder` then names that action.
    Outcome rebind(Action action, Key key, PreferenceStore& store, std::optional<Action>* holder = nullptr);
    // Every action back to its default key, remembered.
    void restoreDefaults(PreferenceStore& store);

    // For the controls screen: "W / Up", "Space", "" without keys; "A / Right trigger".
    std::string keysText(Action a) const;
    std::string padText(Action a) const;

private:
    std::array<ActionBinding, kActionCount> table_;
};

}  // namespace tb
