#include "ads/odullupara.h"

#include "ads/AdManager.h"
#include "platform/core/engine.h"

namespace game {

void odullupara::Ac() {
    AdManager* manager = engine().findObjectOfType<AdManager>();
    if (!manager) return;
    manager->RewardedReklamGoster(rewardCallback(*this, &odullupara::OyuncuyuOdullendir));
}

void odullupara::OyuncuyuOdullendir(const tb::ads::Reward& /*odul*/) {
    parasistem->bir();
    videoPanel->setActive(false);
}

}  // namespace game
