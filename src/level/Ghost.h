#pragma once
// The ghost: the player's best run of this level (its recording's truck poses, see
// platform/core/recording.h) driven again beside the player's truck by a see-through truck
// (`model`, a drawing with no collider, no body and no sensor tag). Shown only when the
// "Ghost" setting is on and a best run of the level was recorded.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/recording.h"

namespace tb {
class Registry;
}

namespace game {

class Ghost : public tb::Component {
public:
    tb::Ref<tb::GameObject> model;  // shown while the ghost drives

    void start() override;
    void update() override;

    // The poses it drives; empty when it is off.
    const std::vector<tb::Recording::Pose>& poses() const { return poses_; }

private:
    std::vector<tb::Recording::Pose> poses_;
    size_t at_ = 0;
    double startedAt_ = 0;
};

void registerGhost(tb::Registry& registry);

}  // namespace game
