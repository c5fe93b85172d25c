// The game's own level scene on real physics: every layout shows alone and spawns the chosen
// truck, every bay takes a truck (or the trailer rig) that stands in it and turns green, each
// level sets its own clock, the traffic drives and counts its hits, and the roadside pays.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "app/register_all.h"
#include "driving/VehicleController2017.h"
#include "level/ParkingManager.h"
#include "platform/builtin/render_components.h"
#include "platform/builtin/widgets.h"
#include "platform/core/transform.h"
#include "platform/models/model.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/trailer.h"
#include "platform/vehicle/vehicle_controller.h"
#include "state/keys.h"
#include "support/game_test.h"

namespace {

constexpr int kLevels = 40;
constexpr int kLayouts = kLevels + 1;  // the levels and the career's end
constexpr int kTrucks = 8;
constexpr int kCargoLevels[] = {10, 23};  // finish at their docks, not in a bay
constexpr int kTrailerLevel = 15;         // its bay appears after the hook-up (below)
// The layouts made by hand, and the first two levels, are tried with every truck; each of the
// others with one, a different one from level to level, so that every truck meets several.
constexpr int kEveryTruckLayouts[] = {0, 1, 5, 10, 11, 12, 14, 15, 23, 40};

std::string layoutPath(int level) { return "/Levels/L" + std::to_string(level); }

std::vector<int> trucksFor(int layout) {
    if (std::find(std::begin(kEveryTruckLayouts), std::end(kEveryTruckLayouts), layout) !=
        std::end(kEveryTruckLayouts)) {
        std::vector<int> all;
        for (int truck = 0; truck < kTrucks; ++truck) all.push_back(truck);
        return all;
    }
    return {layout % kTrucks};
}

struct Level {
    Level(int layout, int truck) {
        state::set(t.store, state::kTruckLevelId, layout);
        state::set(t.store, state::kTruckLevelNum, kLevels);
        state::set(t.store, state::kTruckId, truck);
        // As on the second load of an entry: the chase camera does not reload the scene again.
        state::set(t.store, state::kLoaded, 3);
        t.load("Parking");
        t.frames(2);
    }
    tb::VehicleController* truck() { return t.engine.findObjectOfType<tb::VehicleController>(); }
    game::ParkingManager* manager() { return t.component<game::ParkingManager>("/Manager"); }
    bool parked() {
        game::ParkingManager* m = manager();
        return m && m->t0 && m->t1 && m->t2 && m->t3 && m->tFront && m->tBack;
    }
    // Puts the truck (and whatever is coupled to it) where the bay says a parked truck stands.
    void standIn(const std::string& bay) {
        const tb::Transform& at = t.find(bay)->transform();
        truck()->Teleport(at.position() + tb::Vec3{0, 0.05f, 0}, at.rotation());
    }
    void holdBrake(double seconds) {
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) {
            t.engine.input().beginFrame();
            t.engine.input().setKey(tb::Key::Space, true);  // the hand brake
            t.engine.frame(1.0 / 60);
        }
    }

    tbtest::GameTest t{game::registerAll};
};

class EveryLayout : public ::testing::TestWithParam<int> {};

TEST_P(EveryLayout, ShowsAloneAndSpawnsTheChosenTruck) {
    const int layout = GetParam();
    for (int truck : trucksFor(layout)) {
        Level l(layout, truck);
        l.t.seconds(1.0);
        for (int other = 0; other < kLayouts; ++other)
            EXPECT_EQ(l.t.find("/Levels/L" + std::to_string(other)) != nullptr, other == layout) << "layout " << other;
        EXPECT_NE(l.t.find("/Kamyon" + std::to_string(truck)), nullptr) << "truck " << truck;
        EXPECT_EQ(l.t.engine.findObjectsOfType<tb::VehicleController>().size(), 1u);
        EXPECT_EQ(l.t.errorCount(), 0) << l.t.lastError();
    }
}

INSTANTIATE_TEST_SUITE_P(Parking, EveryLayout, ::testing::Range(0, kLayouts));

