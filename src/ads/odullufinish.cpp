#include "ads/odullufinish.h"

#include "ads/AdManager.h"
#include "game/common/coins.h"
#include "platform/scenes/registry.h"

namespace game {

void odullufinish::Ac() { showRewardedFor(*this, &odullufinish::OyuncuyuOdullendir); }

// No wallet call: a wallet on screen re-reads the key every frame.
void odullufinish::OyuncuyuOdullendir(const tb::ads::Reward& /*odul*/) {
    storeCoins(prefs(), totalMoneyKey, state::saturatingAdd(storedCoins(prefs(), totalMoneyKey), kBonus));
}

void registerOdullufinish(tb::Registry& r) {
    r.add<odullufinish>().field("totalMoneyKey", &odullufinish::totalMoneyKey).op("Ac", &odullufinish::Ac);
}

}  // namespace game
