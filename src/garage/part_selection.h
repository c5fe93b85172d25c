#pragma once
// The selection side of the part family, in the customisation screen: fills in the kind's price
// labels, locks every item the truck does not own, and handles the item buttons. An owned item
// is fitted at once; any other is shown on the truck as a preview and offered in the shop.
#include <algorithm>
#include <string>

#include "game/common/scene_lookup.h"
#include "garage/T_Shop.h"
#include "platform/core/log.h"
#include "state/keys.h"

namespace game {

template <class Part>
class PartSelection : public tb::Component {
public:
    static constexpr ItemType kType = Part::kType;

    // The active truck's part, as the last lookup found it. The registry gives it and select()
    // the names the scenes use for the kind (tekers and SelectRing, horns and SelectHorn, ...).
    tb::Ref<Part> part;
    tb::Ref<T_Shop> tShop;

    void start() override {
        tShop = findInScene<T_Shop>(*this);
        T_Shop::Shelf s = tShop->shelf(kType);
        size_t n = parallel(s.priceTexts.size(), s.price.size(), s, "PriceTexts", "Price");
        for (size_t i = 0; i < n; ++i) s.priceTexts[i]->text = std::to_string(s.price[i]);
        UpdateLocks();
    }

    void UpdateLocks() {
        part = findInScene<Part>(*this);
        T_Shop::Shelf s = tShop->shelf(kType);
        size_t n = parallel(s.price.size(), s.locks.size(), s, "Price", "Locks");
        for (size_t i = 0; i < n; ++i) {
            s.locks[i]->setActive(true);
            if (state::isOn(state::get(prefs(), state::itemOwnedKey(part->carID, kType, int(i)))))
                s.locks[i]->setActive(false);
        }
    }

    // Bound to the item buttons; `id` is the item's index in the kind's list.
    void select(int id) {
        // The owned test asks the truck of the previous lookup; the new lookup below decides
        // what is shown and stored. They differ only when the truck changed in between.
        int owned = state::get(prefs(), state::itemOwnedKey(part->carID, kType, id));
        part = findInScene<Part>(*this);
        Part& truck = *part;
        truck.showOnly(id);
        if (state::isOn(owned)) {
            state::set(prefs(), state::itemFittedKey(truck.carID, kType), id);
            tShop->shopWindow->setActive(false);
        } else {
            tShop->carID = truck.carID;
            tShop->itemID = id;
            tShop->itemType = kType;
            tShop->shopWindow->setActive(true);
        }
    }

private:
    // How far two arrays the scene keeps in step can be walked together; a shorter second one is
    // said once and the walk stops where it ends.
    size_t parallel(size_t driving, size_t other, const T_Shop::Shelf& s, const char* drivingName,
                    const char* otherName) {
        if (other < driving)
            log().info(typeName() + ": " + s.kind + otherName + " has " + std::to_string(other) + " items, " +
                       s.kind + drivingName + " " + std::to_string(driving) + "; items from " +
                       std::to_string(other) + " on skipped");
        return std::min(driving, other);
    }
};

}  // namespace game
