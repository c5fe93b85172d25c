#pragma once
// Shows the cargo the player chose in the showroom, once the truck has settled after spawning.
#include "platform/core/component.h"

namespace tb {
class Registry;
}

namespace game {

class gecikme : public tb::Component {
public:
    // Cargo displays for the cargo kinds 1 to 4.
    tb::Ref<tb::GameObject> bir, iki, uc, dort;

    void start() override;

private:
    tb::Sequence showCargo();
};

void registerGecikme(tb::Registry& registry);

}  // namespace game
