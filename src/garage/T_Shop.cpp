/*
 * Carries out the purchase of the item described by carID, itemID and itemType. The kind picks a
 * shelf of parallel tables, the index picks the price, and the wallet's copy of the balance
 * decides between a sale and the offer window. A sale charges the wallet, writes the owned and
 * fitted records and hides the lock. Those three fields must be set before BuyItem runs.
 */
#include "garage/T_Shop.h"

#include "game/common/scene_lookup.h"
#include "game/common/table_guard.h"
#include "platform/core/log.h"
#include "platform/scenes/registry.h"
#include "state/keys.h"

namespace game {

// Lets BuyItem treat the seven kinds alike. The shelf refers to the shop's own arrays, so changes
// made through it reach the fields.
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

// The wallet may come later in the scene file and not have woken yet, which findInScene allows
// for. The result replaces the field's value and is null when the scene has no active wallet.
void T_Shop::awake() { tMoney = findInScene<T_Money>(*this); }

void T_Shop::ShowWindow(bool state) { shopWindow->setActive(state); }

void T_Shop::BuyItem() {
    // The kind is an int in the scene, so any number can arrive; only the seven kinds have a shelf.
    if (inTable(*this, kItemTypes, static_cast<int>(itemType), "ItemType")) {
        Shelf s = shelf(itemType);
        // The log name is the kind plus the suffix, as in "hornPrice". Checking here, before any
        // coin moves, means an item without a price is neither charged nor recorded.
        if (inTable(*this, s.price, itemID, s.kind, "Price")) {
            int price = s.price[size_t(itemID)];
            // A balance equal to the price is enough: 500 coins buy an item at 500 and leave 0,
            // while 499 bring the error sound and the offer window.
            if (tMoney->totalMoney < price) {
                tMoney->PlayAudio(1);
                tMoney->showOfferWindow->setActive(true);
            } else {
                tMoney->spend(price);
                // Ownership is one flag per truck, kind and item, so earlier purchases stay owned.
                // The fitted record is one index per truck and kind, so this item takes the place
                // of the one fitted before.
                state::set(prefs(), state::itemOwnedKey(carID, itemType, itemID), state::kFlagOn);
                state::set(prefs(), state::itemFittedKey(carID, itemType), itemID);
                // Checked apart from the price, as the lock table may be shorter. By now the sale
                // is complete, and a miss only leaves out hiding the marker.
                if (inTable(*this, s.locks, itemID, s.kind, "Locks"))
                    s.locks[size_t(itemID)]->setActive(false);
                tMoney->PlayAudio(0);
                boxSound->Play();
            }
        }
    }
    // The purchase window closes on every outcome: a sale, too few coins, or an index that missed
    // its table.
    shopWindow->setActive(false);
}

// The strings are the names scenes know these members by, so they must stay as they are if a
// member is renamed.
void registerT_Shop(tb::Registry& r) {
    r.enumeration<ItemType>({"Ring", "Horn", "Guard", "Roof", "Exhaust", "Teker", "Sticker"});
    r.add<T_Shop>()
        .field("shopWindow", &T_Shop::shopWindow)
        .field("carID", &T_Shop::carID)
        .field("itemID", &T_Shop::itemID)
        .field("itemType", &T_Shop::itemType)
        .field("hornPrice", &T_Shop::hornPrice)
        .field("hornLocks", &T_Shop::hornLocks)
        .field("hornPriceTexts", &T_Shop::hornPriceTexts)
        .field("boxSound", &T_Shop::boxSound)
        .field("ringPrice", &T_Shop::ringPrice)
        .field("ringLocks", &T_Shop::ringLocks)
        .field("ringPriceTexts", &T_Shop::ringPriceTexts)
        .field("guardPrice", &T_Shop::guardPrice)
        .field("guardLocks", &T_Shop::guardLocks)
        .field("guardPriceTexts", &T_Shop::guardPriceTexts)
        .field("roofPrice", &T_Shop::roofPrice)
        .field("roofLocks", &T_Shop::roofLocks)
        .field("roofPriceTexts", &T_Shop::roofPriceTexts)
        .field("exhaustPrice", &T_Shop::exhaustPrice)
        .field("exhaustLocks", &T_Shop::exhaustLocks)
        .field("exhaustPriceTexts", &T_Shop::exhaustPriceTexts)
        .field("tekerPrice", &T_Shop::tekerPrice)
        .field("tekerLocks", &T_Shop::tekerLocks)
        .field("tekerPriceTexts", &T_Shop::tekerPriceTexts)
        .field("stickerPrice", &T_Shop::stickerPrice)
        .field("stickerLocks", &T_Shop::stickerLocks)
        .field("stickerPriceTexts", &T_Shop::stickerPriceTexts)
        .field("tMoney", &T_Shop::tMoney)
        .op("ShowWindow", &T_Shop::ShowWindow)
        .op("BuyItem", &T_Shop::BuyItem);
}

}  // namespace game
