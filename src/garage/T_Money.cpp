/*
 * Changes the coin balance by two routes. Purchases go through changeCopy, which adds to the copy,
 * redraws and stores the result, so the label is right at once. Fixed grants and charges go
 * through changeStored, which reads and writes the store and leaves the copy to the next update.
 * Both routes saturate instead of wrapping at the limits of int.
 */
#include "garage/T_Money.h"

#include "game/common/coins.h"
#include "game/common/dev_key.h"
#include "garage/balance_text.h"
#include "platform/core/random.h"
#include "platform/scenes/registry.h"

namespace game {

tb::Ref<T_Money> T_Money::instance;

int T_Money::stored() const { return storedCoins(prefs(), totalMoneyKey); }
void T_Money::store(int value) { storeCoins(prefs(), totalMoneyKey, value); }

// The audio source found on this object replaces whatever the field held. The balance is read
// before the first draw, so the label does not start at the field's default.
void T_Money::awake() {
    audioSource = getComponent<tb::AudioSource>();
    totalMoney = stored();
    UpdateDisplay();
    instance = this;
}

void T_Money::update() {
    totalMoney = stored();
    // The copy was just read from the store, so the grant adds to it; the label shows the grant
    // from the next frame on, as every other change of the stored balance.
    if (devCoinKeyDown(*this)) store(state::saturatingAdd(totalMoney, kDevGrant));
    UpdateDisplay();
}

void T_Money::UpdateDisplay() { totalMoneyText->text = formatBalance(totalMoney); }

int T_Money::GetMoney() { return totalMoney; }

// With a copy of 500, an amount of -200 shows and stores 300. The amount is wider than int so that
// a negated price still fits.
void T_Money::changeCopy(long long amount) {
    totalMoney = state::saturatingAdd(totalMoney, amount);
    UpdateDisplay();
    store(totalMoney);
}

void T_Money::SetMoney(int value) { changeCopy(value); }
void T_Money::spend(int price) { changeCopy(-static_cast<long long>(price)); }

void T_Money::ChangeMoney(int value) { SetMoney(value); }

// Id 0 plays the purchase sound and any other id the error sound; the shop passes 0 and 1.
void T_Money::PlayAudio(int id) { audioSource->PlayOneShot(id == 0 ? buyClip : errorClip); }

// Below atLeast the store is left as it was, and the caller is not told. The default of INT_MIN
// lets every balance through, which suits the grants.
void T_Money::changeStored(long long amount, bool redraw, int atLeast) {
    int balance = stored();
    if (balance >= atLeast) store(state::saturatingAdd(balance, amount));
    // The redraw shows the copy, which still holds the balance from before the change.
    if (redraw) UpdateDisplay();
}

void T_Money::bir() { changeStored(100, true); }
void T_Money::elli() { changeStored(50000, true); }
void T_Money::yuzellik() { changeStored(150000, true); }
void T_Money::ikiyuzelli() { changeStored(250000, true); }
void T_Money::ucyuz() { changeStored(300000, true); }
void T_Money::besyuz() { changeStored(500000, true); }
void T_Money::birmilyon() { changeStored(1000000, true); }
void T_Money::yuzelli() { changeStored(150000, false); }
void T_Money::gunluk() { changeStored(500, false); }
// The amount is drawn anew on each call, between 1000 and 2000.
void T_Money::rastgele() { changeStored(random().range(1000, 2000), false); }
// The minimum equals the charge, so the balance cannot go below zero: 50 becomes 0, while 49 stays
// 49.
void T_Money::boya() { changeStored(-50, true, 50); }
void T_Money::kazass() { changeStored(-150, false, 150); }
void T_Money::hgspara() { changeStored(-150, false, 150); }

void registerT_Money(tb::Registry& r) {
    r.add<T_Money>()
        .field("totalMoney", &T_Money::totalMoney)
        .field("totalMoneyKey", &T_Money::totalMoneyKey)
        .field("totalMoneyText", &T_Money::totalMoneyText)
        .field("showOfferWindow", &T_Money::showOfferWindow)
        .field("audioSource", &T_Money::audioSource)
        .field("buyClip", &T_Money::buyClip)
        .field("errorClip", &T_Money::errorClip)
        .op("UpdateDisplay", &T_Money::UpdateDisplay)
        .op("GetMoney", &T_Money::GetMoney)
        .op("SetMoney", &T_Money::SetMoney)
        .op("ChangeMoney", &T_Money::ChangeMoney)
        .op("PlayAudio", &T_Money::PlayAudio)
        .op("bir", &T_Money::bir)
        .op("elli", &T_Money::elli)
        .op("yuzellik", &T_Money::yuzellik)
        .op("ikiyuzelli", &T_Money::ikiyuzelli)
        .op("ucyuz", &T_Money::ucyuz)
        .op("besyuz", &T_Money::besyuz)
        .op("birmilyon", &T_Money::birmilyon)
        .op("yuzelli", &T_Money::yuzelli)
        .op("gunluk", &T_Money::gunluk)
        .op("rastgele", &T_Money::rastgele)
        .op("boya", &T_Money::boya)
        .op("kazass", &T_Money::kazass)
        .op("hgspara", &T_Money::hgspara);
}

}  // namespace game
