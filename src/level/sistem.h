#pragma once
// Reveals the delivery target once the trailer has been hooked ("hedefs" raised by the hook
// point), and lowers the signal again on disk at once so a restart does not reveal it early.
#include "platform/core/component.h"

namespace tb {
class Registry;
}

namespace game {

class sistem : public tb::Component {
public:
    tb::Ref<tb::GameObject> hedefyeri;  // the delivery target

    void update() override;
};

void registerSistem(tb::Registry& registry);

}  // namespace game
