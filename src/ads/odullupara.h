#pragma once
// A coin video: 100 coins through the wallet for a watched rewarded video, then the offer closes.
#include "garage/T_Money.h"
#include "platform/ads/ad_types.h"
#include "platform/core/component.h"

namespace tb {
class Registry;
}

namespace game {

class odullupara : public tb::Component {
public:
    tb::Ref<T_Money> parasistem;
    tb::Ref<tb::GameObject> videoPanel;

    void Ac();
    void OyuncuyuOdullendir(const tb::ads::Reward& odul);
};

void registerOdullupara(tb::Registry& registry);

}  // namespace game
