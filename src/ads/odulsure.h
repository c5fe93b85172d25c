#pragma once
// Extra time for a timed level whose clock ran out: five more minutes for a watched rewarded video.
#include "platform/ads/ad_types.h"
#include "platform/core/component.h"

namespace tb {
class Registry;
}

namespace game {

class odulsure : public tb::Component {
public:
    tb::Ref<tb::GameObject> failkapat;  // the part of the failure panel that closes on the reward

    void ac();
    void OyuncuyuOdullendirsure(const tb::ads::Reward& odul);
    // For developers: the extra time without a video.
    void debugss();
};

void registerOdulsure(tb::Registry& registry);

}  // namespace game
