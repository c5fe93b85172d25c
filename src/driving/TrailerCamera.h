#pragma once
// A volume on the road that shows a fixed camera while the truck is inside it, with the camera
// button locked, and reveals the route checkpoint that the help arrow pointed at.
#include "driving/CameraManager.h"
#include "platform/core/component.h"

namespace tb {
class Registry;
}

namespace game {

class TrailerCamera : public tb::Component {
public:
    tb::Ref<CameraManager> manager;
    int cameraIndex = 0;
    tb::Ref<tb::GameObject> helpArrow;
    tb::Ref<tb::GameObject> checkPoints;

    void start() override;
    void onTriggerEnter(tb::Component& other) override;
    void onTriggerExit(tb::Component& other) override;
};

void registerTrailerCamera(tb::Registry& registry);

}  // namespace game
