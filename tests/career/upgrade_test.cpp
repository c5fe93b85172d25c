// The garage's upgrade menu, and the upgrade levels reaching the truck's driving model.
#include <string>
#include <vector>

#include "career/UpgradeLoader.h"
#include "career/UpgradeSystem.h"
#include "career_test.h"
#include "driving/VehicleController2017.h"
#include "platform/builtin/audio_source.h"

namespace {

using careertest::CareerTest;

// The showroom's step prices, by level.
int enginePrice(int level) { return 500 + 250 * level; }
// The argument is the level held before the step. Going from 4 to 5 costs 400 + 200 * 4 = 1200.
int speedPrice(int level) { return 400 + 200 * level; }
int brakePrice(int level) { return 300 + 150 * level; }

// One upgrade track as data, so that a test can run the same steps on all three. `key` builds the
// store key for a given truck, and `price` gives the cost of leaving a level.
struct Track {
    const char* name;
    state::IntKey (*key)(int truck);
    int (*price)(int level);
};
// The names double as prefixes of the scene's object names, so they must match the showroom scene
// exactly.
const Track kTracks[] = {{"Engine", &state::engineKey, &enginePrice},
                         {"Speed", &state::speedKey, &speedPrice},
                         {"Brake", &state::brakeKey, &brakePrice}};

// Joins track and part into an object path: "Engine" and "Buy" give "/Canvas/Upgrade/EngineBuy".
std::string upgradePath(const Track& track, const char* what) {
    return std::string("/Canvas/Upgrade/") + track.name + what;
}

// The showroom on truck 0 with the upgrade menu open, the box sound audible.
void openUpgrades(CareerTest& t, int coins) {
    // Truck 0 must be owned, which is what the stored 3 means, or the menu would stay closed.
    // Levels and the current truck have to be stored before this call, because the scene is loaded
    // here.
    t.set(state::kFirstRun, 3);
    t.set(state::truckKey(0), 3);
    t.set(state::kCoins, coins);
    t.load("career_showroom");
    // The clip is set before any purchase can happen, so that boxSoundsPlayed counts from the
    // first one.
    t.component<tb::AudioSource>("/Upgrades")->clip = t.engine.clips().getOrCreate("box");
    t.frames(1);
    t.click("/Canvas/Main/Upgrade");
}

int boxSoundsPlayed(CareerTest& t) { return t.component<tb::AudioSource>("/Upgrades")->playCount(); }

// Each label pair comes from one stored level. Engine 3 shows "3 /10" and 500 + 250 * 3 = 1250 $,
// a brake level that was never stored shows "0 /10" and 300 $, and speed 10 has no next step to
// price. Truck 1's engine level of 8 is there to be ignored.
TEST(UpgradeSystem, ShowsTheCurrentTrucksLevelsAndNextPrices) {
    CareerTest t;
    t.set(state::kTruckId, 0);
    t.set(state::engineKey(0), 3);
    t.set(state::speedKey(0), 10);
    t.set(state::engineKey(1), 8);  // another truck's
    openUpgrades(t, 0);
    EXPECT_TRUE(t.activeSelf("/Canvas/Upgrade"));
    EXPECT_FALSE(t.activeSelf("/Canvas/Main"));
    EXPECT_EQ(t.text("/Canvas/Upgrade/EngineLevel"), "3 /10");
    EXPECT_EQ(t.text("/Canvas/Upgrade/SpeedLevel"), "10 /10");
    EXPECT_EQ(t.text("/Canvas/Upgrade/BrakeLevel"), "0 /10");
    EXPECT_EQ(t.text("/Canvas/Upgrade/EnginePrice"), std::to_string(enginePrice(3)) + " $");
    EXPECT_EQ(t.text("/Canvas/Upgrade/SpeedPrice"), "Completed");
    EXPECT_EQ(t.text("/Canvas/Upgrade/BrakePrice"), std::to_string(brakePrice(0)) + " $");

    // Closing must undo both halves of the opening: the upgrade panel goes and the main panel
    // returns.
    t.click("/Canvas/Upgrade/Close");
    EXPECT_FALSE(t.activeSelf("/Canvas/Upgrade"));
    EXPECT_TRUE(t.activeSelf("/Canvas/Main"));
}

// The balance has to exceed the price, so coins equal to it are refused. For the engine at level 4
// the price is 500 + 250 * 4 = 1500: 1501 coins buy the step and leave 1, while 1500 and 1499 buy
// nothing. Buying a truck differs, as there the exact price is enough.
TEST(UpgradeSystem, AStepCostsStrictlyLessThanTheStoredBalance) {
    for (const Track& track : kTracks) {
        struct Case {
            int level;
            int coinsOverPrice;
            bool bought;
        } cases[] = {{0, 1, true}, {4, 1, true}, {4, 0, false}, {4, -1, false}};
        for (const Case& c : cases) {
            // A new fixture for each case keeps levels, coins and sound counts from carrying over.
            CareerTest t;
            t.set(track.key(0), c.level);
            int price = track.price(c.level);
            openUpgrades(t, price + c.coinsOverPrice);
            t.click(upgradePath(track, "Buy"));
            t.frames(1);
            std::string what = std::string(track.name) + " level " + std::to_string(c.level) +
                               " coins over " + std::to_string(c.coinsOverPrice);
            // A refused step must leave the stored level as it was.
            int level = c.bought ? c.level + 1 : c.level;
            EXPECT_EQ(t.get(track.key(0)), level) << what;
            // The balance started at price plus coinsOverPrice, so a purchase leaves just
            // coinsOverPrice.
            EXPECT_EQ(t.get(state::kCoins), c.bought ? c.coinsOverPrice : price + c.coinsOverPrice) << what;
            // The shop panel is the answer to too few coins and must stay closed after a purchase.
            EXPECT_EQ(t.activeSelf("/Canvas/Shop"), !c.bought) << what;
            EXPECT_EQ(t.text(upgradePath(track, "Level")), std::to_string(level) + " /10") << what;
            // The label moves on to the following step after a purchase. An engine bought from 4
            // to 5 now shows 500 + 250 * 5 = 1750 $, while a refused one still shows 1500 $.
            EXPECT_EQ(t.text(upgradePath(track, "Price")), std::to_string(track.price(level)) + " $") << what;
            EXPECT_EQ(boxSoundsPlayed(t), c.bought ? 1 : 0) << what;
            if (c.bought) {
                EXPECT_EQ(t.text("/Canvas/Coins"), std::to_string(c.coinsOverPrice) + " $") << what;
            }
        }
    }
}

TEST(UpgradeSystem, BoughtToTenThenCompleted) {
    CareerTest t;
    openUpgrades(t, 1000000);
    int spent = 0;
    // No frame runs between the clicks, so each purchase has to build on the level and balance
    // left by the one before. The ten steps cost 10 * 500 + 250 * 45 = 16250, which leaves 983750
    // coins.
    for (int step = 0; step < 10; ++step) {
        t.click("/Canvas/Upgrade/EngineBuy");
        spent += enginePrice(step);
    }
    t.frames(1);
    EXPECT_EQ(t.get(state::engineKey(0)), 10);
    EXPECT_EQ(t.text("/Canvas/Upgrade/EngineLevel"), "10 /10");
    EXPECT_EQ(t.text("/Canvas/Upgrade/EnginePrice"), "Completed");
    EXPECT_EQ(t.get(state::kCoins), 1000000 - spent);

    t.click("/Canvas/Upgrade/EngineBuy");  // at the top: nothing, not even the offer panel
    t.frames(1);
    EXPECT_EQ(t.get(state::engineKey(0)), 10);
    EXPECT_EQ(t.get(state::kCoins), 1000000 - spent);
    EXPECT_FALSE(t.activeSelf("/Canvas/Shop"));
    // Still ten sounds after eleven clicks: the click at the top level is silent as well as free.
    EXPECT_EQ(boxSoundsPlayed(t), 10);
}

TEST(UpgradeSystem, LevelsBelongToTheTruckOnDisplay) {
    CareerTest t;
    // Truck 1 is owned and has its own levels, while truck 0 has none stored. Labels read from the
    // wrong truck would therefore show up at once.
    t.set(state::truckKey(1), 3);
    t.set(state::engineKey(1), 4);
    t.set(state::brakeKey(1), 10);
    t.set(state::kFirstRun, 3);
    t.set(state::truckKey(0), 3);
    t.set(state::kCoins, 100000);
    t.load("career_showroom");
    t.frames(1);
    // Browsing makes truck 1 the current one, and the menu opened next must follow it.
    t.click("/Canvas/Main/Select/Next");
    t.click("/Canvas/Main/Upgrade");
    EXPECT_EQ(t.text("/Canvas/Upgrade/EngineLevel"), "4 /10");
    EXPECT_EQ(t.text("/Canvas/Upgrade/BrakePrice"), "Completed");
    t.click("/Canvas/Upgrade/SpeedBuy");
    EXPECT_EQ(t.get(state::speedKey(1)), 1);
    // Checks for the key itself, so that even a zero written for truck 0 would fail.
    EXPECT_FALSE(t.has(state::speedKey(0)));
}

TEST(UpgradeSystem, MenuOpensForOwnedTrucksOnly) {
    CareerTest t;
    t.set(state::kFirstRun, 3);
    t.load("career_showroom");
    t.frames(1);
    t.click("/Canvas/Main/Select/Next");  // truck 1, not owned
    t.click("/Canvas/Main/Upgrade");
    EXPECT_FALSE(t.activeSelf("/Canvas/Upgrade"));
    EXPECT_TRUE(t.activeSelf("/Canvas/Main"));

    // The component is now called directly, which shows that the ownership rule is kept by
    // ToggleUpgradeMenu itself and does not rest on the button alone.
    auto* upgrades = t.component<game::UpgradeSystem>("/Upgrades");
    tb::GameObject* target = t.engine.activeScene().findPath("/Canvas/Upgrade");
    upgrades->ToggleUpgradeMenu(target);  // "TruckID" is truck 1: ignored
    EXPECT_FALSE(target->activeSelf());
    // Ownership is stored while the scene is running, and the next toggle must already honour it
    // without a reload.
    t.set(state::truckKey(1), 3);
    upgrades->ToggleUpgradeMenu(target);
    EXPECT_TRUE(target->activeSelf());
    // The same call closes a panel that is open.
    upgrades->ToggleUpgradeMenu(target);
    EXPECT_FALSE(target->activeSelf());
}

TEST(UpgradeSystem, ASceneMaximumStopsBuyingButNotThePriceLabels) {
    CareerTest t;
    t.set(state::kFirstRun, 3);
    t.set(state::kCoins, 100000);
    // One step below this scene's maximum of 5, so the first purchase reaches it and the second
    // must be refused.
    t.set(state::engineKey(0), 4);
    // The three level labels share one Text and the three price labels another, so after a
    // purchase they show what was written last. Each price table holds level + 1 at index level:
    // the step from 4 costs 5, and the label then shows entry 5, which is 6.
    t.loadText("Upg", R"({"objects": [
      {"name": "Wallet", "components": [{"type": "T_Money", "totalMoneyText": "/Coins"}]},
      {"name": "Coins", "components": [{"type": "Text"}]},
      {"name": "L", "components": [{"type": "Text"}]}, {"name": "P", "components": [{"type": "Text"}]},
      {"name": "Shop", "active": false},
      {"name": "Up", "components": [{"type": "AudioSource"}, {"type": "UpgradeSystem", "maxUpgradeLevel": 5,
        "EngineTXT": "/L", "SpeedTXT": "/L", "BrakeTXT": "/L", "enginePriceText": "/P", "speedPriceText": "/P",
        "brakePriceText": "/P", "enginePrice": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10], "speedPrice": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10],
        "brakePrice": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10], "boxSound": "/Up", "Shop": "/Shop"}]}]})");
    t.frames(1);
    auto* upgrades = t.component<game::UpgradeSystem>("/Up");
    upgrades->EngineUpgrade();
    EXPECT_EQ(t.get(state::engineKey(0)), 5);
    EXPECT_EQ(t.text("/L"), "5 /10");  // a bought step always reads against 10
    EXPECT_EQ(t.text("/P"), "6 $");    // and "Completed" waits for level 10
    // At the scene's maximum the call changes nothing, although the coins would cover the 6 shown
    // on the label.
    upgrades->EngineUpgrade();
    EXPECT_EQ(t.get(state::engineKey(0)), 5);
    // Reads the levels back from the store, which must agree with the step that was bought.
    upgrades->LoadUpgrade();
    EXPECT_EQ(upgrades->tEngine, 5);
}

