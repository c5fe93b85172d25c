#pragma once
// One checkpoint of a route: pulses in height so the driver sees it, and hands the route on to
// the next checkpoint when the truck drives through it.
#include "platform/core/component.h"

namespace tb {
class Registry;
}

namespace game {

class CheckpointManager;

class Checkpoint : public tb::Component {
public:
    float maxSize = 4.0f;    // tall height of the pulse (local scale y)
    float minSize = 1.4f;    // short height
    float delayTime = 0.3f;  // seconds between pulse changes
    float speed = 7.0f;      // how fast the height follows its target
    float sizeTemp = 0.0f;   // current target height; the own height at start
    bool state = false;      // true: the target is maxSize
    tb::Ref<tb::Transform> trans;
    tb::Ref<CheckpointManager> man;

    void awake() override;
    void start() override;
    void update() override;
    void onTriggerEnter(tb::Component& other) override;

private:
    tb::Sequence pulse();
};

void registerCheckpoint(tb::Registry& registry);

}  // namespace game
