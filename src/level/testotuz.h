#pragma once
// Opens the fuel panel from a UI control.
#include "platform/core/component.h"

namespace tb {
class Registry;
}

namespace game {

class testotuz : public tb::Component {
public:
    tb::Ref<tb::GameObject> testtt;  // the fuel panel

    void acbenzin();
};

void registerTestotuz(tb::Registry& registry);

}  // namespace game
