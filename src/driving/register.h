#pragma once
namespace tb {
class Registry;
}

namespace game {

// Driving: the truck's driving model and engine sound, the on-screen driving controls with the
// steering wheel, horn and camera switching, and the follow and trailer cameras.
void registerDriving(tb::Registry& registry);

}  // namespace game
