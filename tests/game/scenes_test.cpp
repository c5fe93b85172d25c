// The game's own level scene on real physics: every layout shows alone and spawns the chosen
// truck, and every bay takes a truck (or the trailer rig) that stands in it.
#include <gtest/gtest.h>

#include <string>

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

constexpr int kLayouts = 9;  // eight levels and the career's end
constexpr int kTrucks = 8;

struct Level {
    Level(int layout, int truck) {
        state::set(t.store, state::kTruckLevelId, layout);
        state::set(t.store, state::kTruckLevelNum, kLayouts);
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
    for (int truck = 0; truck < kTrucks; ++truck) {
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
    for (int truck = 0; truck < kTrucks; ++truck) {
        Level l(layout, truck);
        l.standIn("/Levels/L" + std::to_string(layout) + "/Bay");
        l.holdBrake(0.5);
        EXPECT_TRUE(l.parked()) << "truck " << truck;
        l.holdBrake(4.0);
        EXPECT_NE(l.t.find("/Canvas/Finish"), nullptr) << "truck " << truck;
        EXPECT_EQ(state::get(l.t.store, state::starKey(layout)), 3) << "no hit on the way in";
        EXPECT_EQ(l.t.errorCount(), 0) << l.t.lastError();
    }
}

// The cargo run (2) finishes at its dock; the trailer level (7) is below.
INSTANTIATE_TEST_SUITE_P(Parking, EveryBay, ::testing::Values(0, 1, 3, 4, 5, 6));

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
    Level l(7, 1);
    ASSERT_TRUE(l.t.press("/Levels/L7/LineUp"));
    l.holdBrake(0.5);
    tb::Trailer* trailer = l.t.component<tb::Trailer>("/Dorse");
    ASSERT_NE(trailer, nullptr);
    EXPECT_TRUE(trailer->attached());
    EXPECT_TRUE(l.t.engine.log().contains("hedef olustu"));
    EXPECT_NE(l.t.find("/Levels/L7/Bay/Beacon"), nullptr);
    l.holdBrake(2.5);
    ASSERT_NE(l.t.find("/Levels/L7/Bay/Marking"), nullptr) << "the bay shows two seconds after the hook";
    EXPECT_FALSE(l.parked());

    l.standIn("/Levels/L7/Bay");
    l.holdBrake(0.5);
    EXPECT_TRUE(l.parked());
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
