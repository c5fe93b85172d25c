// The truck showroom: browsing, buying, confirming and the customisation menus.
#include <string>
#include <vector>

#include "career/VehicleSelect.h"
#include "career_test.h"
#include "platform/core/engine.h"

namespace {

using careertest::CareerTest;

constexpr int kTruck1Price = 5000;  // the showroom's prices: 0, 5000, 12000

// The trucks on display once the frame's destruction has run.
std::vector<std::string> trucksOnDisplay(CareerTest& t) {
    // All names are collected, not just the first, so a truck left over from an earlier browse
    // shows up as an extra entry. Run a frame before calling this, since a replaced truck is there
    // until then.
    std::vector<std::string> names;
    for (tb::GameObject* o : t.engine.findAllWithTag("Player")) names.push_back(o->name());
    return names;
}

// Truck 0's ownership is stored by hand because kFirstRun at 3 keeps the first-run defaults from
// being written. The current truck is left alone, so a test can store its own before the call.
void openShowroom(CareerTest& t, int coins = 0) {
    t.set(state::kFirstRun, 3);
    t.set(state::truckKey(0), 3);
    t.set(state::kCoins, coins);
    t.load("career_showroom");
    t.frames(1);
}

TEST(VehicleSelect, FreshStoreShowsTruckZeroOwned) {
    CareerTest t;
    t.load("career_showroom");
    t.frames(1);
    // The value 3 marks a truck as owned. On a fresh store the showroom has to write it for truck
    // 0, or the player would have nothing to drive.
    EXPECT_EQ(t.get(state::truckKey(0)), 3);
    EXPECT_EQ(t.get(state::kFirstRun), 3);
    ASSERT_EQ(trucksOnDisplay(t), std::vector<std::string>{"Truck0"});
    tb::GameObject* truck = t.engine.findWithTag("Player");
    tb::GameObject* point = t.find("/Point");
    EXPECT_EQ(truck->transform().position(), point->transform().position());
    EXPECT_EQ(truck->transform().rotation(), point->transform().rotation());
    EXPECT_FALSE(t.activeSelf("/Canvas/Lock"));
    EXPECT_FALSE(t.activeSelf("/Canvas/Main/Buy"));
    // The two labels are formatted differently: the price has no thousands separator, while the
    // balance does.
    EXPECT_EQ(t.text("/Canvas/Price"), "0 $");
    EXPECT_EQ(t.text("/Canvas/Coins"), "1,400 $");
}

// A fresh install that opens the showroom before the main menu starts with the same save as one
// that opened the main menu: coins, the first level unlocked, the default parts.
TEST(VehicleSelect, FreshStoreGetsEveryFirstRunDefault) {
    // Two fixtures with separate stores: one opens the main menu first, the other the showroom.
    // Each entry the menu wrote must be in the showroom's store with the same value.
    CareerTest menu;
    menu.load("career_menu");
    CareerTest t;
    t.load("career_showroom");
    t.frames(1);
    // Without this an empty store would let the loop below pass without checking anything.
    ASSERT_FALSE(menu.store.entries().empty());
    for (const tb::PreferenceStore::Entry& e : menu.store.entries()) {
        EXPECT_TRUE(t.store.hasKey(e.key)) << e.key;
        EXPECT_EQ(t.store.getInt(e.key), e.intValue) << e.key;
    }
    EXPECT_EQ(t.get(state::kCoins), 1400);
    EXPECT_EQ(t.get(state::kTruckLevelNum), 1);
    // Once: a player's later balance is not reset by the next visit.
    t.set(state::kCoins, 20);
    t.load("career_showroom");
    t.frames(1);
    EXPECT_EQ(t.get(state::kCoins), 20);
}

TEST(VehicleSelect, BrowsingStopsAtBothEndsAndStoresEveryStep) {
    CareerTest t;
    openShowroom(t);
    struct Step {
        const char* button;
        int id;
        const char* price;
        bool locked;
    } steps[] = {
        {"Prev", 0, "0 $", false},  // no wrap below the first truck
        {"Next", 1, "5000 $", true},  {"Next", 2, "12000 $", true},
        {"Next", 2, "12000 $", true},  // no wrap past the last: the same truck again
        {"Prev", 1, "5000 $", true},
    };
    // The showroom must keep its own position while browsing. With -5 in the store before each
    // click, the second Next still goes from 1 to 2, which it could not do if the position were
    // read back from the store.
    for (const Step& s : steps) {
        t.set(state::kTruckId, -5);  // proves each step writes, even when nothing changed
        t.click(std::string("/Canvas/Main/Select/") + s.button);
        // The replaced truck is gone only after a frame, so the list of names is checked after it.
        t.frames(1);
        EXPECT_EQ(t.get(state::kTruckId), s.id) << s.button;
        EXPECT_EQ(trucksOnDisplay(t), std::vector<std::string>{"Truck" + std::to_string(s.id)}) << s.button;
        EXPECT_EQ(t.text("/Canvas/Price"), s.price) << s.button;
        EXPECT_EQ(t.activeSelf("/Canvas/Lock"), s.locked) << s.button;
        EXPECT_EQ(t.activeSelf("/Canvas/Main/Buy"), s.locked) << s.button;
    }
}

TEST(VehicleSelect, TwoBrowsesInOneFrameLeaveOneTruck) {
    CareerTest t;
    openShowroom(t);
    // Truck 1 is created and replaced within the same frame. Both it and truck 0 must be gone
    // afterwards, with truck 2 alone on display.
    t.click("/Canvas/Main/Select/Next");
    t.click("/Canvas/Main/Select/Next");
    t.frames(1);
    EXPECT_EQ(trucksOnDisplay(t), std::vector<std::string>{"Truck2"});
}

TEST(VehicleSelect, BrowsedTruckIsTheOneTheNextLevelSpawns) {
    CareerTest t;
    openShowroom(t);
    t.click("/Canvas/Main/Select/Next");
    t.click("/Canvas/Main/Select/Next");  // truck 2 is not owned: it is current all the same
    t.frames(1);
    // The level reads the truck number that browsing stored and does not ask whether the truck is
    // owned.
    t.load("career_level");
    t.frames(1);
    EXPECT_EQ(trucksOnDisplay(t), std::vector<std::string>{"Truck2"});
}

// The exact price is enough: 5000 coins buy the truck and leave 0, 5001 leave 1, and 4999 are
// refused. Upgrade steps are stricter and need more than the price.
TEST(VehicleSelect, BuyingNeedsAtLeastThePrice) {
    struct Case {
        int coins;
        bool bought;
    } cases[] = {{kTruck1Price, true}, {kTruck1Price + 1, true}, {kTruck1Price - 1, false}, {0, false}};
    for (const Case& c : cases) {
        CareerTest t;
        openShowroom(t, c.coins);
        t.click("/Canvas/Main/Select/Next");
        t.click("/Canvas/Main/Buy");
        t.frames(1);
        EXPECT_EQ(t.get(state::truckKey(1)) == 3, c.bought) << c.coins;
        // A refused purchase must not create the ownership key at all, not even with another
        // value.
        EXPECT_EQ(t.has(state::truckKey(1)), c.bought) << c.coins;
        EXPECT_EQ(t.get(state::kCoins), c.bought ? c.coins - kTruck1Price : c.coins) << c.coins;
        // Refusal opens the shop panel and leaves lock and buy button in place; a purchase does
        // the opposite.
        EXPECT_EQ(t.activeSelf("/Canvas/Shop"), !c.bought) << c.coins;
        EXPECT_EQ(t.activeSelf("/Canvas/Lock"), !c.bought) << c.coins;
        EXPECT_EQ(t.activeSelf("/Canvas/Main/Buy"), !c.bought) << c.coins;
        if (c.bought) {
            EXPECT_EQ(t.text("/Canvas/Coins"), std::to_string(c.coins - kTruck1Price) + " $");
        }
        EXPECT_EQ(t.get(state::kTruckId), 1) << c.coins;  // browsing set it; buying leaves it
    }
}

TEST(VehicleSelect, BoughtTruckStaysOwnedOnTheNextVisit) {
    CareerTest t;
    openShowroom(t, 20000);
    t.click("/Canvas/Main/Select/Next");
    t.click("/Canvas/Main/Buy");
    t.frames(1);
    // The second load has just the store to go by. It must show truck 1, unlocked, with 20000 -
    // 5000 = 15000 coins left.
    t.load("career_showroom");
    t.frames(1);
    EXPECT_EQ(trucksOnDisplay(t), std::vector<std::string>{"Truck1"});
    EXPECT_FALSE(t.activeSelf("/Canvas/Lock"));
    EXPECT_EQ(t.text("/Canvas/Coins"), "15,000 $");
}

TEST(VehicleSelect, ConfirmingAndCustomisingNeedAnOwnedTruck) {
    for (bool owned : {true, false}) {
        CareerTest t;
        openShowroom(t);
        // The owned case stays on truck 0, the other moves on to truck 1, which was never bought.
        if (!owned) t.click("/Canvas/Main/Select/Next");
        // "Alti" is switched off first, so that a Confirm which turned on everything in the panel
        // would be noticed.
        t.engine.activeScene().findPath("/Canvas/Modsec/Alti")->setActive(false);
        // A marker value: Confirm must replace it with 0 for the owned truck, and the 9 must
        // survive when the truck is not owned.
        t.set(state::kTruckId, 9);

        t.click("/Canvas/Main/Confirm");
        EXPECT_EQ(t.activeSelf("/Canvas/Modsec"), owned);
        EXPECT_EQ(t.get(state::kTruckId), owned ? 0 : 9);
        // Confirming an owned truck hides these four, while "Bes" stays visible. For a truck that
        // is not owned none of them changes.
        for (const char* hidden : {"Bir", "Iki", "Uc", "Dort"})
            EXPECT_EQ(t.activeSelf(std::string("/Canvas/Modsec/") + hidden), !owned) << hidden;
        EXPECT_TRUE(t.activeSelf("/Canvas/Modsec/Bes"));
        EXPECT_FALSE(t.activeSelf("/Canvas/Modsec/Alti"));  // never touched

        t.click("/Canvas/Main/Customize");
        EXPECT_EQ(t.activeSelf("/Canvas/Main"), !owned);
        EXPECT_EQ(t.activeSelf("/Canvas/Customize"), owned);
        // The browse buttons are switched off themselves and not just hidden along with the main
        // panel. Code that brings the main panel back has to turn them on separately.
        EXPECT_EQ(t.activeSelf("/Canvas/Main/Select"), !owned);
        if (owned) {
            t.click("/Canvas/Customize/Paint");
            EXPECT_FALSE(t.activeSelf("/Canvas/Customize/Hint"));
        }
    }
}

TEST(VehicleSelect, GoToCustomizeIgnoresATruckNotOwned) {
    CareerTest t;
    openShowroom(t);
    t.click("/Canvas/Main/Select/Next");
    // The paint button sits in a menu a player cannot open now; press it as a scene could.
    t.engine.activeScene().findPath("/Canvas/Customize")->setActive(true);
    t.click("/Canvas/Customize/Paint");
    // The hint stays because the button checks ownership itself, even when its menu is already
    // open.
    EXPECT_TRUE(t.activeSelf("/Canvas/Customize/Hint"));
}

TEST(VehicleSelect, LeavingForTheShopOrTheMenu) {
    CareerTest t;
    openShowroom(t);
    t.click("/Canvas/Main/MoreCoins");
    EXPECT_TRUE(t.activeSelf("/Canvas/Loading"));
    // The click only requests the load. No frame has run, so the showroom is still there and its
    // buttons still work.
    EXPECT_EQ(t.engine.pendingLoad(), "Shop");
    t.click("/Canvas/Main/Home");
    // A later request replaces the one that was waiting.
    EXPECT_EQ(t.engine.pendingLoad(), "giris");
}

TEST(VehicleSelect, StoredTruckOutsideTheListShowsTruckZero) {
    // Valid numbers are 0 to 2: 3 is the first one past the end, 7 lies further out and -1 is
    // below the start.
    for (int stored : {3, 7, -1}) {
        CareerTest t;
        t.set(state::kTruckId, stored);
        openShowroom(t);
        EXPECT_EQ(trucksOnDisplay(t), std::vector<std::string>{"Truck0"}) << stored;
        EXPECT_EQ(t.text("/Canvas/Price"), "0 $") << stored;
        EXPECT_FALSE(t.activeSelf("/Canvas/Lock")) << stored;
        EXPECT_EQ(t.get(state::kTruckId), stored) << "not written back";
        EXPECT_EQ(
            t.logLinesWith("VehicleSelect: TruckID " + std::to_string(stored) + " is outside the truck list"), 1);
        EXPECT_EQ(t.errorCount(), 0) << t.lastError();
        // The first browse stores a sound value.
        t.click("/Canvas/Main/Select/Next");
        EXPECT_EQ(t.get(state::kTruckId), 1) << stored;
    }
}

TEST(VehicleSelect, TruckWithoutAPriceIsNotSold) {
    CareerTest t;
    t.set(state::kFirstRun, 3);
    // Plenty of coins, so a refusal can only come from the missing price.
    t.set(state::kCoins, 100000);
    // Two trucks but just one entry in Values, so truck 1 can be browsed to but has no price.
    t.loadText("ShortPrices", R"({"objects": [
      {"name": "Wallet", "components": [{"type": "T_Money", "totalMoneyText": "/Coins"}]},
      {"name": "Coins", "components": [{"type": "Text"}]},
      {"name": "Price", "components": [{"type": "Text", "text": "-"}]},
      {"name": "Lock"}, {"name": "Buy"}, {"name": "Shop", "active": false}, {"name": "Point"},
      {"name": "Showroom", "components": [{"type": "VehicleSelect", "vehicles": ["truck0", "truck1"], "Values": [0],
        "point": "/Point", "Lock": "/Lock", "Buy": "/Buy", "Shop": "/Shop", "vehiclePriceText": "/Price"}]}]})");
    t.frames(1);
    auto* showroom = t.component<game::VehicleSelect>("/Showroom");
    ASSERT_NE(showroom, nullptr);
    showroom->NextCar();
    showroom->BuyCar();
    t.frames(1);
    EXPECT_FALSE(t.has(state::truckKey(1)));
    EXPECT_EQ(t.get(state::kCoins), 100000);
    // The shop panel is for a lack of coins and must not open here.
    EXPECT_FALSE(t.activeSelf("/Shop"));
    EXPECT_EQ(t.text("/Price"), "0 $");  // truck 0's, left as it was
    // One line comes from showing truck 1 and one from trying to buy it: both steps look up the
    // price and skip their work when there is none.
    EXPECT_EQ(t.logLinesWith("VehicleSelect: index 1 is outside Values (1 entries); skipped"), 2);
}

}  // namespace
