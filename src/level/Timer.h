#pragma once
// A count-up stopwatch label: minutes, seconds and hundredths of game time since it started.
#include "platform/builtin/widgets.h"
#include "platform/core/component.h"

namespace tb {
class Registry;
}

namespace game {

class Timer : public tb::Component {
public:
    tb::Ref<tb::Text> timerLabel;
    float timecount = 0;
    float starttime = 0;
    int fraction = 0;
    int minutes = 0;
    int seconds = 0;

    void start() override;
    void update() override;
};

void registerTimer(tb::Registry& registry);

}  // namespace game
