#pragma once
// A cash gift of 1000 to 1999 coins, given when the gift is created. Its label keeps showing the
// balance from before the gift.
#include <string>

#include "platform/builtin/widgets.h"
#include "platform/core/component.h"
#include "state/keys.h"

namespace tb {
class Registry;
}

namespace game {

class rastgele : public tb::Component {
public:
    int totalMoney = 0;
    std::string totalMoneyKey{state::kCoins.text()};
    tb::Ref<tb::Text> totalMoneyText;

    void start() override;
    void update() override;

    // Adds a new random gift every call.
    void rastgeles();
};

void registerRastgele(tb::Registry& registry);

}  // namespace game
