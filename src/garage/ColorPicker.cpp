/*
 * Sells and applies truck colours, keeping the store, the shop's controls and the shared materials
 * in step. A purchase passes the balance and table checks, then stores the choice, repaints, has
 * the wallet take the coins and records the colour as bought. SetColor and SetColorads go straight
 * to storing and repainting, with no charge. The bought flags live in the store, and kontrol turns
 * them into visible controls.
 */
#include "garage/ColorPicker.h"

#include "game/common/coins.h"
#include "game/common/current_truck.h"
#include "game/common/table_guard.h"
#include "garage/paint.h"
#include "platform/scenes/registry.h"

namespace game {

// Maps a zero-based colour index to its three scene objects, so index 2 gives uc, butonuc and
// satinbutonuc. The result holds references to the component's own fields, not copies, and must
// not outlive it.
ColorPicker::Controls ColorPicker::controls(int index) {
    switch (index) {
        case 0:
            return {bir, butonbir, satinbutonbir};
        case 1:
            return {iki, butoniki, satinbutoniki};
        case 2:
            return {uc, butonuc, satinbutonuc};
        case 3:
            return {dort, butondort, satinbutondort};
        case 4:
            return {bes, butonbes, satinbutonbes};
        case 5:
            return {alti, butonalti, satinbutonalti};
        case 6:
            return {yedi, butonyedi, satinbutonyedi};
        case 7:
            return {sekiz, butonsekiz, satinbutonsekiz};
        // Index 8 lands here, and so would anything out of range: a tenth bought key would share
        // the ninth colour's controls.
        default:
            return {dokuz, butondokuz, satinbutondokuz};
    }
}

void ColorPicker::start() {
    totalMoney = storedCoins(prefs(), totalMoneyKey);
    kontrol();
}

// Redraws the controls from the stored flags alone. It can be called at any time and changes
// nothing in the store.
void ColorPicker::kontrol() {
    for (int i = 0; i < int(state::kColourBoughtKeys.size()); ++i) {
        Controls c = controls(i);
        if (state::isChosen(state::get(prefs(), state::kColourBoughtKeys[size_t(i)]))) {
            c.bought->setActive(true);
            c.notBought->setActive(false);
            c.buy->setActive(false);
        } else {
            // Only the marker is touched for a colour not yet bought; its buy and bought controls
            // keep the state they already had.
            c.notBought->setActive(true);
        }
    }
}

// The key is built from the truck that is current at the moment of the call, so each truck keeps
// its own colour, while the bought flags carry no truck number.
void ColorPicker::choose(int index) { state::set(prefs(), state::truckColorKey(currentTruck(*this)), index); }

// Indexes Colors without a check, so callers must have passed inTable first.
void ColorPicker::recolour(int index) {
    for (auto* m : {&renk, &mini, &son, &yenibir, &yeniki}) paint(*this, *m, Colors[size_t(index)]);
}

// The shared path behind the nine colour buttons. With 120 coins stored, buying index 2 stores 2
// as the truck's colour, repaints, leaves 70 coins and sets the third bought flag.
void ColorPicker::buy(int index) {
    // Read afresh from the store, because totalMoney here is taken only at start. Exactly 50 coins
    // is enough; with 49 the call ends before anything has changed.
    if (storedCoins(prefs(), totalMoneyKey) < kPrice) return;
    // A colour the scene's table lacks could be paid for but never shown.
    if (!inTable(*this, Colors, index, "Colors")) return;
    Controls c = controls(index);
    const state::IntKey& flag = state::kColourBoughtKeys[size_t(index)];
    // Colours 3 to 7 hide their buy control and set the flag before the refresh, so their bought
    // control shows at once; 1, 2, 8 and 9 refresh first and show it only at the next refresh.
    bool flagBeforeRefresh = index >= 2 && index <= 6;
    choose(index);
    cahs->Play();
    recolour(index);
    // The wallet takes its own fixed 50 coins and checks for them again, so kPrice and boya have
    // to change together.
    paralar->boya();
    if (flagBeforeRefresh) {
        c.buy->setActive(false);
        state::set(prefs(), flag, state::kFlagChosen);
        kontrol();
    } else {
        kontrol();
        state::set(prefs(), flag, state::kFlagChosen);
        c.buy->setActive(false);
    }
    // Needed after the late-flag branch, where kontrol has just seen an unset flag and shown the
    // marker again. In the other branch kontrol has already hidden it.
    c.notBought->setActive(false);
}

// Buttons count colours from one, the tables from zero: birboya buys index 0 and dokuzboya index
// 8.
void ColorPicker::birboya() { buy(0); }
void ColorPicker::ikiboya() { buy(1); }
void ColorPicker::ucboya() { buy(2); }
void ColorPicker::dortboya() { buy(3); }
void ColorPicker::besboya() { buy(4); }
void ColorPicker::altiboya() { buy(5); }
void ColorPicker::yediboya() { buy(6); }
void ColorPicker::sekizboya() { buy(7); }
void ColorPicker::dokuzboya() { buy(8); }

// Leaves the balance, the bought flags and the controls alone. A bad id is logged and changes
// neither the stored choice nor the materials.
void ColorPicker::SetColor(int id) {
    if (!inTable(*this, Colors, id, "Colors")) return;
    choose(id);
    recolour(id);
}

// Same as SetColor, plus the sound a purchase makes, which stays silent when the id misses the
// table.
void ColorPicker::SetColorads(int id) {
    if (!inTable(*this, Colors, id, "Colors")) return;
    choose(id);
    recolour(id);
    cahs->Play();
}

void registerColorPicker(tb::Registry& r) {
    r.add<ColorPicker>()
        .field("renk", &ColorPicker::renk)
        .field("mini", &ColorPicker::mini)
        .field("yenibir", &ColorPicker::yenibir)
        .field("yeniki", &ColorPicker::yeniki)
        .field("son", &ColorPicker::son)
        .field("paralar", &ColorPicker::paralar)
        .field("Colors", &ColorPicker::Colors)
        .field("totalMoney", &ColorPicker::totalMoney)
        .field("totalMoneyKey", &ColorPicker::totalMoneyKey)
        .field("cahs", &ColorPicker::cahs)
        .field("bir", &ColorPicker::bir)
        .field("iki", &ColorPicker::iki)
        .field("uc", &ColorPicker::uc)
        .field("dort", &ColorPicker::dort)
        .field("bes", &ColorPicker::bes)
        .field("alti", &ColorPicker::alti)
        .field("yedi", &ColorPicker::yedi)
        .field("sekiz", &ColorPicker::sekiz)
        .field("dokuz", &ColorPicker::dokuz)
        .field("butonbir", &ColorPicker::butonbir)
        .field("butoniki", &ColorPicker::butoniki)
        .field("butonuc", &ColorPicker::butonuc)
        .field("butondort", &ColorPicker::butondort)
        .field("butonbes", &ColorPicker::butonbes)
        .field("butonalti", &ColorPicker::butonalti)
        .field("butonyedi", &ColorPicker::butonyedi)
        .field("butonsekiz", &ColorPicker::butonsekiz)
        .field("butondokuz", &ColorPicker::butondokuz)
        .field("satinbutonbir", &ColorPicker::satinbutonbir)
        .field("satinbutoniki", &ColorPicker::satinbutoniki)
        .field("satinbutonuc", &ColorPicker::satinbutonuc)
        .field("satinbutondort", &ColorPicker::satinbutondort)
        .field("satinbutonbes", &ColorPicker::satinbutonbes)
        .field("satinbutonalti", &ColorPicker::satinbutonalti)
        .field("satinbutonyedi", &ColorPicker::satinbutonyedi)
        .field("satinbutonsekiz", &ColorPicker::satinbutonsekiz)
        .field("satinbutondokuz", &ColorPicker::satinbutondokuz)
        .op("birboya", &ColorPicker::birboya)
        .op("ikiboya", &ColorPicker::ikiboya)
        .op("ucboya", &ColorPicker::ucboya)
        .op("dortboya", &ColorPicker::dortboya)
        .op("besboya", &ColorPicker::besboya)
        .op("altiboya", &ColorPicker::altiboya)
        .op("yediboya", &ColorPicker::yediboya)
        .op("sekizboya", &ColorPicker::sekizboya)
        .op("dokuzboya", &ColorPicker::dokuzboya)
        .op("SetColor", &ColorPicker::SetColor)
        .op("SetColorads", &ColorPicker::SetColorads)
        .op("kontrol", &ColorPicker::kontrol);
}

}  // namespace game
