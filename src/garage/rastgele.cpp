/*
 * Pays a random gift into the stored balance on start and again whenever the operation is called.
 */
#include "garage/rastgele.h"

#include "game/common/coins.h"
#include "platform/core/random.h"
#include "platform/scenes/registry.h"

namespace game {

void rastgele::start() {
    // Read before the gift is paid; swapping these two steps would make the label include it.
    totalMoney = storedCoins(prefs(), totalMoneyKey);
    rastgeles();
}

void rastgele::update() { totalMoneyText->text = std::to_string(totalMoney); }

void rastgele::rastgeles() {
    // Starts from the stored balance, not totalMoney, so coins gained or spent since start() are
    // kept.
    storeCoins(prefs(), totalMoneyKey,
               state::saturatingAdd(storedCoins(prefs(), totalMoneyKey), random().range(1000, 2000)));
}

void registerRastgele(tb::Registry& r) {
    r.add<rastgele>()
        .field("totalMoney", &rastgele::totalMoney)
        .field("totalMoneyKey", &rastgele::totalMoneyKey)
        .field("totalMoneyText", &rastgele::totalMoneyText)
        .op("rastgeles", &rastgele::rastgeles);
}

}  // namespace game
