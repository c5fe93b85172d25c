#include "driving/VehicleHorn.h"

#include "platform/core/engine.h"
#include "state/keys.h"

namespace game {

void VehicleHorn::start() { startSequence(findSource()); }

tb::Sequence VehicleHorn::findSource() {
    // The source may belong to the truck, which the level creates during the first frame.
    co_await tb::EndOfFrame();
    tb::GameObject* o = engine().find("HornSource");
    hornSource = o ? o->getComponent<tb::AudioSource>() : nullptr;
}

int VehicleHorn::fittedHorn() const {
    const tb::PreferenceStore& store = prefs();
    int truck = state::get(store, state::kTruckId);
    return state::get(store, state::itemFittedKey(truck, ItemType::Horn));
}

void VehicleHorn::HornOn() {
    if (hornSource->isPlaying()) return;
    hornSource->clip = tb::at(horn, fittedHorn(), "the horn clips");
    hornSource->Play();
}

void VehicleHorn::HornOff() {
    hornSource->clip = airBrake;
    hornSource->Play();
}

}  // namespace game
