#pragma once
// A plain follow camera: eases to a point behind (or in front of) the truck and turns to it.
#include "platform/core/component.h"

namespace tb {
class Registry;
}

namespace game {

class SmoothFollow2 : public tb::Component {
public:
    tb::Ref<tb::Transform> target;
    float distance = 3.0f;
    float height = 3.0f;
    float damping = 5.0f;
    bool smoothRotation = true;
    bool followBehind = true;
    float rotationDamping = 10.0f;
    float offset = 0;

    void start() override;
    void lateUpdate() override;
};

void registerSmoothFollow2(tb::Registry& registry);

}  // namespace game
