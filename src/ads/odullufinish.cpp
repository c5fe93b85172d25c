#include "ads/odullufinish.h"

#include "ads/AdManager.h"
#include "garage/coins.h"
#include "platform/core/engine.h"

namespace game {

void odullufinish::Ac() {
    AdManager* manager = engine().findObjectOfType<AdManager>();
    if (!manager) return;
    manager->RewardedReklamGoster(rewardCallback(*this, &odullufinish::OyuncuyuOdullendir));
}

// No wallet call: a wallet on screen re-reads the key every frame.
void odullufinish::OyuncuyuOdullendir(const tb::ads::Reward& /*odul*/) {
    storeCoins(prefs(), totalMoneyKey, addCoins(storedCoins(prefs(), totalMoneyKey), kBonus));
}

}  // namespace game
