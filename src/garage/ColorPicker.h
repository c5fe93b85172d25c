#pragma once
// The paint shop: nine colours, bought once for 50 coins and then free on every truck. A choice
// recolours five shared materials of the truck and is stored under the current truck's number.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "garage/T_Money.h"
#include "platform/builtin/audio_source.h"
#include "platform/core/assets.h"
#include "platform/core/component.h"
#include "state/keys.h"

namespace tb {
class Registry;
}

namespace game {

class ColorPicker : public tb::Component {
public:
    std::shared_ptr<tb::Material> renk, mini, yenibir, yeniki, son;
    tb::Ref<T_Money> paralar;
    std::vector<tb::Color> Colors;
    int totalMoney = 0;
    std::string totalMoneyKey{state::kCoins.text()};
    tb::Ref<tb::AudioSource> cahs;
    // Per colour 1 to 9: its not-bought marker, its buy control, its bought control.
    tb::Ref<tb::GameObject> bir, iki, uc, dort, bes, alti, yedi, sekiz, dokuz;
    tb::Ref<tb::GameObject> butonbir, butoniki, butonuc, butondort, butonbes, butonalti, butonyedi,
        butonsekiz, butondokuz;
    tb::Ref<tb::GameObject> satinbutonbir, satinbutoniki, satinbutonuc, satinbutondort, satinbutonbes,
        satinbutonalti, satinbutonyedi, satinbutonsekiz, satinbutondokuz;

    static constexpr int kPrice = 50;

    void start() override;

    void birboya();
    void ikiboya();
    void ucboya();
    void dortboya();
    void besboya();
    void altiboya();
    void yediboya();
    void sekizboya();
    void dokuzboya();
    void SetColor(int id);
    void SetColorads(int id);
    void kontrol();

private:
    struct Controls {
        tb::Ref<tb::GameObject>& notBought;
        tb::Ref<tb::GameObject>& buy;
        tb::Ref<tb::GameObject>& bought;
    };
    Controls controls(int index);
    void buy(int index);
    // Stores `index` as the current truck's colour.
    void choose(int index);
    // Gives the five materials colour `index`, in the order renk, mini, son, yenibir, yeniki.
    void recolour(int index);
};

void registerColorPicker(tb::Registry& registry);

}  // namespace game
