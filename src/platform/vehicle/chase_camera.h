#pragma once
// A third-person camera that follows its vehicle from behind and above, swinging round with its
// heading. `distance` and `height` are settable at any time (a trailer pulls the camera back).
#include "platform/core/component.h"

namespace tb {

class Registry;

class ChaseCamera : public Component {
public:
    Ref<Transform> target;  // empty: the scene's vehicle controller, found when needed
    float distance = 8.0f;
    float height = 3.0f;
    float heightDamping = 2.0f;
    float rotationDamping = 3.0f;
    float lookAtHeight = 1.5f;

    void SetDistance(float d) { distance = d; }
    void SetHeight(float h) { height = h; }

    void lateUpdate() override;

private:
    bool placed_ = false;
};

void registerChaseCamera(Registry& registry);

}  // namespace tb
