#pragma once
// Holds the chase camera at the distance the player picked, every frame, so it also takes back
// the pull-back a trailer applies when it couples.
#include "platform/core/component.h"
#include "platform/vehicle/chase_camera.h"

namespace tb {
class Registry;
}

namespace game {

class kameraacisi : public tb::Component {
public:
    tb::Ref<tb::ChaseCamera> kamera;
    float deger = 8.0f;  // camera distance

    void start() override;
    void update() override;
    void setvolume(float vol);
};

void registerKameraacisi(tb::Registry& registry);

}  // namespace game
