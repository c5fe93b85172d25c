#pragma once
namespace tb {
class Registry;
}

namespace game {

// Advertising: the ad manager, the rewarded grants, the extra-time reward and the consent prompt.
void registerAds(tb::Registry& registry);

}  // namespace game
