#pragma once
// Wheel paint: five fixed colours at 300 coins each, charged on "Coins" directly. The colour lives
// only in the shared wheel material; nothing about it is saved.
#include <memory>
#include <string>

#include "platform/builtin/widgets.h"
#include "platform/core/assets.h"
#include "platform/core/component.h"
#include "state/keys.h"

namespace tb {
class Registry;
}

namespace game {

class tekerboya : public tb::Component {
public:
    std::shared_ptr<tb::Material> teker;
    int totalMoney = 0;
    std::string totalMoneyKey{state::kCoins.text()};
    tb::Ref<tb::Text> totalMoneyText;

    static constexpr int kPrice = 300;

    void start() override;
    void UpdateDisplay();

    void beyaz();
    void kirmzi();
    void sari();
    void siyah();
    void mavi();

private:
    void paintWheels(tb::Color colour);
};

void registerTekerboya(tb::Registry& registry);

}  // namespace game
