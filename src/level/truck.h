#pragma once
namespace tb {
class Engine;
}

namespace game {

// Makes the rigid body of the object tagged "Player" kinematic, so that physics no longer
// moves the truck. A scene without a truck, or a truck without a body, is a scene fault: it is
// logged in one line and the truck is left as it is.
void freezeTruck(tb::Engine& engine);

}  // namespace game
