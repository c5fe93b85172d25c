#include "garage/T_Shop.h"

#include "game/common/scene_lookup.h"
#include "game/common/table_guard.h"
#include "platform/core/log.h"
#include "state/keys.h"

namespace game {

T_Shop::Shelf T_Shop::shelf(ItemType type) {
    switch (type) {
        case ItemType::Ring:
            return {ringPrice, ringLocks, ringPriceTexts, "ring"};
        case ItemType::Horn:
            return {hornPrice, hornLocks, hornPriceTexts, "horn"};
        case ItemType::Guard:
            return {guardPrice, guardLocks, guardPriceTexts, "guard"};
        case ItemType::Roof:
            return {roofPrice, roofLocks, roofPriceTexts, "roof"};
        case ItemType::Exhaust:
            return {exhaustPrice, exhaustLocks, exhaustPriceTexts, "exhaust"};
        case ItemType::Teker:
            return {tekerPrice, tekerLocks, tekerPriceTexts, "teker"};
        case ItemType::Sticker:
            return {stickerPrice, stickerLocks, stickerPriceTexts, "sticker"};
    }
    // The selections pass their own kind and BuyItem checks the scene's; an unknown kind gets
    // the rims' shelf rather than nothing.
    return {ringPrice, ringLocks, ringPriceTexts, "ring"};
}

void T_Shop::awake() { tMoney = findInScene<T_Money>(*this); }

void T_Shop::ShowWindow(bool state) { shopWindow->setActive(state); }

void T_Shop::BuyItem() {
    // The kind is an int in the scene, so any number can arrive; only the seven kinds have a shelf.
    if (inTable(*this, kItemTypes, static_cast<int>(itemType), "ItemType")) {
        Shelf s = shelf(itemType);
        if (inTable(*this, s.price, itemID, s.kind, "Price")) {
            int price = s.price[size_t(itemID)];
            if (tMoney->totalMoney < price) {
                tMoney->PlayAudio(1);
                tMoney->showOfferWindow->setActive(true);
            } else {
                tMoney->spend(price);
                state::set(prefs(), state::itemOwnedKey(carID, itemType, itemID), state::kFlagOn);
                state::set(prefs(), state::itemFittedKey(carID, itemType), itemID);
                if (inTable(*this, s.locks, itemID, s.kind, "Locks"))
                    s.locks[size_t(itemID)]->setActive(false);
                tMoney->PlayAudio(0);
                boxSound->Play();
            }
        }
    }
    shopWindow->setActive(false);
}

}  // namespace game
