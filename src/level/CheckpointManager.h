#pragma once
// A route of checkpoints: one shown at a time, in order; the truck's turn signals point at the
// one shown. The scene shows the first itself (a trailer camera volume does, when the truck
// arrives).
#include <vector>

#include "level/FlashLight.h"
#include "platform/core/component.h"

namespace tb {
class Registry;
}

namespace game {

class CheckpointManager : public tb::Component {
public:
    int currentCheckpoint = 0;
    std::vector<tb::Ref<tb::GameObject>> checkpoints;  // the route in order
    tb::Ref<FlashLight> fLight;                        // the truck's, found at start

    void start() override;
    void NextCheckpoint();

private:
    void hideAll();
    tb::Sequence takeSignals();
};

void registerCheckpointManager(tb::Registry& registry);

}  // namespace game
