#pragma once
namespace tb {
class Registry;
}

namespace game {

// The level's scene helpers (cargo, trailer hook and delivery target, mirror, camera distance,
// fuel panel, teleport, markers) and the route checkpoints with the truck's turn signals.
void registerLevelHelpers(tb::Registry& registry);

}  // namespace game