class EveryBay : public ::testing::TestWithParam<int> {};

TEST_P(EveryBay, TakesATruckStandingInItAndFinishes) {
    const int layout = GetParam();
    for (int truck : trucksFor(layout)) {
        Level l(layout, truck);
        l.standIn("/Levels/L" + std::to_string(layout) + "/Bay");
        l.holdBrake(0.5);
        EXPECT_TRUE(l.parked()) << "truck " << truck;
        // The marking that turns green is this level's own, not the first level's.
        ASSERT_NE(l.manager(), nullptr);
        EXPECT_EQ(l.manager()->ParkRenderer.get(),
                  l.t.component<tb::MeshRenderer>(layoutPath(layout) + "/Bay/Marking"));
        l.holdBrake(4.0);
        EXPECT_NE(l.t.find("/Canvas/Finish"), nullptr) << "truck " << truck;
        EXPECT_EQ(state::get(l.t.store, state::starKey(layout)), 3) << "no hit on the way in";
        EXPECT_EQ(l.t.errorCount(), 0) << l.t.lastError();
    }
}

std::vector<int> levelsWithABay() {
    std::vector<int> out;
    for (int level = 0; level < kLevels; ++level)
        if (level != kTrailerLevel && std::find(std::begin(kCargoLevels), std::end(kCargoLevels), level) ==
                                          std::end(kCargoLevels))
            out.push_back(level);
    return out;
}
INSTANTIATE_TEST_SUITE_P(Parking, EveryBay, ::testing::ValuesIn(levelsWithABay()));

// Each level sets the one manager's clock: the minutes it gives, the clock's panel shown.
TEST(LevelClock, EachLevelSetsItsOwnMinutes) {
    const struct {
        int level;
        float minutes;
    } rows[] = {{0, 3}, {8, 1}, {17, 2}, {38, 5}};
    for (const auto& row : rows) {
        Level l(row.level, 0);
        ASSERT_NE(l.manager(), nullptr);
        EXPECT_TRUE(l.manager()->timeLimit) << row.level;
        EXPECT_FLOAT_EQ(l.manager()->minutes, row.minutes) << row.level;
        EXPECT_NE(l.t.find("/Canvas/Clock"), nullptr) << row.level;
    }
}

// The crossing car drives its lane; a truck standing in it is hit, and the hit counts and
// charges as an obstacle's.
TEST(Traffic, TheCrossingCarDrivesItsLaneAndItsHitCounts) {
    Level l(13, 0);
    state::set(l.t.store, state::kCoins, 1000);
    const std::string car = layoutPath(13) + "/Traffic0";
    tb::Vec3 before = l.t.find(car)->transform().position();
    l.t.seconds(0.5);
    tb::Vec3 after = l.t.find(car)->transform().position();
    EXPECT_NEAR(after.x - before.x, 2.5f, 0.3f) << "5 m/s along +x";
    EXPECT_NEAR(after.z, 22.0f, 0.01f);
    EXPECT_EQ(l.manager()->CollisionCount, 0);

    // Into the lane ahead of the car, across it.
    l.truck()->Teleport(after + tb::Vec3{9, 0.05f, 0}, tb::Quat::euler(0, 90, 0));
    l.holdBrake(3.0);
    EXPECT_EQ(l.manager()->CollisionCount, 1);
    EXPECT_EQ(state::get(l.t.store, state::kCoins), 850);
    EXPECT_EQ(state::get(l.t.store, state::kTotalCollisions), 1);
    EXPECT_EQ(l.t.errorCount(), 0) << l.t.lastError();
}

