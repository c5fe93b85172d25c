#pragma once
// Tells the player what a grant paid: whenever the stored balance rises, `label` shows the rise
// ("+100 coins") for `showSeconds` and then hides. It reads the store like the wallet does, so
// every grant is told, whoever paid it. A rise while one is showing replaces it.
#include <string>

#include "platform/builtin/widgets.h"
#include "platform/core/component.h"
#include "state/keys.h"

namespace tb {
class Registry;
}

namespace game {

class CoinNotice : public tb::Component {
public:
    tb::Ref<tb::Text> label;
    std::string totalMoneyKey{state::kCoins.text()};
    float showSeconds = 3;

    void start() override;
    void update() override;

private:
    int last_ = 0;
    double hideAt_ = 0;
};

// "+100 coins", "+1,000,000 coins".
std::string coinGainText(int amount);

void registerCoinNotice(tb::Registry& registry);

}  // namespace game
