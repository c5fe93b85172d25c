#pragma once
// Hides an object the level shows later (the delivery target of a trailer level).
#include "platform/core/component.h"

namespace game {

class kapat : public tb::Component {
public:
    tb::Ref<tb::GameObject> hedef;

    void start() override;
};

}  // namespace game
