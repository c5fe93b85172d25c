#pragma once
// The chase camera of the driving scenes. It trails the truck from behind and above, swinging
// round with the truck's heading the faster the truck goes, so that turning on the spot leaves
// the view still. On its scene's first frame it applies the stored screen resolution and
// reloads the scene once per entry (the "Loaded" counter alternates 3 and 7).
#include "driving/CameraMode.h"
#include "platform/core/component.h"
#include "platform/physics/rigidbody.h"

namespace tb {
class Registry;
}

namespace game {

class SmoothFollow : public tb::Component {
public:
    CameraMode cameraMode = CameraMode::NonTrailer;
    tb::Ref<tb::Transform> target;
    float distance = 10.0f;
    float height = 5.0f;
    float heightDamping = 2.0f;
    float rotationDamping = 3.0f;
    tb::Vec3 offset{};
    tb::Ref<tb::Rigidbody> CarRigidBody;
    float nonTrailerHeight = 3.2f;
    float withTrailerHeight = 7.25f;
    float nonTrailerDistance = 10.76f;
    float withTrailerDistance = 25.71f;

    void start() override;
    void lateUpdate() override;
    void UpdateCameraMode(CameraMode mode);

private:
    tb::Sequence firstFrame();
    void applyStoredResolution();
    void reloadOncePerEntry();
};

void registerSmoothFollow(tb::Registry& registry);

}  // namespace game
