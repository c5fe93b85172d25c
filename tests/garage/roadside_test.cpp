// Fuel stations, the toll sensor and the cash gift, with their trigger hooks called the way the
// physics world calls them.
#include <gtest/gtest.h>

#include "garage/FuelStation.h"
#include "garage/fueloyun.h"
#include "garage/rastgele.h"
#include "garage/sensorhgs.h"
#include "garage_test_support.h"
#include "platform/physics/register.h"
#include "platform/vehicle/register.h"
#include "platform/vehicle/vehicle_controller.h"

namespace garagetest {
namespace {

using game::FuelPump;

// What a trigger report names: the collider. Until these tests drive real bodies, a bare
// component on each object stands in for it.
struct StandInCollider : tb::Component {};

// A level fragment: wallet, both kinds of fuel station, a toll sensor, two trucks (one with its
// controller above the collider) and a traffic car with no controller.
const std::string kRoadside = scene(std::string(kWalletObjects) + R"(,
    {"name": "FuelMenu", "active": false},
    {"name": "Station", "components": [{"type": "AudioSource", "clip": "cash"},
        {"type": "FuelStation", "fuelmenu": "/FuelMenu", "cash": "/Station", "totalMoneyKey": "Coins"}]},
    {"name": "Pump", "components": [{"type": "AudioSource", "clip": "cash"},
        {"type": "fueloyun", "cash": "/Pump", "totalMoneyKey": "Coins"}]},
    {"name": "Toll", "components": [{"type": "AudioSource", "clip": "toll"},
        {"type": "sensorhgs", "para": "/Wallet", "ses": "/Toll"}]},
    {"name": "Truck", "tag": "Player", "children": [{"name": "Body", "tag": "Player"}]},
    {"name": "Truck2", "tag": "Player"},
    {"name": "Traffic", "tag": "Untagged"})");

// Each test gets a fresh fixture, so coins, play counts and station targets start over. Within one
// test they carry on from case to case, which is why the loops below reset or compare them.
class Roadside : public ::testing::Test {
protected:
    void SetUp() override {
        g.loadText("Road", kRoadside);
        // The controllers are attached here rather than in the scene text. The first sits on the
        // parent "Truck" and not on its child "Body", so a station entered by "Body" has to look
        // upwards to find it.
        truck = &g.find("/Truck")->addComponent<tb::VehicleController>();
        truck2 = &g.find("/Truck2")->addComponent<tb::VehicleController>();
        for (const char* path : {"/Truck", "/Truck/Body", "/Truck2", "/Traffic"})
            g.find(path)->addComponent<StandInCollider>();
        // Run one frame before any hook is called, and stop the test here if loading or that frame
        // reported an error, since later failures would then mislead.
        g.frames(1);
        ASSERT_EQ(g.errorCount(), 0) << g.lastError();
    }
    // Looks a station up by the base type, so the same test code drives both a FuelStation and a
    // fueloyun. The result is dereferenced unchecked: the path must name an object that has one of
    // them.
    FuelPump& pump(const std::string& path) { return *g.find(path)->getComponent<FuelPump>(); }
    tb::Component& collider(const std::string& path) {
        return *g.find(path)->getComponent<StandInCollider>();
    }
    // The hook is called directly, with no bodies or overlap involved, so a test decides the exact
    // order of entries and exits. Going through guard with the hook's name lets the errorCount
    // checks cover it too.
    void enter(tb::Component& sensor, const std::string& other) {
        g.engine.guard(sensor, "onTriggerEnter", [&] { sensor.onTriggerEnter(collider(other)); });
    }
    void leave(tb::Component& sensor, const std::string& other) {
        g.engine.guard(sensor, "onTriggerExit", [&] { sensor.onTriggerExit(collider(other)); });
    }
    // A running total since the scene was loaded. Tests that loop over cases take the difference
    // from a reading made beforehand.
    int plays(const std::string& path) { return g.component<tb::AudioSource>(path)->playCount(); }

