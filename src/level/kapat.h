#pragma once
// Hides an object the level shows later (the delivery target of a trailer level).
#include "platform/core/component.h"

namespace tb {
class Registry;
}

namespace game {

class kapat : public tb::Component {
public:
    tb::Ref<tb::GameObject> hedef;

    void start() override;
};

void registerKapat(tb::Registry& registry);

}  // namespace game
