/*
 * Each component makes one static AdManager call when it starts and keeps no state, so neither
 * needs any fields registered.
 */
#include "menus/ad_hooks.h"

#include "ads/AdManager.h"
#include "platform/scenes/registry.h"

namespace game {

void ReklamInterstitial::start() { AdManager::InsterstitialGoster(); }
void removebanner::start() { AdManager::BannerGizle(); }

void registerReklamInterstitial(tb::Registry& r) { r.add<ReklamInterstitial>(); }

void registerRemovebanner(tb::Registry& r) { r.add<removebanner>(); }

}  // namespace game
