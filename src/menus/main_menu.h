#pragma once
// The main menu's buttons and the rate prompt.
#include "platform/core/component.h"

namespace tb {
class Registry;
}

namespace game {

class giris : public tb::Component {
public:
    void exitt();
    void AC();
    void more();
    void rate();
};

class ratesistem : public tb::Component {
public:
    tb::Ref<tb::GameObject> ratepanel;
    void start() override;
    void ratekaydet();
};

void registerGiris(tb::Registry& registry);
void registerRatesistem(tb::Registry& registry);

}  // namespace game