// A level above the maximum counts as completed before any price is looked up. That is why no "is
// outside enginePrice" line is expected for 15, even though the table has no such entry.
TEST(UpgradeSystem, DamagedLevelsAndShortPriceTablesAreNeverRead) {
    struct Case {
        int storedLevel;
        const char* levelLabel;
        const char* priceLabel;  // the scene's text when nothing could be shown
        int skipLines;           // the scene's start, opening the menu, one buy attempt
    } cases[] = {
        {15, "15 /10", "Completed", 0},  // above the maximum: nothing to buy
    };
    for (const Case& c : cases) {
        CareerTest t;
        t.set(state::engineKey(0), c.storedLevel);
        openUpgrades(t, 100000);
        t.click("/Canvas/Upgrade/EngineBuy");
        t.frames(1);
        EXPECT_EQ(t.text("/Canvas/Upgrade/EngineLevel"), c.levelLabel) << c.storedLevel;
        EXPECT_EQ(t.text("/Canvas/Upgrade/EnginePrice"), c.priceLabel) << c.storedLevel;
        // The damaged value is shown as it is and not corrected in the store.
        EXPECT_EQ(t.get(state::engineKey(0)), c.storedLevel);
        EXPECT_EQ(t.get(state::kCoins), 100000);
        EXPECT_FALSE(t.activeSelf("/Canvas/Shop"));
        EXPECT_EQ(
            t.logLinesWith("UpgradeSystem: index " + std::to_string(c.storedLevel) + " is outside enginePrice"),
            c.skipLines)
            << c.storedLevel;
        EXPECT_EQ(t.errorCount(), 0) << t.lastError();
    }
}

