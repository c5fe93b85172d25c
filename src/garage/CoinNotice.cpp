/*
 * Compares the stored balance with the previous frame's and turns a rise into a timed label. A
 * fall only moves the baseline, so 1000 to 400 to 500 shows "+100 coins".
 */
#include "garage/CoinNotice.h"

#include "game/common/coins.h"
#include "garage/balance_text.h"
#include "platform/scenes/registry.h"

namespace game {

std::string coinGainText(int amount) { return "+" + groupedDigits(amount) + " coins"; }

void CoinNotice::start() {
    // Coins already held at the start are the baseline, not a gain.
    last_ = storedCoins(prefs(), totalMoneyKey);
    label->gameObject().setActive(false);
}

void CoinNotice::update() {
    int now = storedCoins(prefs(), totalMoneyKey);
    double t = time().time;
    if (now > last_) {
        // Widened before negating, so no value of last_ can overflow.
        label->text = coinGainText(int(state::saturatingAdd(now, -static_cast<long long>(last_))));
        label->gameObject().setActive(true);
        hideAt_ = t + double(showSeconds);
    } else if (t >= hideAt_ && label->gameObject().activeSelf()) {
        label->gameObject().setActive(false);
    }
    last_ = now;
}

void registerCoinNotice(tb::Registry& r) {
    r.add<CoinNotice>()
        .field("label", &CoinNotice::label)
        .field("totalMoneyKey", &CoinNotice::totalMoneyKey)
        .field("showSeconds", &CoinNotice::showSeconds);
}

}  // namespace game
