#pragma once
namespace tb {
class Registry;
}

namespace game {

// The parking level: the referee and its clocks, the park sensors, obstacles and parked cars,
// the end-of-level menu and the pause menu, the scene helpers and the route checkpoints.
void registerLevel(tb::Registry& registry);

}  // namespace game
