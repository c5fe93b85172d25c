#pragma once
// A view straight down on the truck that follows it: north up, or turning with the truck so that
// its nose points up the screen (the player's choice, kept in the save under "TopViewTurns").
// The zoom action raises and lowers it.
#include "platform/builtin/widgets.h"
#include "platform/core/component.h"

namespace tb {
class Registry;
}

namespace game {

class TopDownCamera : public tb::Component {
public:
    tb::Ref<tb::Transform> target;  // the truck, found at start (tagged "Player")
    float height = 28.0f;
    float minHeight = 12.0f, maxHeight = 80.0f;
    float followDamping = 6.0f;
    float turnDamping = 4.0f;
    bool turnWithTruck = false;      // read from the save at start
    tb::Ref<tb::Button> turnButton;  // shown while this view is the one on screen; it says the choice

    void start() override;
    void lateUpdate() override;
    // Switches between north up and turning with the truck, and keeps the choice.
    void ToggleTurn();

private:
    tb::Sequence findTruck();
    float yaw_ = 0;
    bool placed_ = false;
};

void registerTopDownCamera(tb::Registry& registry);

}  // namespace game
