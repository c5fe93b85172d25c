#pragma once
namespace tb {
class Registry;
}

namespace game {

// The wallet, the item shop, the part components and their selections, paint, wheel paint and
// the roadside services.
void registerGarage(tb::Registry& registry);

}  // namespace game
