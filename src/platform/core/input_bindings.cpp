/*
 * Names the keys, controller inputs and actions, and keeps the table of what drives each action.
 * That table starts from built-in defaults; load replaces an action's movable key with the saved
 * one, rebind changes and saves it, and restoreDefaults puts the defaults back and saves them.
 * Neither load nor rebind touches the fixed keys, buttons or sticks. Key and action names double
 * as the stored form, while keysText and padText build readable text from the current table.
 */
#include "platform/core/input_bindings.h"

namespace tb {

namespace {

// Has to follow the order of the Key enum: keyName indexes by the enum's value and lookUp casts
// the index back. A missing name would still compile, leaving an empty one at the end and shifting
// those after the gap.
constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
    "Escape", "Enter", "Space", "Backspace", "Tab",
    "Up", "Down", "Left", "Right",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U",
    "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "F1", "F2", "F11", "F12",
    "LeftShift", "RightShift", "LeftCtrl", "RightCtrl",
};

// Kept apart from the key names, so "A" is a key in one table and a button in the other.
constexpr std::array<std::string_view, kPadButtonCount> kPadButtonNames = {
    "A", "B", "X", "Y", "Back", "Start", "LeftShoulder", "RightShoulder", "LeftStick", "RightStick",
    "DpadUp", "DpadDown", "DpadLeft", "DpadRight",
};

constexpr std::array<std::string_view, kPadAxisCount> kPadAxisNames = {
    "LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger",
};

// The name goes into the preference key and is matched by actionFromName, so changing it cuts an
// action off from its saved key. The label is not used for lookup and can change freely.
struct ActionInfo {
    std::string_view name;
    std::string_view label;
    bool drives;
};
constexpr std::array<ActionInfo, kActionCount> kActions = {{
    {"Throttle", "Throttle", true},
    {"Brake", "Hand brake", true},
    {"Reverse", "Reverse gear", true},
    {"SteerLeft", "Steer left", true},
    {"SteerRight", "Steer right", true},
    {"Horn", "Horn", true},
    {"Camera", "Camera", true},
    {"TiltLeft", "Tilt left", true},
    {"TiltRight", "Tilt right", true},
    {"BrakeReverse", "Brake, then reverse", true},
    {"Pause", "Pause", false},
    {"LookLeft", "Look left", false},
    {"LookRight", "Look right", false},
    {"LookUp", "Look up", false},
    {"LookDown", "Look down", false},
    {"ZoomIn", "Zoom in", false},
    {"ZoomOut", "Zoom out", false},
}};

// Remembered for an action left without a key of its own (older saves wrote it when a key
// was moved to another action).
constexpr std::string_view kUnbound = "none";

// The match is exact, including case. E appears in no parameter, so callers have to name it, as in
// lookUp<Key>.
template <class E, size_t N>
std::optional<E> lookUp(const std::array<std::string_view, N>& names, std::string_view name) {
    for (size_t i = 0; i < N; ++i)
        if (names[i] == name) return E(i);
    return std::nullopt;
}

// Steering and tilting share the left stick's x halves, so one push drives both actions. Such
// sharing is no conflict, as holderOf looks at keys only.
std::array<ActionBinding, kActionCount> defaultTable() {
    using A = Action;
    using B = PadButton;
    std::array<ActionBinding, kActionCount> t;
    // Writes by action index, so the order of the calls below does not matter. In each axis entry,
    // true means the half above 0 and false the half below.
    auto set = [&](A a, std::optional<Key> key, std::optional<Key> fixed, std::vector<B> buttons,
                   std::vector<PadAxisHalf> axes) { t[size_t(a)] = {key, fixed, std::move(buttons), std::move(axes)}; };
    set(A::Throttle, Key::W, Key::Up, {B::A}, {{PadAxis::RightTrigger, true}});
    set(A::Brake, Key::Space, std::nullopt, {B::B}, {});
    set(A::Reverse, Key::R, std::nullopt, {B::X}, {});
    set(A::SteerLeft, Key::A, Key::Left, {B::DpadLeft}, {{PadAxis::LeftX, false}});
    set(A::SteerRight, Key::D, Key::Right, {B::DpadRight}, {{PadAxis::LeftX, true}});
    set(A::Horn, Key::H, std::nullopt, {B::RightShoulder}, {});
    set(A::Camera, Key::C, std::nullopt, {B::Y}, {});
    set(A::TiltLeft, Key::Z, std::nullopt, {}, {{PadAxis::LeftX, false}});
    set(A::TiltRight, Key::X, std::nullopt, {}, {{PadAxis::LeftX, true}});
    set(A::BrakeReverse, Key::S, Key::Down, {}, {{PadAxis::LeftTrigger, true}});
    set(A::Pause, std::nullopt, Key::Escape, {B::Start, B::Back}, {});
    set(A::LookLeft, std::nullopt, std::nullopt, {}, {{PadAxis::RightX, false}});
    set(A::LookRight, std::nullopt, std::nullopt, {}, {{PadAxis::RightX, true}});
    set(A::LookUp, std::nullopt, std::nullopt, {}, {{PadAxis::RightY, false}});
    set(A::LookDown, std::nullopt, std::nullopt, {}, {{PadAxis::RightY, true}});
    set(A::ZoomIn, std::nullopt, std::nullopt, {B::DpadUp}, {});
    set(A::ZoomOut, std::nullopt, std::nullopt, {B::DpadDown}, {});
    return t;
}

}  // namespace

