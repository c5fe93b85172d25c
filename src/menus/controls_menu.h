#pragma once
// The controls screen of the main menu's settings: every action with the keys and controller
// buttons that drive it, one ControlsRow each below the screen's object. The player rebinds an
// action by pressing its row's button and then the new key (Escape cancels); a key another action
// holds is refused, and the message names that action. The defaults come back with one button,
// and a toggle keeps the on-screen driving controls shown while keys or a controller drive.
// Bindings live in the save (platform.input.<Action>) and take effect at once.
#include <optional>
#include <string>

#include "platform/builtin/widgets.h"
#include "platform/core/component.h"
#include "platform/core/input.h"

namespace tb {
class Registry;
}

namespace game {

class ControlsRow : public tb::Component {
public:
    tb::Action action = tb::Action::Throttle;
    tb::Ref<tb::Text> label;
    tb::Ref<tb::Text> keys;
    tb::Ref<tb::Text> pad;
};

class ControlsMenu : public tb::Component {
public:
    tb::Ref<tb::Text> message;
    tb::Ref<tb::Toggle> alwaysShown;

    void onEnable() override;
    void onDisable() override;
    void update() override;

    void Listen(std::string action);  // the rows' buttons, with the action's name
    void Cancel();
    void RestoreDefaults();
    void Set_AlwaysShown();

    std::optional<tb::Action> listening() const { return listening_; }

private:
    void refresh();
    void say(const std::string& text);
    void stopListening();
    void bind(tb::Action action, tb::Key key);

    std::optional<tb::Action> listening_;
};

void registerControlsMenu(tb::Registry& registry);

}  // namespace game
