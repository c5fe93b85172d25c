#pragma once
// The wallet: shows the stored coin balance, and offers the fixed grants and charges that
// buttons, rewards, obstacles and toll sensors apply. The stored "Coins" is the only authority;
// `totalMoney` is a copy refreshed every frame.
#include <climits>
#include <memory>
#include <string>

#include "platform/builtin/audio_source.h"
#include "platform/builtin/widgets.h"
#include "platform/core/component.h"
#include "state/keys.h"

namespace tb {
class Registry;
}

namespace game {

class T_Money : public tb::Component {
public:
    int totalMoney = 0;
    // Every scene names "Coins" here; starting from it keeps a wallet whose scene left the
    // field out on the same balance as the rest of the game.
    std::string totalMoneyKey{state::kCoins.text()};
    tb::Ref<tb::Text> totalMoneyText;
    tb::Ref<tb::GameObject> showOfferWindow;  // opened by the item shop, never by the wallet
    tb::Ref<tb::AudioSource> audioSource;     // the one on the wallet's own object
    std::shared_ptr<tb::AudioClip> buyClip;
    std::shared_ptr<tb::AudioClip> errorClip;

    // The wallet created last; not cleared when it goes (it then reads empty).
    static tb::Ref<T_Money> instance;

    void awake() override;
    void update() override;

    void UpdateDisplay();
    int GetMoney();
    // Both add: callers pass a negative price to charge. Neither refuses.
    void SetMoney(int value);
    void ChangeMoney(int value);
    // What a purchase does: SetMoney(-price), negated where no int price can overflow.
    void spend(int price);
    void PlayAudio(int id);

    // Fixed grants and charges on the stored balance (the copy catches up next frame).
    void bir();
    void elli();
    void yuzellik();
    void ikiyuzelli();
    void ucyuz();
    void besyuz();
    void birmilyon();
    void yuzelli();
    void gunluk();
    void rastgele();
    void boya();
    void kazass();
    void hgspara();

    // The developer shortcut's grant.
    static constexpr int kDevGrant = 1000000;

private:
    int stored() const;
    void store(int value);
    // Adds `amount` to the copy, redraws it and stores it.
    void changeCopy(long long amount);
    // Adds `amount` to the stored balance when it holds at least `atLeast`.
    void changeStored(long long amount, bool redraw, int atLeast = INT_MIN);
};

void registerT_Money(tb::Registry& registry);

}  // namespace game