std::string_view keyName(Key key) { return kKeyNames[size_t(key)]; }
std::optional<Key> keyFromName(std::string_view name) { return lookUp<Key>(kKeyNames, name); }
std::string_view padButtonName(PadButton b) { return kPadButtonNames[size_t(b)]; }
std::optional<PadButton> padButtonFromName(std::string_view name) { return lookUp<PadButton>(kPadButtonNames, name); }
std::string_view padAxisName(PadAxis a) { return kPadAxisNames[size_t(a)]; }
std::optional<PadAxis> padAxisFromName(std::string_view name) { return lookUp<PadAxis>(kPadAxisNames, name); }

std::string_view actionName(Action a) { return kActions[size_t(a)].name; }
std::string_view actionLabel(Action a) { return kActions[size_t(a)].label; }
bool drivesTheTruck(Action a) { return kActions[size_t(a)].drives; }
std::optional<Action> actionFromName(std::string_view name) {
    for (size_t i = 0; i < kActionCount; ++i)
        if (kActions[i].name == name) return Action(i);
    return std::nullopt;
}
// Throttle, for example, is stored under "platform.input.Throttle".
std::string bindingStoreKey(Action a) { return "platform.input." + std::string(actionName(a)); }

InputBindings::InputBindings() : table_(defaultTable()) {}

// Checked by both load and rebind, so neither a saved text nor a player's choice can make one of
// these a movable key. Escape still works as the fixed key of Pause.
bool InputBindings::reserved(Key key) { return key == Key::Escape || key == Key::F11; }

// Fixed keys count as held too. An empty optional equals no key, so actions without one never
// match; if several actions match, the first in enum order is returned.
std::optional<Action> InputBindings::holderOf(Key key) const {
    for (size_t i = 0; i < kActionCount; ++i)
        if (table_[i].key == key || table_[i].fixedKey == key) return Action(i);
    return std::nullopt;
}

// Works on the table as it stands and does not reset it first. A saved text that is neither
// kUnbound nor the name of an allowed key leaves the action's current key in place.
void InputBindings::load(const PreferenceStore& store) {
    for (size_t i = 0; i < kActionCount; ++i) {
        std::string saved = store.getString(bindingStoreKey(Action(i)));
        if (saved == kUnbound)
            table_[i].key = std::nullopt;
        else if (auto key = keyFromName(saved); key && !reserved(*key))
            table_[i].key = *key;
    }
}

InputBindings::Outcome InputBindings::rebind(Action action, Key key, PreferenceStore& store,
                                             std::optional<Action>* holder) {
    if (reserved(key)) return Outcome::Reserved;
    std::optional<Action> other = holderOf(key);
    // Nothing is changed or saved when another action has the key. With the defaults, binding Horn
    // to W returns Taken and sets *holder to Throttle, if the caller passed a holder. Choosing the
    // action's own key again goes through as Bound.
    if (other && *other != action) {
        if (holder) *holder = other;
        return Outcome::Taken;
    }
    // Overwriting the entry also frees the action's former movable key for others.
    table_[size_t(action)].key = key;
    store.setString(bindingStoreKey(action), keyName(key));
    return Outcome::Bound;
}

void InputBindings::restoreDefaults(PreferenceStore& store) {
    table_ = defaultTable();
    // Every action is written, even one with no movable key, so that an older saved choice cannot
    // come back at the next load. LookLeft, for one, is stored as "none".
    for (size_t i = 0; i < kActionCount; ++i) {
        const auto& key = table_[i].key;
        store.setString(bindingStoreKey(Action(i)), key ? keyName(*key) : kUnbound);
    }
}

// With the defaults, Throttle gives "W / Up", Pause gives "Escape" and LookLeft an empty string.
std::string InputBindings::keysText(Action a) const {
    std::string out;
    for (const auto& k : {of(a).key, of(a).fixedKey}) {
        if (!k) continue;
        if (!out.empty()) out += " / ";
        out += keyName(*k);
    }
    return out;
}

std::string InputBindings::padText(Action a) const {
    // Indexed by the PadButton value, so the order has to match kPadButtonNames.
    static constexpr std::array<std::string_view, kPadButtonCount> kButtonLabels = {
        "A", "B", "X", "Y", "Back", "Start", "Left shoulder", "Right shoulder", "Left stick press",
        "Right stick press", "D-pad up", "D-pad down", "D-pad left", "D-pad right",
    };
    // Each axis's half below 0, then above.
    static constexpr std::array<std::array<std::string_view, 2>, kPadAxisCount> kHalfLabels = {{
        {"Left stick left", "Left stick right"},
        {"Left stick up", "Left stick down"},
        {"Right stick left", "Right stick right"},
        {"Right stick up", "Right stick down"},
        {"Left trigger", "Left trigger"},
        {"Right trigger", "Right trigger"},
    }};
    std::string out;
    // The separator goes in only before a second or later part, so a single binding stands alone
    // and no binding gives an empty string.
    auto add = [&](std::string_view part) {
        if (!out.empty()) out += " / ";
        out += part;
    };
    for (PadButton b : of(a).buttons) add(kButtonLabels[size_t(b)]);
    // The half picks the column: LeftX with positive false reads "Left stick left". Default
    // Throttle comes out as "A / Right trigger", since buttons are listed before axes.
    for (const PadAxisHalf& h : of(a).axes) add(kHalfLabels[size_t(h.axis)][h.positive ? 1 : 0]);
    return out;
}

}  // namespace tb
