#include "ads/odullupara.h"

#include "ads/AdManager.h"

namespace game {

void odullupara::Ac() { showRewardedFor(*this, &odullupara::OyuncuyuOdullendir); }

void odullupara::OyuncuyuOdullendir(const tb::ads::Reward& /*odul*/) {
    parasistem->bir();
    videoPanel->setActive(false);
}

}  // namespace game
