#pragma once
// An on-screen control that is an action of the player's (a pedal, an arrow, the horn): a finger
// on it holds the action as a key would, and lifting it lets go. It shows itself pressed (darker
// and a little smaller) while the action is held, whichever device holds it, and also while any
// action of `litBy` is held (the brake pedal for the key that brakes and backs up).
// It sits on an object with a widget, whose rectangle takes the finger.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/input.h"

namespace tb {

class Registry;
class Image;

class ActionButton : public Component {
public:
    Action action = Action::Throttle;
    std::vector<Action> litBy;

    // Whether it shows pressed now.
    bool lit() const { return lit_; }
    bool fingerOn() const { return finger_; }

    void awake() override;
    void onPointerDown(Vec2 position) override;
    void onPointerUp(Vec2 position) override;
    // A control hidden under the finger lets go, or the truck would keep its throttle.
    void onDisable() override;
    void lateUpdate() override;

private:
    Ref<Image> image_;
    Color baseColor_{};
    Vec2 baseSize_{};
    bool finger_ = false;
    bool lit_ = false;
};

void registerActionButton(Registry& registry);

}  // namespace tb
