/*
 * Ac passes the grant to the ad manager; once the reward is paid, the wallet is credited first and
 * then the panel is hidden, both through scene references.
 */
#include "ads/odullupara.h"

#include "ads/AdManager.h"
#include "platform/scenes/registry.h"

namespace game {

void odullupara::Ac() { showRewardedFor(*this, &odullupara::OyuncuyuOdullendir); }

void odullupara::OyuncuyuOdullendir(const tb::ads::Reward& /*odul*/) {
    parasistem->bir();
    videoPanel->setActive(false);
}

void registerOdullupara(tb::Registry& r) {
    r.add<odullupara>()
        .field("parasistem", &odullupara::parasistem)
        .field("videoPanel", &odullupara::videoPanel)
        .op("Ac", &odullupara::Ac);
}

}  // namespace game
