#include "ads/odullufinish.h"

#include "ads/AdManager.h"
#include "game/common/coins.h"

namespace game {

void odullufinish::Ac() { showRewardedFor(*this, &odullufinish::OyuncuyuOdullendir); }

// No wallet call: a wallet on screen re-reads the key every frame.
void odullufinish::OyuncuyuOdullendir(const tb::ads::Reward& /*odul*/) {
    storeCoins(prefs(), totalMoneyKey, state::saturatingAdd(storedCoins(prefs(), totalMoneyKey), kBonus));
}

}  // namespace game
