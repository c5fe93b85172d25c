#pragma once
// A toll sensor: the player's truck driving in pays 150 coins through the wallet, when it has
// them, and the toll sounds either way.
#include "garage/T_Money.h"
#include "platform/builtin/audio_source.h"
#include "platform/core/component.h"

namespace tb {
class Registry;
}

namespace game {

class sensorhgs : public tb::Component {
public:
    tb::Ref<T_Money> para;
    tb::Ref<tb::AudioSource> ses;

    void onTriggerEnter(tb::Component& other) override;
};

void registerSensorhgs(tb::Registry& registry);

}  // namespace game
