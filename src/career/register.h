#pragma once
namespace tb {
class Registry;
}

namespace game {

// First-run defaults and statistics, level selection and loading, the truck showroom, the
// truck spawner, the information and cargo panels, and truck upgrades.
void registerCareer(tb::Registry& registry);

}  // namespace game
