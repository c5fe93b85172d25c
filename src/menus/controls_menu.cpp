/*
 * Fills the controls screen and runs the rebinding of one action at a time. Listen stores the
 * action in listening_ and turns key capture on, update waits for a key press, and bind hands that
 * key to the input bindings and reports the outcome. Capture has to end together with listening_,
 * so each way out goes through stopListening.
 */
#include "menus/controls_menu.h"

#include <vector>

#include "platform/core/engine.h"
#include "platform/scenes/registry.h"
#include "state/keys.h"

namespace game {

namespace {
std::string orDash(const std::string& text) { return text.empty() ? "-" : text; }
}  // namespace

void ControlsMenu::onEnable() {
    refresh();
    say("");
    if (alwaysShown) alwaysShown->setIsOn(state::isOn(state::get(prefs(), state::kAlwaysShowControls)));
}

// Closing the screen in the middle of a rebind must also release the key capture.
void ControlsMenu::onDisable() { stopListening(); }

// Rows are collected anew on each call, so none are kept between refreshes. Each text reference is
// optional, and an action without a key or button shows "-".
void ControlsMenu::refresh() {
    const tb::InputBindings& b = input().bindings();
    std::vector<ControlsRow*> rows;
    gameObject().getComponentsInChildren(rows, true);
    for (ControlsRow* row : rows) {
        if (row->label) row->label->text = std::string(tb::actionLabel(row->action));
        if (row->keys) row->keys->text = orDash(b.keysText(row->action));
        if (row->pad) row->pad->text = orDash(b.padText(row->action));
    }
}

void ControlsMenu::say(const std::string& text) {
    if (message) message->text = text;
}

void ControlsMenu::stopListening() {
    if (!listening_) return;
    listening_.reset();
    input().captureKeys(false);
}

// An unknown name is logged and leaves an earlier wait as it was. A valid name during a wait
// simply replaces the awaited action.
void ControlsMenu::Listen(std::string name) {
    std::optional<tb::Action> action = tb::actionFromName(name);
    if (!action) {
        log().error("ControlsMenu on " + gameObject().path() + ": no action \"" + name + "\"");
        return;
    }
    listening_ = action;
    input().captureKeys(true);
    say("Press a key for " + std::string(tb::actionLabel(*action)) + " (Escape cancels)");
}

void ControlsMenu::Cancel() {
    stopListening();
    say("");
}

void ControlsMenu::update() {
    if (!listening_) return;
    const tb::Input& in = input();
    // Keys are tested in index order, so if two go down in the same frame the lower index is used
    // and the other ignored.
    for (size_t k = 0; k < tb::kKeyCount; ++k) {
        auto key = tb::Key(k);
        if (!in.getKeyDown(key)) continue;
        if (key == tb::Key::Escape)
            Cancel();
        else
            bind(*listening_, key);
        // Either branch has emptied listening_ by now, so the scan must not go on to dereference
        // it for another key.
        return;
    }
}

void ControlsMenu::bind(tb::Action action, tb::Key key) {
    // The action was passed by value, so it survives the reset of listening_.
    stopListening();
    std::optional<tb::Action> holder;
    std::string keyText(tb::keyName(key));
    switch (input().bindings().rebind(action, key, prefs(), &holder)) {
        case tb::InputBindings::Outcome::Bound:
            say(std::string(tb::actionLabel(action)) + ": " + keyText);
            break;
        case tb::InputBindings::Outcome::Taken:
            // holder is dereferenced here only, which relies on rebind filling it whenever the
            // outcome is Taken.
            say(keyText + " is taken by " + std::string(tb::actionLabel(*holder)));
            break;
        case tb::InputBindings::Outcome::Reserved:
            // Escape does not arrive here from update, which treats it as a cancel.
            say(keyText + " is kept for " + (key == tb::Key::F11 ? "full screen" : "going back"));
            break;
    }
    refresh();
}

void ControlsMenu::RestoreDefaults() {
    stopListening();
    input().bindings().restoreDefaults(prefs());
    refresh();
    say("Default controls restored");
}

void ControlsMenu::Set_AlwaysShown() {
    if (!alwaysShown) return;
    state::set(prefs(), state::kAlwaysShowControls, alwaysShown->isOn() ? state::kFlagOn : 0);
}

void registerControlsMenu(tb::Registry& r) {
    r.add<ControlsRow>()
        .field("action", &ControlsRow::action)
        .field("label", &ControlsRow::label)
        .field("keys", &ControlsRow::keys)
        .field("pad", &ControlsRow::pad);
    r.add<ControlsMenu>()
        .field("message", &ControlsMenu::message)
        .field("alwaysShown", &ControlsMenu::alwaysShown)
        .op("Listen", &ControlsMenu::Listen)
        .op("Cancel", &ControlsMenu::Cancel)
        .op("RestoreDefaults", &ControlsMenu::RestoreDefaults)
        .op("Set_AlwaysShown", &ControlsMenu::Set_AlwaysShown);
}

}  // namespace game
