/*
 * Each operation overwrites the same stored setting, kKargo, with its own number from 1 to 4, so
 * the latest choice replaces the earlier one and the component keeps no state itself.
 */
#include "career/trailersec.h"

#include "platform/scenes/registry.h"
#include "state/keys.h"

namespace game {

void trailersec::kargobir() { state::set(prefs(), state::kKargo, 1); }
void trailersec::kargoiki() { state::set(prefs(), state::kKargo, 2); }
void trailersec::kargouc() { state::set(prefs(), state::kKargo, 3); }
void trailersec::kargodort() { state::set(prefs(), state::kKargo, 4); }

void registerTrailersec(tb::Registry& r) {
    r.add<trailersec>()
        .op("kargobir", &trailersec::kargobir)
        .op("kargoiki", &trailersec::kargoiki)
        .op("kargouc", &trailersec::kargouc)
        .op("kargodort", &trailersec::kargodort);
}

}  // namespace game
