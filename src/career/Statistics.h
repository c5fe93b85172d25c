#pragma once
// The statistics panel: career totals, the coin balance and the experience bar.
#include "platform/builtin/widgets.h"
#include "platform/core/component.h"

namespace tb {
class Registry;
}

namespace game {

class Statistics : public tb::Component {
public:
    tb::Ref<tb::Text> TotalPassed;
    tb::Ref<tb::Text> TotalFailed;
    tb::Ref<tb::Text> PassedLevels;
    tb::Ref<tb::Text> TotalCollisions;
    tb::Ref<tb::Text> TotalScores;
    tb::Ref<tb::Text> levelXpTXT;
    tb::Ref<tb::Slider> levelXP;

    void start() override;
    void LoadState();
};

void registerStatistics(tb::Registry& registry);

}  // namespace game
