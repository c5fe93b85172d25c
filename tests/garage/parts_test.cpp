// The seven part families on the customisation screen: restoring the fitted item when a truck is
// created, locks, previews, fitting an owned item, and buying through the item shop.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "garage/T_Horn.h"
#include "garage/T_HornSelection.h"
#include "garage/T_Rings.h"
#include "garage/T_Shop.h"
#include "garage/T_Sticker.h"
#include "garage/T_Teker.h"
#include "garage/T_TekerSelection.h"
#include "garage_test_support.h"

namespace garagetest {
namespace {

using game::ItemType;

// One row per family, as the fixture truck and screen have them.
struct Family {
    const char* list;                  // /Canvas/<list>List/Item<i>
    const char* selection;             // component on /Selections
    const char* select;                // its select operation
    const char* folder;                // the truck's child holding the item objects
    std::vector<std::string> objects;  // per item: names with %d for the index
    int items;
    // Stands between truck and item number in the owned key: truck 2, "Horn", item 3 gives
    // "2Horn3".
    const char* ownedWord;
    // Follows the truck number in the key that holds the fitted item's index, such as "2HornID".
    const char* fittedWord;
    ItemType type;
    // Indexed by item, with one price for each of the family's items.
    std::vector<int> prices;
    // For the rims this is 6 of 8, so groups 6 and 7 keep whatever state they had. A count of 11
    // is more than the wheels or stickers have, so all of theirs are hidden.
    int clearedGroups;  // items a fresh show hides before showing one
};

// clang-format off
const std::vector<Family>& families() {
    // The order of the rows matters. Tests take rims as [0], wheels as [1] and horns as [3], treat
    // the first three as the families shown through SetRing, and keep arrays that run parallel to
    // the table. A new row belongs at the end, with those arrays extended.
    static const std::vector<Family> f = {
        {"Ring", "T_RingSelection", "SelectRing", "Rims", {"R%d"}, 8, "Ring", "RingID", ItemType::Ring,
         {0, 300, 600, 900, 1200, 1500, 1800, 2100}, 6},
        {"Teker", "T_TekerSelection", "SelectRing", "Wheels", {"W%da", "W%db"}, 5, "Rings", "RingIDteker",
         ItemType::Teker, {250, 500, 750, 1000, 1250}, 11},
        {"Sticker", "T_StickerSelection", "SelectRing", "Stickers", {"S%d"}, 4, "Ringsticker", "RingIDsticker",
         ItemType::Sticker, {100, 200, 300, 400}, 11},
        {"Horn", "T_HornSelection", "SelectHorn", "Horns", {"H%d"}, 4, "Horn", "HornID", ItemType::Horn,
         {0, 300, 400, 500}, 4},
        {"Guard", "T_GuardSelection", "SelectGuard", "Guards", {"G%d"}, 3, "Guard", "GuardID", ItemType::Guard,
         {0, 700, 900}, 3},
        {"Roof", "T_RoofSelection", "SelectRoof", "Roofs", {"F%d"}, 3, "Roof", "RoofID", ItemType::Roof,
         {0, 600, 1200}, 3},
        {"Exhaust", "T_ExhaustSelection", "SelectExhaust", "Exhausts", {"E%d"}, 3, "Exhaust", "ExhaustID",
         ItemType::Exhaust, {0, 400, 800}, 3},
    };
    return f;
}
// clang-format on

std::string ownedKey(const Family& f, int truck, int item) {
    // Rims and wheels differ here by one letter: item 3 on truck 1 is "1Ring3" as a rim and
    // "1Rings3" as a wheel.
    return std::to_string(truck) + f.ownedWord + std::to_string(item);
}
std::string fittedKey(const Family& f, int truck) { return std::to_string(truck) + f.fittedWord; }
std::string itemButton(const Family& f, int item) {
    return "/Canvas/" + std::string(f.list) + "List/Item" + std::to_string(item);
}
std::string lockOf(const Family& f, int item) { return itemButton(f, item) + "/Lock"; }

class Parts : public ::testing::Test {
protected:
    // Items whose every object is active on the truck.
    std::set<int> shown(const Family& f, int truck) {
        // Reads each object's own active flag, so the result does not depend on whether the truck
        // itself is shown.
        std::set<int> out;
        for (int i = 0; i < f.items; ++i) {
            bool all = true;
            // A wheel item consists of two objects, such as W3a and W3b, and counts as shown only
            // when both are on.
            for (const std::string& pattern : f.objects) {
                char name[16];
                std::snprintf(name, sizeof name, pattern.c_str(), i);
                all = all && g.active("/Truck" + std::to_string(truck) + "/" + f.folder + "/" + name);
            }
            if (all) out.insert(i);
        }
        return out;
    }
    // What a show of `item` leaves visible: rim groups above the cleared ones keep their state,
    // and the fixture truck has them all on.
    static std::set<int> onlyShown(const Family& f, int item) {
        // For rim 2 this gives {2, 6, 7}. For wheel 3 the loop has nothing to add, since it would
        // start at 11 with only 5 items, and the result is {3}.
        std::set<int> out{item};
        for (int i = f.clearedGroups; i < f.items; ++i) out.insert(i);
        return out;
    }
    // The seven selection components share one object, so the type name from the family row is
    // what tells them apart.
    tb::Component& selection(const Family& f) {
        tb::GameObject* o = g.engine.activeScene().findPath("/Selections");
        tb::Component* c = o ? o->getComponent(f.selection) : nullptr;
        EXPECT_NE(c, nullptr) << f.selection;
        return *c;
    }
    // Fetched anew on each call, so it refers to the current scene's shop after a reload.
    game::T_Shop& shop() { return *g.component<game::T_Shop>("/Shop"); }
    // A missing key reads as 0 here, so tests use hasKey where an absent key must be told from
    // item 0.
    int key(const std::string& text) { return g.store.getInt(text); }

