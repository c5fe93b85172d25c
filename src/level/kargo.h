#pragma once
// The delivery area of a cargo level: counts the cargo pieces (tagged "kaya") that land in its
// trigger volume, freezes each where it landed, and ends the level when all have arrived.
#include "level/ParkingManager.h"
#include "platform/core/component.h"

namespace tb {
class Registry;
}

namespace game {

class kargo : public tb::Component {
public:
    int kargosayisi = 0;  // pieces to deliver
    int sayi = 0;         // pieces delivered so far
    tb::Ref<ParkingManager> level;

    void start() override;
    void onTriggerEnter(tb::Component& other) override;
};

void registerKargo(tb::Registry& registry);

}  // namespace game
