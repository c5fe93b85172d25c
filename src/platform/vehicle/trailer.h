#pragma once
// A trailer: on the message "AttachTrailer" it couples itself to a truck's vehicle controller
// with a ConfigurableJoint at its hitch (seated on the truck's own hitch point when it has one)
// and pulls the chase camera back (distance 23, height 7).
// Before its first frame it does the same if its joint is already connected to a truck.
// Its landing legs (`legs`) stand it on the ground while it is alone; coupled, they are wound up
// (their objects off) so that the trailer rolls on its wheels and the truck's fifth wheel.
//
// A message carries no argument, so AttachTrailer() takes the vehicle controller nearest to the
// hitch; code that holds the controller calls attachTo(controller).
#include <vector>

#include "platform/core/component.h"

namespace tb {

class Registry;
class VehicleController;
class ConfigurableJoint;

class Trailer : public Component {
public:
    Ref<Transform> hitch;    // coupling point; empty: the child tagged "joint", else the origin
    float yawLimit = 75.0f;  // degrees either way, trailer against truck
    float pitchLimit = 25.0f;
    float rollLimit = 10.0f;
    float cameraDistance = 23.0f;  // the chase camera's pull-back when coupled
    float cameraHeight = 7.0f;
    std::vector<Ref<GameObject>> legs;

    void AttachTrailer();
    void attachTo(VehicleController& vehicle);
    void Detach();
    bool attached() const;
    VehicleController* vehicle() const { return vehicle_.get(); }

    void start() override;
    void onDestroy() override;

private:
    Vec3 hitchPoint() const;
    void pullCameraBack();
    void windLegs(bool up);
    Ref<VehicleController> vehicle_;
    Ref<ConfigurableJoint> joint_;
};

void registerTrailer(Registry& registry);

}  // namespace tb
