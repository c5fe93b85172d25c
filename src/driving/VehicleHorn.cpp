#include "driving/VehicleHorn.h"

#include "game/common/current_truck.h"
#include "game/common/table_guard.h"
#include "platform/core/engine.h"
#include "platform/scenes/registry.h"
#include "state/keys.h"

namespace game {

void VehicleHorn::start() { startSequence(findSource()); }

tb::Sequence VehicleHorn::findSource() {
    // The source may belong to the truck, which the level creates during the first frame.
    co_await tb::EndOfFrame();
    tb::GameObject* o = engine().find("HornSource");
    hornSource = o ? o->getComponent<tb::AudioSource>() : nullptr;
}

// The truck the level's spawner created, whose horn the parts screen stored: a damaged
// "TruckID" would otherwise ask for the horn of a truck that is not there.
int VehicleHorn::fittedHorn() const {
    return state::get(prefs(), state::itemFittedKey(currentTruck(*this), ItemType::Horn));
}

void VehicleHorn::HornOn() {
    if (hornSource->isPlaying()) return;
    int fitted = fittedHorn();
    if (!inTable(*this, horn, fitted, "horn")) return;  // a horn item without a clip stays silent
    hornSource->clip = horn[size_t(fitted)];
    hornSource->Play();
}

void VehicleHorn::HornOff() {
    hornSource->clip = airBrake;
    hornSource->Play();
}

void registerVehicleHorn(tb::Registry& r) {
    r.add<VehicleHorn>()
        .field("hornSource", &VehicleHorn::hornSource)
        .field("horn", &VehicleHorn::horn)
        .field("airBrake", &VehicleHorn::airBrake)
        .op("HornOn", &VehicleHorn::HornOn)
        .op("HornOff", &VehicleHorn::HornOff);
}

}  // namespace game
