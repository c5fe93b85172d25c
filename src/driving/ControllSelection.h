#pragma once
// The control-choice menu: stores the steering method the player picked.
#include "platform/core/component.h"

namespace tb {
class Registry;
}

namespace game {

class ControllSelection : public tb::Component {
public:
    // 0 steering wheel, 1 arrow buttons, 3 tilting.
    void SelectControl(int id);
    void SetFalse(tb::Ref<tb::GameObject> target);
};

void registerControllSelection(tb::Registry& registry);

}  // namespace game
