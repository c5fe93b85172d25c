#pragma once
// The rear-mirror view. The truck (and with it the mirror) may be created after the level, so
// an empty reference is looked up a few seconds in, and again on request.
#include "platform/core/component.h"

namespace tb {
class Registry;
}

namespace game {

class dikiz : public tb::Component {
public:
    tb::Ref<tb::GameObject> respawns;  // the mirror view

    void start() override;
    void guncelle();
    void kapat();
    void ac();

private:
    tb::Sequence lookUp();
};

void registerDikiz(tb::Registry& registry);

}  // namespace game
