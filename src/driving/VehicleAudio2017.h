#pragma once
// The truck's engine sound: a loop whose pitch follows the driving model's revs, a gear-change
// source, the reversing beeper the driving model switches, and a crash on hard impacts. Trucks
// shown in the garage stay silent.
#include <memory>
#include <string>

#include "platform/builtin/audio_source.h"
#include "platform/core/component.h"

namespace tb {
class Registry;
}

namespace game {

class VehicleController2017;

class VehicleAudio2017 : public tb::Component {
public:
    std::shared_ptr<tb::AudioClip> EngineSound;
    tb::Ref<tb::AudioSource> gearSource;
    std::shared_ptr<tb::AudioClip> gearShiftClip;
    float gearVolume = 1.0f;
    float pitchMultiplier = 1.0f;
    float PitchMin = 0.4343f;
    float PitchMax = 1.7f;
    tb::Ref<tb::AudioSource> audioSource;
    tb::Ref<tb::AudioSource> vehicleBackingUp;
    tb::Ref<VehicleController2017> m_TruckController;
    float crashVelocity = 10.0f;
    std::string garageSceneName = "Garage";
    tb::Ref<tb::AudioSource> crashSound;

    void start() override;
    void update() override;
    void onCollisionEnter(const tb::Collision& collision) override;
    void ChangeGear();
};

void registerVehicleAudio2017(tb::Registry& registry);

}  // namespace game
