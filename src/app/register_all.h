#pragma once
#include "platform/scenes/registry.h"

namespace game {

// Registers every component type the game's scenes may name: the engine's built-ins, physics,
// the vehicle package and each of the game's subsystems.
void registerAll(tb::Registry& registry);

}  // namespace game