// The fuel stop's station opens its own menu, whose buttons buy from it; the gift on the way
// pays once.
TEST(Roadside, TheStationSellsFromItsOwnMenuAndTheGiftPaysOnce) {
    Level l(21, 0);
    state::set(l.t.store, state::kCoins, 1000);
    const std::string L = layoutPath(21);
    l.t.seconds(0.2);
    EXPECT_EQ(l.t.find(L + "/FuelMenu"), nullptr);
    l.standIn(L + "/Fuel");
    l.holdBrake(0.3);
    ASSERT_NE(l.t.find(L + "/FuelMenu"), nullptr);
    ASSERT_TRUE(l.t.press(L + "/FuelMenu/Small"));
    l.t.frames(1);
    EXPECT_EQ(state::get(l.t.store, state::kCoins), 900);

    l.standIn(L + "/Gift");
    l.holdBrake(0.3);
    int paid = state::get(l.t.store, state::kCoins) - 900;
    EXPECT_GE(paid, 1000);
    EXPECT_LE(paid, 1999);
    EXPECT_EQ(l.t.find(L + "/Gift/Look"), nullptr) << "the gift is taken";
    ASSERT_NE(l.t.find(L + "/Gift/Notice"), nullptr);
    EXPECT_EQ(l.t.component<tb::Text>(L + "/Gift/Notice")->text, "+" + std::to_string(paid) + " coins");
    l.standIn(L + "/Fuel");
    l.holdBrake(0.3);
    l.standIn(L + "/Gift");
    l.holdBrake(0.3);
    EXPECT_EQ(state::get(l.t.store, state::kCoins), 900 + paid);
    EXPECT_EQ(l.t.errorCount(), 0) << l.t.lastError();
}

// A night level darkens the sky and the sun, brightens its lamps and lights the truck's way; a
// day level keeps its place's sky and the truck's lamps as they are.
TEST(Night, ANightLevelHasTheNightSkyLampsAndHeadlights) {
    const struct {
        int level;
        bool night;
    } rows[] = {{0, false}, {24, true}};
    // By day, each place has its own sky.
    const struct {
        int level;
        const char* sky;
    } places[] = {{0, "park_Sky"}, {7, "park_SkySokak"}, {6, "park_SkyLiman"}};
    for (const auto& place : places) {
        Level l(place.level, 0);
        EXPECT_EQ(l.t.engine.activeScene().skybox, l.t.engine.materials().find(place.sky)) << place.level;
    }
    for (const auto& row : rows) {
        Level l(row.level, 1);
        l.t.frames(1);
        auto* sun = l.t.component<tb::Light>("/Sun");
        ASSERT_NE(sun, nullptr);
        const auto& sky = l.t.engine.activeScene().skybox;
        EXPECT_EQ(sky, l.t.engine.materials().find(row.night ? "park_Gece" : "park_Sky")) << row.level;
        EXPECT_EQ(sun->intensity < 0.5f, row.night) << row.level;
        tb::Transform& truck = l.truck()->transform();
        EXPECT_EQ(truck.find("NightBeamL") != nullptr, row.night) << row.level;
        EXPECT_EQ(truck.find("NightBeamR") != nullptr, row.night) << row.level;
        if (row.night) {
            auto* lamp = l.t.component<tb::Light>(layoutPath(row.level) + "/Lamp2/Light");
            ASSERT_NE(lamp, nullptr);
            EXPECT_GT(lamp->intensity, 1.0f);
        }
        EXPECT_EQ(l.t.errorCount(), 0) << l.t.lastError();
    }
}

// Every truck the showroom sells drives the first level as a player would: the throttle held
// from the moment the fade lifts, the truck kept straight and stopped on the mark by the hand
// brake, and the level finished without a hit. Each is drawn from its own model.
class EveryTruck : public ::testing::TestWithParam<int> {};

