#pragma once
// The truck's horn on the driving controls: the horn fitted to the current truck while the
// button is held, the air-brake hiss when it is let go.
#include <memory>
#include <vector>

#include "platform/builtin/audio_source.h"
#include "platform/core/component.h"

namespace tb {
class Registry;
}

namespace game {

class VehicleHorn : public tb::Component {
public:
    tb::Ref<tb::AudioSource> hornSource;
    std::vector<std::shared_ptr<tb::AudioClip>> horn;  // one per horn item
    std::shared_ptr<tb::AudioClip> airBrake;

    void start() override;
    void HornOn();
    void HornOff();

    // The horn item fitted to the current truck.
    int fittedHorn() const;

private:
    tb::Sequence findSource();
};

void registerVehicleHorn(tb::Registry& registry);

}  // namespace game
