#pragma once
// A gift on the way: the first time the truck drives into it, it shows its gift, whose cash
// gift (rastgele) pays when it starts, hides its own look, and tells on `notice` for three
// seconds what the gift paid ("+1234 coins").
#include "platform/builtin/widgets.h"
#include "platform/core/component.h"

namespace tb {
class Registry;
}

namespace game {

class GiftPickup : public tb::Component {
public:
    tb::Ref<tb::GameObject> gift;
    tb::Ref<tb::Text> notice;

    void onTriggerEnter(tb::Component& other) override;
    void update() override;

private:
    tb::Sequence showNotice(int paid);
    bool taken_ = false;
    bool told_ = false;
    int coinsBefore_ = 0;
};

void registerGiftPickup(tb::Registry& registry);

}  // namespace game
