#pragma once
// The purchase window of the customisation screen. A part selection puts the offered item
// (truck, index, kind) here and opens the window; BuyItem charges it through the wallet and
// records it as owned and fitted on that truck. Per kind the shop also holds the price table,
// the lock markers and the price labels, parallel arrays with one element per item.
#include <vector>

#include "garage/T_Money.h"
#include "platform/builtin/audio_source.h"
#include "platform/builtin/widgets.h"
#include "platform/core/component.h"
#include "state/item_type.h"

namespace tb {
class Registry;
}

namespace game {

class T_Shop : public tb::Component {
public:
    using Locks = std::vector<tb::Ref<tb::GameObject>>;
    using PriceTexts = std::vector<tb::Ref<tb::Text>>;

    tb::Ref<tb::GameObject> shopWindow;
    int carID = 0;
    int itemID = 0;
    ItemType itemType = ItemType::Ring;
    std::vector<int> hornPrice;
    Locks hornLocks;
    PriceTexts hornPriceTexts;
    tb::Ref<tb::AudioSource> boxSound;
    std::vector<int> ringPrice;
    Locks ringLocks;
    PriceTexts ringPriceTexts;
    std::vector<int> guardPrice;
    Locks guardLocks;
    PriceTexts guardPriceTexts;
    std::vector<int> roofPrice;
    Locks roofLocks;
    PriceTexts roofPriceTexts;
    std::vector<int> exhaustPrice;
    Locks exhaustLocks;
    PriceTexts exhaustPriceTexts;
    std::vector<int> tekerPrice;
    Locks tekerLocks;
    PriceTexts tekerPriceTexts;
    std::vector<int> stickerPrice;
    Locks stickerLocks;
    PriceTexts stickerPriceTexts;
    tb::Ref<T_Money> tMoney;

    // The three arrays of one kind, with the names the scene knows them by.
    struct Shelf {
        std::vector<int>& price;
        Locks& locks;
        PriceTexts& priceTexts;
        const char* kind;  // "horn", "ring", ... as the fields begin
    };
    Shelf shelf(ItemType type);

    void awake() override;

    void ShowWindow(bool state);
    void BuyItem();
};

void registerT_Shop(tb::Registry& registry);

}  // namespace game
