// The level scene creating the current truck at a spawn point drawn at random.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "career_test.h"
#include "platform/core/random.h"

namespace {

using careertest::CareerTest;

const char* kSpawnNames[] = {"A", "B", "C"};  // the level fixture's spawn points, in table order

// Returns the whole list so that a test can catch a second truck. Inactive objects are not in it.
std::vector<tb::GameObject*> players(CareerTest& t) { return t.engine.findAllWithTag("Player"); }

// Allows for float rounding where a position has gone through a rotated transform.
void expectNear(tb::Vec3 a, tb::Vec3 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-4) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4) << what;
}

TEST(VehicleLoader, SpawnsTheCurrentTruckAtTheSeededSpawnPoint) {
    std::set<int> used;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        CareerTest t;
        t.set(state::kTruckId, 1);
        // The seed must be set before the load, because the spawn point is drawn while the scene
        // loads. A second generator with the same seed predicts the draw, which holds as long as
        // the loader's draw is the first one from the engine's generator and covers the three
        // points.
        t.engine.random().seed(seed);
        int expected = tb::Random(seed).range(0, 3);
        t.load("career_level");
        // No frame has run yet: the truck must exist as soon as the load returns.
        auto trucks = players(t);
        ASSERT_EQ(trucks.size(), 1u) << seed;
        EXPECT_EQ(trucks[0]->name(), "Truck1");
        tb::GameObject* spawn = t.find(std::string("/Spawns/") + kSpawnNames[expected]);
        EXPECT_EQ(trucks[0]->transform().position(), spawn->transform().position()) << seed;
        EXPECT_EQ(trucks[0]->transform().rotation(), spawn->transform().rotation()) << seed;
        used.insert(expected);
    }
    // Twelve seeds must reach at least two points, or a loader that ignored the generator could
    // pass with a fixed one.
    EXPECT_GT(used.size(), 1u) << "visits should not all start at one spawn point";
}

TEST(VehicleLoader, TheHaulerArrivesWithItsTrailerCoupledBehind) {
    CareerTest t;
    t.set(state::kTruckId, 2);
    t.engine.random().seed(3);
    int r = tb::Random(3).range(0, 3);
    t.load("career_level");
    t.frames(1);
    auto trucks = players(t);
    ASSERT_EQ(trucks.size(), 1u);
    EXPECT_EQ(trucks[0]->name(), "Truck2");
    tb::GameObject* trailer = t.engine.findWithTag("Trailer");
    ASSERT_NE(trailer, nullptr);
    EXPECT_EQ(trailer->parent(), trucks[0]);
    const tb::Transform& spawn = t.find(std::string("/Spawns/") + kSpawnNames[r])->transform();
    // The trailer's place is given in the spawn point's own axes, 1.6 up and 7.5 back, so it turns
    // with the spawn point's rotation.
    expectNear(trailer->transform().position(), spawn.transformPoint({0, 1.6f, -7.5f}),
               "trailer behind the truck");
}

TEST(VehicleLoader, ASceneThatBringsItsOwnTruckGetsNoOther) {
    // The scene's truck may stand before or after the loader in the scene.
    for (bool truckFirst : {true, false}) {
        std::string truck = R"({"name": "Placed", "tag": "Player"})";
        std::string loader = R"({"name": "Loader", "components": [{"type": "VehicleLoader",
            "Spawnyerler": ["/S"], "Vehicle": ["truck0"]}]})";
        CareerTest t;
        // With the loader listed first, it must still notice a truck that comes later in the
        // scene.
        t.loadText("L", R"({"objects": [{"name": "S"}, )" +
                            (truckFirst ? truck + ", " + loader : loader + ", " + truck) + "]}");
        t.frames(1);
        auto trucks = players(t);
        ASSERT_EQ(trucks.size(), 1u) << truckFirst;
        EXPECT_EQ(trucks[0]->name(), "Placed");
    }
}

TEST(VehicleLoader, AnInactiveTruckInTheSceneDoesNotCount) {
    CareerTest t;
    // "Parked" carries the tag but is inactive, so the loader must spawn truck 0 as if the scene
    // had none.
    t.loadText("L", R"({"objects": [{"name": "S"}, {"name": "Parked", "tag": "Player", "active": false},
      {"name": "Loader", "components": [{"type": "VehicleLoader", "Spawnyerler": ["/S"], "Vehicle": ["truck0"]}]}]})");
    auto trucks = players(t);
    ASSERT_EQ(trucks.size(), 1u);
    EXPECT_EQ(trucks[0]->name(), "Truck0");
}

TEST(VehicleLoader, StoredTruckOutsideTheListSpawnsTruckZero) {
    // The list has three trucks, so 3 is the first index past its end, 40 is far beyond it and -2
    // lies below it.
    for (int stored : {3, 40, -2}) {
        CareerTest t;
        t.set(state::kTruckId, stored);
        t.load("career_level");
        t.frames(1);
        auto trucks = players(t);
        ASSERT_EQ(trucks.size(), 1u) << stored;
        EXPECT_EQ(trucks[0]->name(), "Truck0") << stored;
        EXPECT_EQ(t.get(state::kTruckId), stored) << "not written back";
        // The fallback is reported as a single log line, not as an error.
        EXPECT_EQ(t.logLinesWith("VehicleLoader: TruckID " + std::to_string(stored) +
                             " is outside the truck list (3 trucks)"),
                  1);
        EXPECT_EQ(t.errorCount(), 0) << t.lastError();
    }
}

TEST(VehicleLoader, NoSpawnPointsIsSaidOnceAndNothingIsRead) {
    CareerTest t;
    // The loader has a truck but no Spawnyerler table. It must say so once, spawn nothing and
    // carry on without an error.
    t.loadText(
        "L",
        R"({"objects": [{"name": "Loader", "components": [{"type": "VehicleLoader", "Vehicle": ["truck0"]}]}]})");
    t.frames(1);
    EXPECT_TRUE(players(t).empty());
    EXPECT_EQ(t.logLinesWith("VehicleLoader: index 0 is outside Spawnyerler (0 entries)"), 1);
    EXPECT_EQ(t.errorCount(), 0) << t.lastError();
}

}  // namespace
