#include "driving/CameraManager.h"

#include "platform/core/engine.h"
#include "platform/scenes/registry.h"

namespace game {

void CameraManager::start() { startSequence(findCameras()); }

tb::Sequence CameraManager::findCameras() {
    Cams.assign(camerasName.size(), nullptr);
    canChangeCamera = true;
    // Cameras that follow the truck may only exist once the level has created it.
    co_await tb::EndOfFrame();
    for (size_t i = 0; i < camerasName.size(); ++i) {
        tb::GameObject* o = engine().find(camerasName[i]);
        Cams[i] = o ? o->getComponent<tb::Camera>() : nullptr;
        if (!Cams[i])
            log().error("CameraManager on " + gameObject().path() + ": no camera named \"" + camerasName[i] +
                        "\"; that slot stays dark");
    }
    ActivateCam(CameraID);
}

void CameraManager::NextCam() {
    if (!canChangeCamera) return;
    CameraID = CameraID + 1 < int(Cams.size()) ? CameraID + 1 : 0;
    ActivateCam(CameraID);
}

void CameraManager::ActivateCam(int index) {
    // A slot whose camera was missing was reported once, when the cameras were looked up.
    for (auto& cam : Cams)
        if (cam) cam->setEnabled(false);
    if (auto& cam = tb::at(Cams, index, "the cameras")) cam->setEnabled(true);
}

void registerCameraManager(tb::Registry& r) {
    r.add<CameraManager>()
        .field("Cams", &CameraManager::Cams)
        .field("camerasName", &CameraManager::camerasName)
        .field("canChangeCamera", &CameraManager::canChangeCamera)
        .field("CameraID", &CameraManager::CameraID)
        .op("NextCam", &CameraManager::NextCam)
        .op("ActivateCam", &CameraManager::ActivateCam);
}

}  // namespace game