TEST_P(EveryTruck, DrivesIntoTheFirstBayAndFinishes) {
    const int truck = GetParam();
    Level l(0, truck);
    ASSERT_NE(l.truck(), nullptr);
    auto* cab = l.truck()->transform().find("Cab")->gameObject().getComponent<tb::MeshRenderer>();
    ASSERT_NE(cab, nullptr);
    ASSERT_NE(cab->drawn().model, nullptr);
    if (truck > 0) {
        EXPECT_NE(cab->drawn().model->name, "truck_cab");
    }
    l.t.seconds(3.5);  // behind the fade panel
    const tb::Transform& bay = l.t.find("/Levels/L0/Bay")->transform();
    tb::Transform& at = l.truck()->transform();
    auto ahead = [&] { return tb::dot(bay.position() - at.position(), bay.forward()); };
    float lateralStart = std::abs(tb::dot(bay.position() - at.position(), bay.right()));
    bool braking = false;
    for (int i = 0; i < 60 * 25 && !l.t.find("/Canvas/Finish"); ++i) {
        float v = tb::dot(l.truck()->body()->velocity(), at.forward());
        // Stopping distance at the hand brake's pull: lift off when the bay is that far ahead.
        if (!braking && ahead() < 0.5f + v * v / (2 * 2.0f)) braking = true;
        l.t.engine.input().beginFrame();
        l.t.engine.input().setKey(tb::Key::W, !braking);
        l.t.engine.input().setKey(tb::Key::Space, braking);
        l.t.engine.frame(1.0 / 60);
        if (braking && std::abs(v) < 0.05f && ahead() > 0.3f) braking = false;  // short: creep on
    }
    EXPECT_NE(l.t.find("/Canvas/Finish"), nullptr) << "truck " << truck << " stopped " << ahead() << " m short";
    EXPECT_EQ(state::get(l.t.store, state::starKey(0)), 3) << "no hit on the way in";
    EXPECT_LT(std::abs(tb::dot(bay.position() - at.position(), bay.right())), lateralStart + 0.3f)
        << "ran straight";
    EXPECT_GT(at.up().y, 0.98f);
    EXPECT_EQ(l.t.errorCount(), 0) << l.t.lastError();
}

INSTANTIATE_TEST_SUITE_P(Showroom, EveryTruck, ::testing::Range(0, kTrucks));

// The main menu's podium shows the current truck from the template the showroom and the level
// use, painted and fitted by its own components, turning with the podium and never falling or
// driving off; a truck number the list lacks shows the first truck.
TEST(Podium, ShowsTheCurrentTruckStandingStillOnTheTurntable) {
    const struct {
        int stored;
        const char* shown;
        const char* model;
    } cases[] = {{0, "Kamyon0", "truck_cab"}, {4, "Kamyon4", "truck_tanker"}, {7, "Kamyon7", "truck_highbox"},
                 {99, "Kamyon0", "truck_cab"}};
    for (const auto& c : cases) {
        tbtest::GameTest t{game::registerAll};
        state::set(t.store, state::kTruckId, c.stored);
        t.load("giris");
        t.frames(2);
        tb::GameObject* truck = t.find(std::string("/Showcase/Truck/") + c.shown);
        ASSERT_NE(truck, nullptr) << c.stored;
        auto* cab = truck->transform().find("Cab")->gameObject().getComponent<tb::MeshRenderer>();
        ASSERT_NE(cab->drawn().model, nullptr);
        EXPECT_EQ(cab->drawn().model->name, c.model);
        EXPECT_EQ(t.engine.findObjectsOfType<tb::VehicleController>().size(), 1u);
        EXPECT_FALSE(truck->getComponent<game::VehicleController2017>()->enabled());
        tb::Vec3 from = truck->transform().position();
        float heading = truck->transform().eulerAngles().y;
        t.seconds(1.0);
        tb::Vec3 to = truck->transform().position();
        EXPECT_NEAR(to.y, from.y, 0.01f) << "stands on the podium";
        EXPECT_NEAR(std::hypot(to.x - from.x, to.z - from.z), 0, 0.05f);
        EXPECT_GT(std::abs(tb::deltaAngle(heading, truck->transform().eulerAngles().y)), 5.0f)
            << "turns with the podium";
        EXPECT_EQ(t.errorCount(), 0) << t.lastError();
        EXPECT_EQ(t.logLinesWith("ShowcaseTruck: TruckID"), c.stored == 99 ? 1 : 0) << t.logLinesWith("TruckID");
    }
}

