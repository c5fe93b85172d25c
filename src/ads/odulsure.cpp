#include "ads/odulsure.h"

#include "ads/AdManager.h"
#include "level/ParkingManager.h"
#include "state/keys.h"

namespace game {

void odulsure::ac() { showRewardedFor(*this, &odulsure::OyuncuyuOdullendirsure); }

void odulsure::OyuncuyuOdullendirsure(const tb::ads::Reward& /*odul*/) {
    failkapat->setActive(false);
    // After a collision failure the level manager is gone: the panel closes, nothing is granted.
    ParkingManager* level = ParkingManager::instance.get();
    if (!level) return;
    level->surever();
    state::set(prefs(), state::kTotalFailed, 0);
}

void odulsure::debugss() { ParkingManager::instance->surever(); }

}  // namespace game
