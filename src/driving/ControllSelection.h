#pragma once
// The control-choice menu: stores the steering method the player picked.
#include "platform/core/component.h"

namespace game {

class ControllSelection : public tb::Component {
public:
    // 0 steering wheel, 1 arrow buttons, 3 tilting.
    void SelectControl(int id);
    void SetFalse(tb::Ref<tb::GameObject> target);
};

}  // namespace game