    Garage g;
    // Both pointers belong to the scene loaded in SetUp, so a test that loads another scene must
    // not go on using them.
    tb::VehicleController* truck = nullptr;
    tb::VehicleController* truck2 = nullptr;
};

TEST_F(Roadside, FuelSizesChargeTheirPriceAndFillTheTruckAtTheStation) {
    struct Case {
        const char* station;
        const char* op;
        int price;
        float litres;
    };
    // The two kinds of station share prices but not amounts: "iki" costs 200 at both, yet gives
    // 100 litres at the Station and 50 at the Pump.
    const Case cases[] = {
        {"/Station", "bir", 100, 20}, {"/Station", "iki", 200, 100}, {"/Station", "uc", 400, 100},
        {"/Pump", "bir", 100, 20},    {"/Pump", "iki", 200, 50},     {"/Pump", "uc", 400, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.station) + " " + c.op);
        FuelPump& p = pump(c.station);
        enter(p, "/Truck/Body");
        ASSERT_EQ(p.targetVehicle.get(), truck);
        // The previous case left fuel in the tank and the engine running. Starting from 0 makes
        // the later reading equal to the amount sold, and a stopped engine shows that the purchase
        // starts it.
        truck->fuel = 0;
        truck->engineRunning = false;
        int soundsBefore = plays(c.station);

        // One coin short, for example 99 for a price of 100: the sale must be refused whole, with
        // no coins taken, no fuel, no engine start and no sound.
        g.setCoins(c.price - 1);
        g.call(p, c.op);
        EXPECT_EQ(g.coins(), c.price - 1);
        EXPECT_EQ(truck->fuel, 0);
        EXPECT_FALSE(truck->engineRunning);
        EXPECT_EQ(plays(c.station), soundsBefore);

        // Exactly the price is enough. For "bir", 100 coins become 0 and the tank reads 20.
        g.setCoins(c.price);
        g.call(p, c.op);
        EXPECT_EQ(g.coins(), 0);
        EXPECT_FLOAT_EQ(truck->fuel, c.litres);
        EXPECT_TRUE(truck->engineRunning);
        EXPECT_EQ(plays(c.station), soundsBefore + 1);
        leave(p, "/Truck/Body");
    }
}

TEST_F(Roadside, FuelIsNotSoldWithNoTruckAtTheStation) {
    for (const char* station : {"/Station", "/Pump"}) {
        SCOPED_TRACE(station);
        // 1000 coins cover the dearest size, 400, so the refusal can come from nothing but the
        // missing vehicle.
        g.setCoins(1000);
        g.call(pump(station), "uc");
        EXPECT_EQ(g.coins(), 1000);
        EXPECT_EQ(plays(station), 0);
    }
}

TEST_F(Roadside, AnythingEnteringOpensTheFuelMenuAndAnythingLeavingClosesIt) {
    FuelPump& station = pump("/Station");
    // The menu and the target follow different rules: a collider with no controller opens the menu
    // but does not become the target.
    enter(station, "/Traffic");
    EXPECT_TRUE(g.active("/FuelMenu"));
    EXPECT_FALSE(station.targetVehicle);
    enter(station, "/Truck/Body");
    EXPECT_EQ(station.targetVehicle.get(), truck) << "found above the collider";
    leave(station, "/Traffic");
    EXPECT_FALSE(g.active("/FuelMenu")) << "closed though the truck is still in";
    EXPECT_EQ(station.targetVehicle.get(), truck);
    leave(station, "/Truck/Body");
    EXPECT_FALSE(station.targetVehicle);
    EXPECT_EQ(g.errorCount(), 0);
}

TEST_F(Roadside, StationWithoutAMenuLeavesTheMenuAlone) {
    FuelPump& p = pump("/Pump");
    // Here the collider and the controller are on the same object, the other arrangement besides
    // the child "Body".
    enter(p, "/Truck");
    EXPECT_EQ(p.targetVehicle.get(), truck);
    leave(p, "/Truck");
    EXPECT_FALSE(p.targetVehicle);
    EXPECT_EQ(g.errorCount(), 0) << "a fueloyun has no menu to open";
}

TEST_F(Roadside, FirstTruckInStaysTheTargetUntilAnyTruckLeaves) {
    for (const char* station : {"/Station", "/Pump"}) {
        SCOPED_TRACE(station);
        FuelPump& p = pump(station);
        enter(p, "/Truck");
        // A second truck does not take over while the target is set.
        enter(p, "/Truck2");
        EXPECT_EQ(p.targetVehicle.get(), truck);
        leave(p, "/Truck2");
        EXPECT_FALSE(p.targetVehicle) << "whichever vehicle it was serving";
        // The first truck has not left, but the target is empty again, so the next vehicle to
        // enter takes it.
        enter(p, "/Truck2");
        EXPECT_EQ(p.targetVehicle.get(), truck2);
        leave(p, "/Truck2");
    }
}

TEST_F(Roadside, TollIsTakenFromThePlayersTruckWhenItCanPayAndSoundsEitherWay) {
    struct Case {
        const char* who;
        int before;
        int after;
        int sounds;
    };
    // The toll is 150. With 149 nothing is taken, yet the sensor still sounds; 150 leaves 0, and
    // 1000 leaves 850 when the tagged child is what enters. Traffic neither pays nor sounds.
    const Case cases[] = {
        {"/Truck", 149, 149, 1},
        {"/Truck", 150, 0, 1},
        {"/Truck/Body", 1000, 850, 1},
        {"/Traffic", 1000, 1000, 0},
    };
    auto& toll = *g.component<game::sensorhgs>("/Toll");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.who) + " with " + std::to_string(c.before));
        g.setCoins(c.before);
        int soundsBefore = plays("/Toll");
        enter(toll, c.who);
        EXPECT_EQ(g.coins(), c.after);
        EXPECT_EQ(plays("/Toll") - soundsBefore, c.sounds);
    }
}