// A level below 0 (a damaged save) is a track never upgraded: shown, priced and sold from 0.
TEST(UpgradeSystem, ANegativeStoredLevelReadsAsZero) {
    for (const Track& track : kTracks) {
        CareerTest t;
        // Reading -3 as 0 has to hold for the purchase too: the new level is 1, not -2, and the
        // price paid is that of the first step, 500 for the engine.
        t.set(track.key(0), -3);
        openUpgrades(t, 100000);
        EXPECT_EQ(t.text(upgradePath(track, "Level")), "0 /10") << track.name;
        EXPECT_EQ(t.text(upgradePath(track, "Price")), std::to_string(track.price(0)) + " $") << track.name;
        t.click(upgradePath(track, "Buy"));
        EXPECT_EQ(t.get(track.key(0)), 1) << track.name;
        EXPECT_EQ(t.get(state::kCoins), 100000 - track.price(0)) << track.name;
        EXPECT_EQ(t.text(upgradePath(track, "Price")), std::to_string(track.price(1)) + " $") << track.name;
        // A negative level must be raised to 0 before it is used as an index, so no out-of-range
        // line may appear.
        EXPECT_EQ(t.logLinesWith("is outside"), 0) << track.name;
    }
}

TEST(UpgradeSystem, StoredTruckOutsideTheListUpgradesTheTruckShown) {
    // The showroom falls back to truck 0; what is bought must be truck 0's too, not paid into a
    // truck that does not exist.
    CareerTest t;
    // Truck 7 is not in the showroom's list. Levels, prices and purchases must all use the truck
    // that the showroom fell back to.
    t.set(state::kTruckId, 7);
    t.set(state::engineKey(0), 2);
    openUpgrades(t, 100000);
    EXPECT_EQ(t.text("/Canvas/Upgrade/EngineLevel"), "2 /10");
    t.click("/Canvas/Upgrade/EngineBuy");
    EXPECT_EQ(t.get(state::engineKey(0)), 3);
    // No key may be created for the truck that does not exist, and the stored truck number stays
    // 7.
    EXPECT_FALSE(t.has(state::engineKey(7)));
    EXPECT_EQ(t.get(state::kTruckId), 7);
    EXPECT_EQ(t.errorCount(), 0) << t.lastError();
}

