#pragma once
// The finish panel's par line: the player's own time on the level beside its par time, the
// autopilot's ("0:15, par 0:13"). The player's time runs from the level's start to the finish.
#include <optional>
#include <string>

#include "level/ParkingManager.h"
#include "platform/builtin/widgets.h"
#include "platform/core/component.h"

namespace tb {
class Registry;
}

namespace game {

class ParTime : public tb::Component {
public:
    tb::Ref<tb::Text> label;
    tb::Ref<ParkingManager> manager;

    void start() override;
    void update() override;

private:
    double startedAt_ = 0;
    std::optional<double> par_;
    bool written_ = false;
};

void registerParTime(tb::Registry& registry);

}  // namespace game
