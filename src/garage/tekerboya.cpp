/*
 * Sells wheel colours: each colour operation goes through paintWheels, which checks the stored
 * balance, charges it, refreshes the label and recolours the material. totalMoney is a cached copy
 * for the label, and the stored balance decides whether a sale happens.
 */
#include "garage/tekerboya.h"

#include "game/common/coins.h"
#include "garage/balance_text.h"
#include "garage/paint.h"
#include "platform/scenes/registry.h"

namespace game {

void tekerboya::start() {
    totalMoney = storedCoins(prefs(), totalMoneyKey);
    UpdateDisplay();
}

// Prints the cached totalMoney without reading the store, so callers update it first.
void tekerboya::UpdateDisplay() { totalMoneyText->text = formatBalance(totalMoney); }

void tekerboya::paintWheels(tb::Color colour) {
    // Read again for each sale, since other components charge the same key.
    int balance = storedCoins(prefs(), totalMoneyKey);
    // Exactly 300 coins is enough and leaves 0; with 299 nothing is charged or painted.
    if (balance < kPrice) return;
    totalMoney = balance - kPrice;
    storeCoins(prefs(), totalMoneyKey, totalMoney);
    UpdateDisplay();
    paint(*this, teker, colour);
}

void tekerboya::beyaz() { paintWheels({1, 1, 1, 1}); }
void tekerboya::kirmzi() { paintWheels({1, 0, 0, 1}); }
void tekerboya::sari() { paintWheels(tb::Color::yellow()); }
void tekerboya::siyah() { paintWheels({0, 0, 0, 1}); }
void tekerboya::mavi() { paintWheels({0, 1, 1, 1}); }

void registerTekerboya(tb::Registry& r) {
    r.add<tekerboya>()
        .field("teker", &tekerboya::teker)
        .field("totalMoney", &tekerboya::totalMoney)
        .field("totalMoneyKey", &tekerboya::totalMoneyKey)
        .field("totalMoneyText", &tekerboya::totalMoneyText)
        .op("UpdateDisplay", &tekerboya::UpdateDisplay)
        .op("beyaz", &tekerboya::beyaz)
        .op("kirmzi", &tekerboya::kirmzi)
        .op("sari", &tekerboya::sari)
        .op("siyah", &tekerboya::siyah)
        .op("mavi", &tekerboya::mavi);
}

}  // namespace game
