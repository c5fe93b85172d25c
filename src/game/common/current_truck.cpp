/*
 * Reads the stored truck number and checks it against a truck count, either given by the caller or
 * taken from the scene's TruckList. The store is only read; a replaced index is logged and
 * returned.
 */
#include "game/common/current_truck.h"

#include <string>

#include "game/common/scene_lookup.h"
#include "state/keys.h"

namespace game {

namespace {
void sayFallback(tb::Log& log, std::string_view owner, int id, const std::string& list) {
    log.info(std::string(owner) + ": TruckID " + std::to_string(id) + " is outside the truck list" + list +
             "; truck 0 is used");
}
}  // namespace

int currentTruckIndex(const tb::PreferenceStore& store, tb::Log& log, size_t truckCount,
                      std::string_view owner) {
    int id = state::get(store, state::kTruckId);
    if (id >= 0 && static_cast<size_t>(id) < truckCount) return id;
    if (truckCount == 0) return id;  // nothing to fall back on; the caller's table read says so
    sayFallback(log, owner, id, " (" + std::to_string(truckCount) + " trucks)");
    return 0;
}

int currentTruck(const tb::Component& self) {
    const TruckList* list = findInScene<TruckList>(self);
    size_t trucks = list ? list->truckCount() : 0;
    // A list reporting no trucks is treated like no list: a stored 7 then passes through
    // unchanged, while -1 becomes 0 with a log line.
    if (trucks > 0) return currentTruckIndex(self.prefs(), self.log(), trucks, self.typeName());
    int id = state::get(self.prefs(), state::kTruckId);
    if (id >= 0) return id;
    sayFallback(self.log(), self.typeName(), id, "");
    return 0;
}

}  // namespace game