// Every item of every part kind fits on every truck: fitted through the save, it is the one of
// its kind shown, and its pieces sit where that truck's model has the slot: horns and roof
// parts on the cab's roof, guards at the bumper, stickers flat on the cab's doors, exhausts
// beside the cab, tyres and rims on every hub.
TEST(Parts, EveryItemOfEveryKindSitsOnEveryTruck) {
    constexpr int kItems = 6;
    const struct {
        game::ItemType type;
        const char* group;  // the objects of item k: group + k
    } kinds[] = {{game::ItemType::Horn, "Horns/H"},      {game::ItemType::Guard, "Guards/G"},
                 {game::ItemType::Roof, "Roofs/F"},      {game::ItemType::Exhaust, "Exhausts/E"},
                 {game::ItemType::Sticker, "Stickers/S"}, {game::ItemType::Teker, "WheelVisualFL/Tyre"},
                 {game::ItemType::Ring, "WheelVisualRR/Rim"}};
    for (int truck = 0; truck < kTrucks; ++truck) {
        for (int item = 0; item < kItems; ++item) {
            tbtest::GameTest t{game::registerAll};
            for (const auto& k : kinds) state::set(t.store, state::itemFittedKey(truck, k.type), item);
            state::set(t.store, state::kTruckLevelId, 0);
            state::set(t.store, state::kTruckLevelNum, kLayouts);
            state::set(t.store, state::kTruckId, truck);
            state::set(t.store, state::kLoaded, 3);
            t.load("Parking");
            t.frames(2);
            tb::GameObject* shown = t.find("/Kamyon" + std::to_string(truck));
            ASSERT_NE(shown, nullptr);
            // Inactive items are found below the truck, not by a path from the scene's root.
            auto part = [&](const std::string& path) -> tb::GameObject* {
                tb::Transform* at = shown->transform().find(path);
                return at ? &at->gameObject() : nullptr;
            };
            std::string where = "truck " + std::to_string(truck) + " item " + std::to_string(item);
            for (const auto& k : kinds)
                for (int other = 0; other < kItems; ++other) {
                    std::string path = k.group + std::to_string(other);
                    if (k.type == game::ItemType::Sticker) path += "L";
                    tb::GameObject* o = part(path);
                    ASSERT_NE(o, nullptr) << path;
                    EXPECT_EQ(o->activeInHierarchy(), other == item) << path << ", " << where;
                }
            tb::GameObject* cab = part("Cab");
            ASSERT_NE(cab, nullptr);
            auto* box = cab->getComponent<tb::BoxCollider>();
            tb::Vec3 c = cab->transform().position() + box->center, half = box->size * 0.5f;
            auto pieces = [&](const std::string& item) {
                std::vector<tb::Vec3> at;
                std::vector<tb::MeshRenderer*> rs;
                part(item)->getComponentsInChildren(rs);
                for (auto* r : rs) at.push_back(r->transform().position());
                EXPECT_FALSE(at.empty()) << item;
                return at;
            };
            std::string n = std::to_string(item);
            for (tb::Vec3 p : pieces("Horns/H" + n)) {
                EXPECT_GT(p.y, c.y + half.y - 0.1f) << "horn on the roof, " << where;
                EXPECT_LT(std::abs(p.z - c.z), half.z + 0.8f) << where;
            }
            for (tb::Vec3 p : pieces("Roofs/F" + n)) {
                EXPECT_GT(p.y, c.y + half.y - 0.1f) << "roof part on the roof, " << where;
                EXPECT_LT(std::abs(p.z - c.z), half.z + 0.3f) << where;
            }
            for (tb::Vec3 p : pieces("Guards/G" + n)) EXPECT_GT(p.z, 3.5f) << "guard at the front, " << where;
            for (tb::Vec3 p : pieces("Stickers/S" + n + "L")) {
                EXPECT_NEAR(p.x, c.x - half.x, 0.05f) << "sticker on the door, " << where;
                EXPECT_LT(std::abs(p.z - c.z), half.z) << where;
            }
            for (tb::Vec3 p : pieces("Exhausts/E" + n)) {
                EXPECT_LT(std::abs(p.x), 1.3f) << where;
                EXPECT_LT(p.z, c.z + half.z) << "behind the cab's face, " << where;
            }
            EXPECT_EQ(t.errorCount(), 0) << t.lastError();
        }
    }
}