// --- the loader ------------------------------------------------------------------------------

// A level-like scene under `name` spawning truck `truck` of the showroom's templates, whose
// tables run 1400 + 100 per engine level, 74 + 2 per speed level and 1400 + 100 per brake level.
game::VehicleController2017* spawnTruck(CareerTest& t, const std::string& name) {
    // The scene name is a parameter because the loader decides by it whether to apply upgrades.
    // Truck and levels must be stored before the call. The result is null if no active truck was
    // spawned or it has no VehicleController2017 on itself or below.
    t.loadText(name,
               R"({"objects": [{"name": "Spawn"}, {"name": "Loader", "components": [{"type": "VehicleLoader",
        "Spawnyerler": ["/Spawn"], "Vehicle": ["truck0", "truck1", "truck2"]}]}]})");
    t.frames(1);
    tb::GameObject* truck = t.engine.findWithTag("Player");
    return truck ? truck->getComponentInChildren<game::VehicleController2017>() : nullptr;
}

// A level is an index into its table. Engine 3 gives 1400 + 3 * 100 = 1700, speed 10 gives 74 + 2
// * 10 = 94 and brake 7 gives 1400 + 7 * 100 = 2100. In a scene with "Menu" or "Garage" in its
// name the same levels change nothing, and the model stays at 1400, 74 and 1400.
TEST(UpgradeLoader, LevelsReachTheDrivingModelOutsideGaragesAndMenus) {
    struct Case {
        const char* scene;
        int engine, speed, brake;
        bool applied;
        float enginePower, maxSpeed, brakePower;
    } cases[] = {
        {"Day_Scene", 0, 0, 0, true, 1400, 74, 1400},
        {"Day_Scene", 3, 10, 7, true, 1700, 94, 2100},
        {"MainMenu", 3, 10, 7, false, 1400, 74, 1400},  // the driving model's own settings
        {"TruckGarage2", 3, 10, 7, false, 1400, 74, 1400},
        {"garaj", 3, 10, 7, true, 1700, 94, 2100},  // drives nothing, but is not named so
        {"menu", 3, 10, 7, true, 1700, 94, 2100},   // case-sensitive
    };
    for (const Case& c : cases) {
        CareerTest t;
        t.set(state::kTruckId, 1);
        t.set(state::engineKey(1), c.engine);
        t.set(state::speedKey(1), c.speed);
        t.set(state::brakeKey(1), c.brake);
        t.set(state::engineKey(0), 9);  // another truck's levels must not leak in
        game::VehicleController2017* model = spawnTruck(t, c.scene);
        ASSERT_NE(model, nullptr) << c.scene;
        EXPECT_EQ(model->enginePower, c.enginePower) << c.scene;
        EXPECT_EQ(model->maxSpeed, c.maxSpeed) << c.scene;
        EXPECT_EQ(model->brakePower, c.brakePower) << c.scene;
        // The loader sits on the truck's root object, while the driving model may be on a child,
        // hence the way up through root().
        auto* loader = model->transform().root().gameObject().getComponent<game::UpgradeLoader>();
        // `applied` stays empty in a skipped scene, which tells "not applied" apart from "level 0
        // applied", where the numbers would be the same.
        EXPECT_EQ(loader->applied.has_value(), c.applied) << c.scene;
        EXPECT_EQ(loader->truck.get(), c.applied ? model : nullptr) << c.scene;
    }
}

