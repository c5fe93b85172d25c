#pragma once
// Switches the level's cameras: the camera button cycles them, trailer-camera volumes pick one
// and lock the button while the truck is inside.
#include <string>
#include <vector>

#include "platform/builtin/render_components.h"
#include "platform/core/component.h"

namespace tb {
class Registry;
}

namespace game {

class CameraManager : public tb::Component {
public:
    std::vector<tb::Ref<tb::Camera>> Cams;
    std::vector<std::string> camerasName;
    bool canChangeCamera = false;
    int CameraID = 0;

    void start() override;
    void NextCam();
    void ActivateCam(int index);

private:
    tb::Sequence findCameras();
};

void registerCameraManager(tb::Registry& registry);

}  // namespace game
