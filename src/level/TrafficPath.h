#pragma once
// A car of the level's traffic: drives round its path at a steady speed, from point to point
// and from the last back to the first, facing where it goes. Its body is kinematic, so the
// truck cannot push it off its path; a CollisionItem beside it counts the truck's hits.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/transform.h"

namespace tb {
class Registry;
}

namespace game {

class TrafficPath : public tb::Component {
public:
    std::vector<tb::Ref<tb::Transform>> points;
    float speed = 5;  // metres a second

    void start() override;
    void fixedUpdate() override;

    // Where the car stands after `metres` along its round, and which way it faces.
    struct Place {
        tb::Vec3 position;
        tb::Vec3 heading;
    };
    Place placeAt(double metres) const;

private:
    double travelled_ = 0;
    bool usable_ = false;
};

void registerTrafficPath(tb::Registry& registry);

}  // namespace game