TEST(UpgradeLoader, ALevelBeyondItsTableKeepsTheModelsOwnValue) {
    CareerTest t;
    // The table has 11 entries, for levels 0 to 10, so 11 is the first index past its end.
    t.set(state::speedKey(0), 11);
    t.set(state::engineKey(0), 2);
    game::VehicleController2017* model = spawnTruck(t, "Day_Scene");
    ASSERT_NE(model, nullptr);
    // The tracks are independent: the bad speed level is skipped, yet engine level 2 still gives
    // 1400 + 2 * 100 = 1600.
    EXPECT_EQ(model->enginePower, 1600);
    EXPECT_EQ(model->maxSpeed, 74);
    EXPECT_EQ(model->brakePower, 1400);
    EXPECT_EQ(t.logLinesWith("UpgradeLoader: index 11 is outside maxSpeed (11 entries); skipped"), 1);
    EXPECT_EQ(t.errorCount(), 0) << t.lastError();
}

TEST(UpgradeLoader, ANegativeStoredLevelGivesTheFirstEntry) {
    CareerTest t;
    t.set(state::engineKey(0), -1);
    t.set(state::speedKey(0), -7);
    // A valid level beside the two negative ones shows that the loader did run: brake 2 gives 1400
    // + 2 * 100 = 1600.
    t.set(state::brakeKey(0), 2);
    game::VehicleController2017* model = spawnTruck(t, "Day_Scene");
    ASSERT_NE(model, nullptr);
    // The template's driving model starts on the first entries itself: what the levels picked
    // shows that they were read as 0 rather than skipped.
    auto* loader = model->transform().root().gameObject().getComponent<game::UpgradeLoader>();
    ASSERT_TRUE(loader->applied);
    EXPECT_EQ(loader->applied->enginePower, 1400);
    EXPECT_EQ(loader->applied->maxSpeed, 74);
    EXPECT_EQ(loader->applied->brakePower, 1600);
    EXPECT_EQ(model->enginePower, 1400);
    EXPECT_EQ(model->maxSpeed, 74);
    EXPECT_EQ(model->brakePower, 1600);
    EXPECT_EQ(t.logLinesWith("is outside"), 0);
}

