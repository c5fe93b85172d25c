#pragma once
// The finish-panel bonus: 500 coins written straight to the saved balance for a watched video.
#include <string>

#include "platform/ads/ad_types.h"
#include "platform/core/component.h"
#include "state/keys.h"

namespace tb {
class Registry;
}

namespace game {

class odullufinish : public tb::Component {
public:
    // Every scene names "Coins"; starting from it keeps a scene that left it out on the balance.
    std::string totalMoneyKey{state::kCoins.text()};

    void Ac();
    void OyuncuyuOdullendir(const tb::ads::Reward& odul);

    static constexpr int kBonus = 500;
};

void registerOdullufinish(tb::Registry& registry);

}  // namespace game
