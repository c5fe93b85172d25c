#pragma once
// An on-screen control that is held rather than clicked: its bindings run when the finger goes
// down, on every frame while it stays, and when it lifts. It sits on an object with a widget,
// whose rectangle takes the finger. (The driving controls are the player's actions instead, so
// that keys and controllers work them too: see ActionButton.)
#include <vector>

#include "platform/core/component.h"
#include "platform/scenes/registry.h"

namespace tb {
class Registry;
}

namespace game {

class HoldButton : public tb::Component {
public:
    std::vector<tb::Binding> onPress;
    std::vector<tb::Binding> whileHeld;
    std::vector<tb::Binding> onRelease;

    bool held() const { return held_; }

    void onPointerDown(tb::Vec2 position) override;
    void onPointerUp(tb::Vec2 position) override;
    void update() override;
    // A control hidden under the finger lets go, or the truck would keep its throttle.
    void onDisable() override;

private:
    void run(const std::vector<tb::Binding>& bindings, const char* event);
    bool held_ = false;
};

void registerHoldButton(tb::Registry& registry);

}  // namespace game
