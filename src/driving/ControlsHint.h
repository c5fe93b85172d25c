#pragma once
// On the first levels, for a few seconds, the controls of the device the player drives with:
// the keys (as bound), the controller's buttons or the on-screen controls. It follows the
// device: a player who picks up a controller sees its buttons.
#include "platform/builtin/widgets.h"
#include "platform/core/component.h"

namespace tb {
class Registry;
}

namespace game {

class ControlsHint : public tb::Component {
public:
    tb::Ref<tb::GameObject> panel;  // shown while the hint is up
    tb::Ref<tb::Text> hint;
    int firstLevels = 2;  // levels 0 .. firstLevels - 1 show it
    float seconds = 7.0f;

    void start() override;
    void update() override;

private:
    float left_ = 0;
};

void registerControlsHint(tb::Registry& registry);

}  // namespace game
