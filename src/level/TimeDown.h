#pragma once
// A standalone countdown: the same clock as the manager's, printed without leading zeros, that
// fails the level through the manager on its own object when it runs out. It keeps running
// after a finish and extra time does not reach it.
#include "platform/builtin/widgets.h"
#include "platform/core/component.h"

namespace tb {
class Registry;
}

namespace game {

class TimeDown : public tb::Component {
public:
    tb::Ref<tb::Text> _text;
    float seconds = 59;
    float minutes = 0;

    void update() override;

private:
    bool stopped_ = false;
};

void registerTimeDown(tb::Registry& registry);

}  // namespace game
