/*
 * Looks up the scene's vehicle controller once at start, then moves that vehicle to the spawn
 * point's position and rotation whenever the deneme op runs.
 */
#include "level/Teleporter.h"

#include "platform/core/engine.h"
#include "platform/scenes/registry.h"

namespace game {

void Teleporter::start() { carController = engine().findObjectOfType<tb::VehicleController>(); }

void Teleporter::deneme() { carController->Teleport(spawnPoint->position(), spawnPoint->rotation()); }

void registerTeleporter(tb::Registry& r) {
    r.add<Teleporter>()
        .field("spawnPoint", &Teleporter::spawnPoint)
        .field("carController", &Teleporter::carController)
        .op("deneme", &Teleporter::deneme);
}

}  // namespace game