TEST(UpgradeLoader, StoredTruckOutsideTheListAppliesTruckZerosLevels) {
    CareerTest t;
    t.set(state::kTruckId, 9);
    t.set(state::engineKey(0), 5);
    // A decoy: if the levels were read for truck 9, the engine would end at 1500 instead of truck
    // 0's 1400 + 5 * 100 = 1900.
    t.set(state::engineKey(9), 1);
    // The full level scene is used here, so the spawned truck and the levels it gets must fall
    // back to truck 0 together.
    t.load("career_level");
    t.frames(1);
    tb::GameObject* truck = t.engine.findWithTag("Player");
    ASSERT_NE(truck, nullptr);
    EXPECT_EQ(truck->name(), "Truck0");
    auto* model = truck->getComponentInChildren<game::VehicleController2017>();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->enginePower, 1900);
}

TEST(UpgradeLoader, WithoutADrivingModelTheSettingsAreKept) {
    // A truck driven by another controller takes no upgrades; what the levels picked is kept.
    CareerTest t;
    t.set(state::engineKey(0), 4);
    // The scene name lets upgrades through, so just the missing driving model stands in the way.
    // Engine level 4 picks the fifth entry, 14. Speed and brake have no stored level, read as 0
    // and pick the single entry of their tables.
    t.loadText("Day_Scene",
               R"({"objects": [{"name": "Truck", "tag": "Player", "components": [{"type": "UpgradeLoader",
        "enginePower": [10, 11, 12, 13, 14], "maxSpeed": [20], "brakeUpgrade": [30]}]}]})");
    t.frames(1);
    auto* loader = t.component<game::UpgradeLoader>("/Truck");
    ASSERT_TRUE(loader->applied);
    EXPECT_EQ(loader->applied->enginePower, 14);
    EXPECT_EQ(loader->applied->maxSpeed, 20);
    EXPECT_EQ(loader->applied->brakePower, 30);
    // With no model found the pointer stays null, and this must not be logged as an error.
    EXPECT_EQ(loader->truck.get(), nullptr);
    EXPECT_EQ(t.errorCount(), 0) << t.lastError();
}

}  // namespace