    Garage g;
};

TEST_F(Parts, FirstRunDefaultsShowItemZeroOfEveryKindAndUnlockItOnlyForFiveKinds) {
    for (int truck = 0; truck < 10; ++truck)
        for (ItemType t :
             {ItemType::Ring, ItemType::Horn, ItemType::Guard, ItemType::Roof, ItemType::Exhaust})
            state::set(g.store, state::itemOwnedKey(truck, t, 0), state::kFlagOn);
    // The store now has owned flags but no fitted keys, so item 0 on the truck comes from the
    // missing key and not from a stored choice.
    openGarage(g, 0);
    for (const Family& f : families()) {
        SCOPED_TRACE(f.list);
        EXPECT_EQ(shown(f, 0), onlyShown(f, 0));
        // No flag was written above for wheels and stickers, so their item 0 appears on the truck
        // while its lock stays on.
        bool defaultOwned = f.type != ItemType::Teker && f.type != ItemType::Sticker;
        EXPECT_EQ(g.active(lockOf(f, 0)), !defaultOwned);
        for (int i = 1; i < f.items; ++i) EXPECT_TRUE(g.active(lockOf(f, i))) << i;
        for (int i = 0; i < f.items; ++i)
            EXPECT_EQ(g.text(itemButton(f, i) + "/Price"), std::to_string(f.prices[size_t(i)]));
    }
}

TEST_F(Parts, TruckShowsItsStoredItemsWhenCreated) {
    // One item per row of families(), each within that family's range and none of them 0, so that
    // a restored item cannot be mistaken for the default.
    const int fitted[] = {4, 3, 2, 1, 2, 1, 2};
    // Only the fitted keys are written. The truck shows these items although nothing marks them as
    // owned.
    for (size_t k = 0; k < families().size(); ++k) g.store.setInt(fittedKey(families()[k], 2), fitted[k]);
    openGarage(g, 0, 2);
    for (size_t k = 0; k < families().size(); ++k) {
        SCOPED_TRACE(families()[k].list);
        EXPECT_EQ(shown(families()[k], 2), onlyShown(families()[k], fitted[k]));
    }
}

TEST_F(Parts, BuyingWithExactlyThePriceFitsTheItemAndOneCoinShortIsRefused) {
    struct Case {
        int truck;
        int item;
    };
    // Parallel to families(): the first pair buys rim 3 for truck 1 at 900, the last buys exhaust
    // 1 for truck 2 at 400. No item is 0, so the reload at the end can tell a bought item from the
    // default.
    const Case cases[] = {{1, 3}, {2, 4}, {0, 2}, {2, 3}, {1, 2}, {0, 2}, {2, 1}};
    for (bool enough : {true, false}) {
        for (size_t k = 0; k < families().size(); ++k) {
            const Family& f = families()[k];
            const Case& c = cases[k];
            SCOPED_TRACE(std::string(f.list) + (enough ? ", exact price" : ", one coin short"));
            // All rounds share one Garage, so keys of the round before must go; otherwise an item
            // could already be owned and the count of stored entries would be off.
            g.store.deleteAll();
            int price = f.prices[size_t(c.item)];
            openGarage(g, enough ? price : price - 1, c.truck);
            // Taken after openGarage, because loading the scene creates the components again.
            auto* wallet = g.component<tb::AudioSource>("/Wallet");
            auto* box = g.component<tb::AudioSource>("/Shop");

            // The item is not owned, so this press puts it on the truck and opens the shop window
            // without storing anything.
            ASSERT_TRUE(g.press(itemButton(f, c.item)));
            EXPECT_EQ(shown(f, c.truck), onlyShown(f, c.item)) << "previewed";
            EXPECT_TRUE(g.active("/Canvas/ShopWindow"));
            EXPECT_EQ(shop().carID, c.truck);
            EXPECT_EQ(shop().itemID, c.item);
            EXPECT_EQ(shop().itemType, f.type);
            EXPECT_FALSE(g.store.hasKey(ownedKey(f, c.truck, c.item)));

            ASSERT_TRUE(g.press("/Canvas/ShopWindow/Buy"));
            EXPECT_FALSE(g.active("/Canvas/ShopWindow"));
            EXPECT_EQ(shown(f, c.truck), onlyShown(f, c.item)) << "the item stays on the truck either way";
            // One sound plays on the wallet whether the purchase succeeds or not; the clip's name
            // tells which outcome it was.
            ASSERT_EQ(wallet->oneShots().size(), 1u);
            if (enough) {
                EXPECT_EQ(g.coins(), 0);
                EXPECT_EQ(g.text("/Canvas/Balance"), "0 $");
                // An owned item is stored as 3, the same value other tests write to make an item
                // owned beforehand.
                EXPECT_EQ(key(ownedKey(f, c.truck, c.item)), 3);
                EXPECT_EQ(key(fittedKey(f, c.truck)), c.item);
                EXPECT_FALSE(g.active(lockOf(f, c.item)));
                EXPECT_EQ(wallet->oneShots().back().clip->name, "garage_buy");
                // The shop has its own sound, which plays only when the item was really bought.
                EXPECT_EQ(box->playCount(), 1);
                EXPECT_FALSE(g.active("/Canvas/Offer"));
            } else {
                EXPECT_EQ(g.coins(), price - 1);
                EXPECT_FALSE(g.store.hasKey(ownedKey(f, c.truck, c.item)));
                EXPECT_FALSE(g.store.hasKey(fittedKey(f, c.truck)));
                EXPECT_TRUE(g.active(lockOf(f, c.item)));
                EXPECT_EQ(wallet->oneShots().back().clip->name, "garage_error");
                EXPECT_EQ(box->playCount(), 0);
                EXPECT_TRUE(g.active("/Canvas/Offer"));
            }
            // Keys of other kinds are untouched: only the wallet, the owned flag and the fitted item.
            EXPECT_EQ(g.store.entries().size(), enough ? 3u : 1u);

            // The truck created again shows what is stored: the bought item, or item 0.
            g.load(kGarageScene);
            // Hides the other trucks as openGarage does. Calling openGarage instead would write
            // the coins again, and this step must show only what the purchase stored.
            for (int t = 0; t < 3; ++t) g.setActive("/Truck" + std::to_string(t), t == c.truck);
            g.frames(1);
            EXPECT_EQ(shown(f, c.truck), onlyShown(f, enough ? c.item : 0));
        }
    }
}

TEST_F(Parts, SpendingIsTestedOnTheWalletsCopyOfTheBalance) {
    // Horn 3 for 500 with 1400 coins on truck 2.
    const Family& horn = families()[3];
    openGarage(g, 1400, 2);
    ASSERT_TRUE(g.press(itemButton(horn, 3)));
    ASSERT_TRUE(g.press("/Canvas/ShopWindow/Buy"));
    EXPECT_EQ(g.coins(), 900);
    EXPECT_EQ(key("2Horn3"), 3);
    EXPECT_EQ(key("2HornID"), 3);
    // No frame has run since the press, so the purchase itself redraws the label: 1400 less 500.
    EXPECT_EQ(g.text("/Canvas/Balance"), "900 $");
}

TEST_F(Parts, SelectingAnOwnedItemFitsItWithoutTheShop) {
    for (const Family& f : families()) {
        SCOPED_TRACE(f.list);
        g.store.deleteAll();
        // Item 2 exists in every family, since the shortest have three items.
        g.store.setInt(ownedKey(f, 1, 2), 3);
        // More than any item costs, so an unchanged balance shows that the purchase was bypassed
        // and not refused for lack of coins.
        openGarage(g, 5000, 1);
        EXPECT_FALSE(g.active(lockOf(f, 2)));
        ASSERT_TRUE(g.press(itemButton(f, 2)));
        EXPECT_EQ(key(fittedKey(f, 1)), 2);
        EXPECT_EQ(shown(f, 1), onlyShown(f, 2));
        EXPECT_FALSE(g.active("/Canvas/ShopWindow"));
        EXPECT_EQ(g.coins(), 5000);
    }
}

TEST_F(Parts, BoughtWheelIsUnlockedByAFreshLockUpdateAndThenFitsDirectly) {
    const Family& wheels = families()[1];
    openGarage(g, 0, 1);
    ASSERT_TRUE(g.press(itemButton(wheels, 3)));
    EXPECT_TRUE(g.active("/Canvas/ShopWindow"));
    EXPECT_FALSE(g.store.hasKey("1RingIDteker"));
    ASSERT_TRUE(g.press("/Canvas/ShopWindow/Close"));
    EXPECT_FALSE(g.active("/Canvas/ShopWindow"));
    EXPECT_EQ(shown(wheels, 1), onlyShown(wheels, 3)) << "closing keeps the preview";

    // Writes the flag behind the screen's back. The lock stays on until UpdateLocks reads the
    // store again.
    g.store.setInt("1Rings3", 3);
    EXPECT_TRUE(g.active(lockOf(wheels, 3)));
    g.call(selection(wheels), "UpdateLocks");
    EXPECT_FALSE(g.active(lockOf(wheels, 3)));
    // The same button now takes the other path: the item is owned, so it is fitted at once and the
    // shop stays closed.
    ASSERT_TRUE(g.press(itemButton(wheels, 3)));
    EXPECT_FALSE(g.active("/Canvas/ShopWindow"));
    EXPECT_EQ(key("1RingIDteker"), 3);
    EXPECT_FALSE(g.store.hasKey("1RingID")) << "the rims' key is another key";
}

TEST_F(Parts, RimSelectionLeavesGroupsAboveFiveAsTheyWere) {
    const Family& rims = families()[0];
    g.store.setInt("0Ring2", 3);
    openGarage(g, 0);
    auto* part = g.component<game::T_Rings>("/Truck0");
    // Group 6 ends off and group 7 on, so the press on rim 2 has one of each state to preserve.
    // Had the selection cleared or shown them all, the result would be {2} or {2, 6, 7}.
    part->SetRing(6, false);
    part->SetRing(7, false);
    part->SetRing(7, true);
    ASSERT_TRUE(g.press(itemButton(rims, 2)));
    EXPECT_EQ(shown(rims, 0), (std::set<int>{2, 7}));
}

TEST_F(Parts, GroupOutsideTheElevenIsIgnoredWithOneLogLine) {
    openGarage(g, 0);
    const char* parts[] = {"T_Rings", "T_Teker", "T_Sticker"};
    // k picks both the family row and the cast below, so the names in parts must follow the order
    // of the first three rows.
    for (size_t k = 0; k < 3; ++k) {
        const Family& f = families()[k];
        SCOPED_TRACE(parts[k]);
        std::set<int> before = shown(f, 0);
        tb::Component* c = g.find("/Truck0")->getComponent(parts[k]);
        // Groups run from 0 to 10, which makes 11 and -1 the nearest numbers outside.
        for (int id : {11, -1}) {
            if (k == 0) static_cast<game::T_Rings*>(c)->SetRing(id, true);
            if (k == 1) static_cast<game::T_Teker*>(c)->SetRing(id, true);
            if (k == 2) static_cast<game::T_Sticker*>(c)->SetRing(id, true);
            // The number is checked before anything is hidden, so the fitted item stays visible.
            EXPECT_EQ(shown(f, 0), before);
            EXPECT_EQ(g.logCount(std::string(parts[k]) + ": no item group Ring_" + std::to_string(id) +
                                 "; skipped"),
                      1);
        }
    }
    // A skipped index is logged but does not count as an error.
    EXPECT_EQ(g.errorCount(), 0);
}

TEST_F(Parts, OwnedTestAsksTheTruckOfThePreviousLookup) {
    const Family& horn = families()[3];
    // Only truck 0 owns the horn, so the outcome of a press tells which truck was asked.
    g.store.setInt("0Horn2", 3);  // truck 1 does not own horn 2
    openGarage(g, 0, 0);
    g.setActive("/Truck0", false);
    g.setActive("/Truck1", true);
    g.frames(1);
    // The owned test still uses truck 0, found when the screen opened. The press then looks up the
    // truck now shown, so the horn is fitted and stored on truck 1.
    ASSERT_TRUE(g.press(itemButton(horn, 2)));
    EXPECT_FALSE(g.active("/Canvas/ShopWindow")) << "truck 0 owns it";
    EXPECT_EQ(key("1HornID"), 2) << "stored on the truck now shown";
    EXPECT_FALSE(g.store.hasKey("0HornID"));
    EXPECT_EQ(shown(horn, 1), onlyShown(horn, 2));
    // The next selection asks truck 1, which owns nothing.
    ASSERT_TRUE(g.press(itemButton(horn, 2)));
    // The first press left truck 1 as the one to ask. It has horn 2 fitted but no owned flag, so
    // the shop opens for it.
    EXPECT_TRUE(g.active("/Canvas/ShopWindow"));
    EXPECT_EQ(shop().carID, 1);
}

TEST_F(Parts, IndicesOutsideTheTablesAreSkippedWithOneLogLine) {
    g.store.setInt("0HornID", 7);
    // Plenty of coins, so that each refusal below can only come from the index and not from the
    // balance.
    openGarage(g, 100000);
    const Family& horn = families()[3];
    // Unlike an unknown rim group, a horn index outside the table still hides the others before it
    // is skipped.
    EXPECT_TRUE(shown(horn, 0).empty()) << "no horn 7: every horn hidden";
    EXPECT_EQ(g.logCount("T_Horn: no item 7 in Horns (4 items); skipped"), 1);

    // Called by name because the screen has no button for horn 9. Nothing marks it as owned, so
    // the shop opens for it, and the index is first refused when its price is looked up.
    g.call(*g.component<game::T_HornSelection>("/Selections"), "SelectHorn", Garage::num(9));
    EXPECT_TRUE(g.active("/Canvas/ShopWindow"));
    shop().BuyItem();
    EXPECT_EQ(g.logCount("T_Shop: no item 9 in hornPrice (4 items); skipped"), 1);
    EXPECT_EQ(g.coins(), 100000);
    EXPECT_FALSE(g.store.hasKey("0Horn9"));
    EXPECT_FALSE(g.active("/Canvas/ShopWindow"));

    // The seven kinds are numbered 0 to 6, so both values fall outside.
    for (int kind : {9, -1}) {
        shop().itemType = static_cast<ItemType>(kind);
        // Each BuyItem closes the window, so it is opened again to show that an unknown kind
        // closes it too.
        shop().shopWindow->setActive(true);
        shop().BuyItem();
        EXPECT_EQ(g.coins(), 100000);
        EXPECT_FALSE(g.active("/Canvas/ShopWindow"));
        EXPECT_EQ(g.logCount("T_Shop: no item " + std::to_string(kind) + " in ItemType (7 items); skipped"),
                  1);
    }
    EXPECT_EQ(g.errorCount(), 0);
}

// A shop whose lock and label tables are shorter than its price table.
TEST_F(Parts, ShortTablesAreWalkedAsFarAsTheyGoWithOneLogLine) {
    g.store.setInt("0Horn0", 3);
    // Three prices, two locks and one label: item 0 has everything, item 1 lacks a label and item
    // 2 has only a price. The walk must fill what is there and stop at each table's own end.
    g.loadText("Short", scene(std::string(kWalletObjects) + R"(,
        {"name": "Win", "active": false},
        {"name": "L0"}, {"name": "L1"}, {"name": "P0", "components": [{"type": "Text"}]},
        {"name": "Shop", "components": [{"type": "T_Shop", "shopWindow": "/Win",
            "hornPrice": [10, 20, 30], "hornLocks": ["/L0", "/L1"], "hornPriceTexts": ["/P0"]}]},
        {"name": "Sel", "components": [{"type": "T_HornSelection"}]},
        {"name": "Truck", "components": [{"type": "T_Horn", "Horns": ["/Truck/H0", "/Truck/H1"]}],
         "children": [{"name": "H0"}, {"name": "H1"}]})"));
    g.frames(1);
    EXPECT_EQ(g.text("/P0"), "10");
    // Horn 0 is owned, so its lock goes off; horn 1 is not, and L1 stays on.
    EXPECT_FALSE(g.active("/L0"));
    EXPECT_TRUE(g.active("/L1"));
    EXPECT_EQ(g.logCount("T_HornSelection: hornLocks has 2 items, hornPrice 3; items from 2 on skipped"), 1);
    EXPECT_EQ(g.errorCount(), 0);
}

TEST_F(Parts, ShopFindsAWalletListedAfterIt) {
    g.setCoins(100);
    g.loadText("Order", scene(R"(
        {"name": "Win"}, {"name": "L0"},
        {"name": "Shop", "components": [{"type": "AudioSource"}, {"type": "T_Shop", "shopWindow": "/Win",
            "boxSound": "/Shop", "roofPrice": [60], "roofLocks": ["/L0"]}]},
        )" + std::string(kWalletObjects)));
    auto& s = *g.component<game::T_Shop>("/Shop");
    // An ASSERT because the purchase below spends through this link, and the rest means nothing
    // without it.
    ASSERT_EQ(s.tMoney.get(), g.component<game::T_Money>("/Wallet"));
    // There is no selection in this scene, so the test fills in what a selection would have set.
    // itemID keeps its starting value, and the keys below show it as 0. No truck is present
    // either: the purchase needs only the number.
    s.carID = 4;
    s.itemType = ItemType::Roof;
    s.BuyItem();
    EXPECT_EQ(g.coins(), 40);
    EXPECT_EQ(key("4Roof0"), 3);
    EXPECT_EQ(key("4RoofID"), 0);
    // Reading 0 above would also pass with no key at all, so this confirms that item 0 was really
    // stored as fitted.
    EXPECT_TRUE(g.store.hasKey("4RoofID"));
}

}  // namespace
}  // namespace garagetest