TEST(TrailerLevel, TheHookedRigParksInTheBayThatAppears) {
    Level l(kTrailerLevel, 1);
    const std::string L = layoutPath(kTrailerLevel);
    ASSERT_TRUE(l.t.press(L + "/LineUp"));
    l.holdBrake(0.5);
    tb::Trailer* trailer = l.t.component<tb::Trailer>("/Dorse");
    ASSERT_NE(trailer, nullptr);
    EXPECT_TRUE(trailer->attached());
    EXPECT_TRUE(l.t.engine.log().contains("hedef olustu"));
    EXPECT_NE(l.t.find(L + "/Bay/Beacon"), nullptr);
    l.holdBrake(2.5);
    ASSERT_NE(l.t.find(L + "/Bay/Marking"), nullptr) << "the bay shows two seconds after the hook";
    EXPECT_FALSE(l.parked());

    l.standIn(L + "/Bay");
    l.holdBrake(0.5);
    EXPECT_TRUE(l.parked());
    EXPECT_EQ(l.manager()->ParkRenderer.get(), l.t.component<tb::MeshRenderer>(L + "/Bay/Marking"));
    l.holdBrake(4.0);
    EXPECT_NE(l.t.find("/Canvas/Finish"), nullptr);
    EXPECT_EQ(l.t.errorCount(), 0) << l.t.lastError();
}

TEST(FirstLevel, TheOfficeForecourtOpensTheCompanyCard) {
    Level l(0, 0);
    state::set(l.t.store, state::kCompanyName, "Atlas Haulage");
    l.t.seconds(0.2);
    EXPECT_EQ(l.t.find("/Canvas/Company"), nullptr);
    l.standIn("/Levels/L0/Office/Gate");
    l.holdBrake(0.3);
    EXPECT_NE(l.t.find("/Canvas/Company"), nullptr);
    EXPECT_EQ(l.t.component<tb::Text>("/Canvas/Company/Name")->text, "Atlas Haulage");
}

// The first truck is drawn from the truck model, the paint shop's shared paint in its paint slot
// and the tyres and rims from the wheel set; an instance that points a part at a node the model
// lacks does not load.
TEST(TruckModel, TheFirstTruckWearsTheSharedPaintAndItsNodesAreChecked) {
    Level l(0, 0);
    ASSERT_NE(l.truck(), nullptr);
    tb::Transform& truck = l.truck()->transform();
    auto* cab = truck.find("Cab")->gameObject().getComponent<tb::MeshRenderer>();
    ASSERT_NE(cab, nullptr);
    ASSERT_NE(cab->drawn().model, nullptr);
    EXPECT_EQ(cab->drawn().model->name, "truck_cab");
    ASSERT_FALSE(cab->materials.empty());
    EXPECT_EQ(cab->materials[0], l.t.engine.materials().find("kamyon_Boya"));
    auto* rim = truck.find("WheelVisualFL/Rim0")->gameObject().getComponent<tb::MeshRenderer>();
    ASSERT_NE(rim, nullptr);
    EXPECT_EQ(rim->drawn().model->name, "truck_wheels");

    tbtest::GameTest t{game::registerAll};
    t.defineScene("v", R"({"objects": [{"prefab": "kamyon0", "name": "Truck",
        "overrides": {"Cab:MeshRenderer.node": "Door"}}]})");
    EXPECT_FALSE(t.engine.loadSceneNow("v"));
    EXPECT_NE(t.lastError().find("/Truck/Cab: MeshRenderer: model \"truck_cab\" has no node \"Door\""),
              std::string::npos)
        << t.lastError();
}

}  // namespace
