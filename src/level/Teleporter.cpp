#include "level/Teleporter.h"

#include "platform/core/engine.h"

namespace game {

void Teleporter::start() { carController = engine().findObjectOfType<tb::VehicleController>(); }

void Teleporter::deneme() { carController->Teleport(spawnPoint->position(), spawnPoint->rotation()); }

}  // namespace game