// tests/content/scenes/garage_roadside.json under real physics: the truck drops through the toll
// sensor and lands in the fuel station's area, next to a cash gift.
TEST(RoadsideWithPhysics, TruckPaysTheTollOnceAndFillsUpAtTheStation) {
    Garage g(tb::registerPhysics, tb::registerVehicle);
    // Coins are stored before loading because the gift reads the balance as it is created; its
    // label therefore shows 1000, the amount before the gift.
    g.setCoins(1000);
    g.load("garage_roadside");
    g.frames(1);
    ASSERT_EQ(g.errorCount(), 0) << g.lastError();
    // 1000 plus a gift of 1000 to 1999 gives 2000 to 2999.
    EXPECT_GE(g.coins(), 2000) << "the gift";
    EXPECT_LE(g.coins(), 2999);
    EXPECT_EQ(g.text("/Canvas/Gift"), "1000");
    // Put the balance back to a known figure, as the gift is random and the sums below are exact.
    g.setCoins(1000);

    auto* truck = g.component<tb::VehicleController>("/Truck");
    auto* station = g.component<game::FuelStation>("/Station");
    // After 0.3 seconds the truck is still falling above the sensor, so nothing has been charged
    // and the menu is closed.
    g.seconds(0.3);
    EXPECT_EQ(g.coins(), 1000);
    EXPECT_FALSE(g.active("/Canvas/FuelMenu"));
    g.seconds(2.5);
    EXPECT_EQ(g.coins(), 850) << "one toll on the way through";
    EXPECT_EQ(g.component<tb::AudioSource>("/Toll")->playCount(), 1);
    EXPECT_TRUE(g.active("/Canvas/FuelMenu"));
    EXPECT_EQ(station->targetVehicle.get(), truck);
    EXPECT_FALSE(truck->engineRunning) << "an empty tank";

    // Pressing the button tests the scene's own binding to the station: 850 less 200 leaves 650.
    ASSERT_TRUE(g.press("/Canvas/FuelMenu/Iki"));
    EXPECT_EQ(g.coins(), 650);
    EXPECT_FLOAT_EQ(truck->fuel, 100);
    EXPECT_TRUE(truck->engineRunning);
    // The balance label needs this frame to pick up the charge.
    g.frames(1);
    EXPECT_EQ(g.text("/Canvas/Balance"), "650 $");
    EXPECT_EQ(g.text("/Canvas/Gift"), "1000") << "the gift's label never catches up";
    EXPECT_EQ(g.errorCount(), 0) << g.lastError();
}

TEST(CashGift, AddsOneGiftPerCreationAndItsLabelKeepsTheOldBalance) {
    Garage g;
    // There is no wallet in this scene: the gift works on the stored "Coins" alone.
    const std::string gift = scene(R"(
        {"name": "Label", "components": [{"type": "Text"}]},
        {"name": "Gift", "components": [{"type": "rastgele", "totalMoneyKey": "Coins", "totalMoneyText": "/Label"}]})");
    g.setCoins(500);
    // Coins outlive a scene load, so each visit adds to the total left by the last one.
    for (int visit = 0; visit < 20; ++visit) {
        int before = g.coins();
        g.loadText("Gift", gift);
        // Three frames, to show that the gift is paid once and not per frame: two gifts would add
        // at least 2000 and break the upper bound of 1999.
        g.frames(3);
        int added = g.coins() - before;
        EXPECT_GE(added, 1000);
        EXPECT_LE(added, 1999);
        EXPECT_EQ(g.text("/Label"), std::to_string(before)) << "plain, no grouping, from before the gift";
    }
    auto& r = *g.component<game::rastgele>("/Gift");
    int before = g.coins();
    // Calling the method by hand pays again; nothing in the component limits it to one gift.
    g.call(r, "rastgeles");
    EXPECT_GE(g.coins() - before, 1000);

    // Even the smallest gift, 1000, would pass the top from here, so the sum has to stop at
    // INT_MAX instead of wrapping to a negative balance.
    g.setCoins(INT_MAX - 10);
    g.loadText("Gift", gift);
    g.frames(1);
    EXPECT_EQ(g.coins(), INT_MAX);
}

}  // namespace
}  // namespace garagetest
