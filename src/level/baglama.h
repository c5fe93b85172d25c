#pragma once
// A coupling volume: when another coupling (one on a truck) touches it, the trailer at the root
// of this hierarchy couples to that truck.
#include "platform/core/component.h"

namespace tb {
class Registry;
}

namespace game {

class baglama : public tb::Component {
public:
    void onTriggerEnter(tb::Component& other) override;
};

void registerBaglama(tb::Registry& registry);

}  // namespace game
