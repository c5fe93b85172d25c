#include "career/VehicleLoader.h"

#include "career/player_lookup.h"
#include "game/common/current_truck.h"
#include "game/common/table_guard.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/scenes/registry.h"

namespace game {

namespace {
constexpr const char* kOwner = "VehicleLoader";
}  // namespace

void VehicleLoader::awake() {
    // Drawn before the check below, as the game always has: a scene's sequence of random draws
    // does not depend on whether it already holds a truck.
    int r = random().range(0, static_cast<int>(Spawnyerler.size()));
    if (findPlayer(engine())) return;  // the scene brings its own truck
    int id = currentTruckIndex(prefs(), log(), Vehicle.size(), kOwner);
    auto* truck = entryOrSkip(log(), Vehicle, id, kOwner, "Vehicle");
    auto* spawn = entryOrSkip(log(), Spawnyerler, r, kOwner, "Spawnyerler");
    if (!truck || !spawn) return;
    if (!*truck) throw tb::ScriptError("Vehicle[" + std::to_string(id) + "] names no truck template");
    const tb::Transform& at = **spawn;
    engine().instantiate(**truck, at.position(), at.rotation());
}

void registerVehicleLoader(tb::Registry& r) {
    r.add<VehicleLoader>()
        .field("Spawnyerler", &VehicleLoader::Spawnyerler)
        .field("Vehicle", &VehicleLoader::Vehicle);
}

}  // namespace game
