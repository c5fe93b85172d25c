#include "ads/odulsure.h"

#include "ads/AdManager.h"
#include "level/ParkingManager.h"
#include "platform/scenes/registry.h"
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

void odulsure::debugss() {
    // After a collision failure there is no level clock left to extend.
    if (ParkingManager* level = ParkingManager::instance.get()) level->surever();
}

void registerOdulsure(tb::Registry& r) {
    r.add<odulsure>()
        .field("failkapat", &odulsure::failkapat)
        .op("ac", &odulsure::ac)
        .op("debugss", &odulsure::debugss);
}

}  // namespace game
