#include "menus/ad_hooks.h"

#include "ads/AdManager.h"

namespace game {

void ReklamInterstitial::start() { AdManager::InsterstitialGoster(); }
void removebanner::start() { AdManager::BannerGizle(); }

}  // namespace game
