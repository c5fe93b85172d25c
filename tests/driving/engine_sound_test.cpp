// The engine sound on a driven truck: the loop and its pitch, the revs it follows, the silent
// garage, and the crash sound.
#include <gtest/gtest.h>

#include "driving/driving_model.h"
#include "driving_test_support.h"

namespace drivingtest {
namespace {

// The fixture truck's AudioSource has no clip, so the name, loop flag and playing state checked
// here all come from VehicleAudio2017. Gear shifts need a second source because the engine loop
// must keep its own clip; ChangeGear is called directly, so no real shift has to be driven.
TEST(EngineSound, LoopsTheEngineAndAddsAQuietGearSource) {
    Driving d;
    d.truckOnGround();
    auto* sound = d.component<game::VehicleAudio2017>("/Truck");
    ASSERT_TRUE(sound->audioSource);
    EXPECT_EQ(sound->audioSource.get(), d.component<tb::AudioSource>("/Truck")) << "the truck's own source";
    EXPECT_EQ(sound->audioSource->clip->name, "engine");
    EXPECT_TRUE(sound->audioSource->loop);
    EXPECT_TRUE(sound->audioSource->isPlaying());
    ASSERT_TRUE(sound->gearSource);
    EXPECT_NE(sound->gearSource.get(), sound->audioSource.get());
    EXPECT_FALSE(sound->gearSource->loop);
    EXPECT_FALSE(sound->gearSource->isPlaying());
    sound->ChangeGear();
    EXPECT_EQ(sound->gearSource->clip->name, "gear_shift");
    EXPECT_TRUE(sound->gearSource->isPlaying());
}

TEST(EngineSound, PitchFollowsTheRevsThroughTheGears) {
    Driving d;
    json t = truck();
    componentOf(t, "VehicleController2017")["nextGearSpeed"] = 30;
    componentOf(t, "VehicleController2017")["gearsPower"] = std::vector<float>(10, 1.0f);
    componentOf(t, "VehicleAudio2017")["pitchMultiplier"] = 1.5;
    auto& truck = d.truckOnGround(t);
    auto* loop = d.component<tb::AudioSource>("/Truck");
    // Revs blend the pitch from 0.4343 to 1.7, and the cap applies before the 1.5 multiplier: revs
    // 0 give about 0.651, 0.5 about 1.601 and 1 gives 2.55.
    auto pitchOf = [](float revs) { return std::min(1.7f, 0.4343f * (1 - revs) + 1.7f * revs) * 1.5f; };
    d.drive(1, 0);
    EXPECT_LT(truck.Revs, 0.05f) << "idling";
    EXPECT_NEAR(loop->pitch, pitchOf(truck.Revs), 1e-5);

    // Each gear climbs towards full revs; after an up-shift they sink to a floor that rises
    // with the gear, so the engine never falls back to idle once moving.
    std::vector<float> floorOfGear(10, 2.0f), topOfGear(10, 0.0f);
    // One frame per pass, so that no gear or rev peak goes unsampled, for at most 900 frames.
    for (int i = 0; i < 60 * 15 && truck.currentGear < 9; ++i) {
        d.drive(1.0 / 60, 1);
        float r = truck.Revs;
        ASSERT_LE(r, 1.0f);
        ASSERT_NEAR(loop->pitch, pitchOf(r), 1e-5);
        size_t g = size_t(truck.currentGear);
        // The floors start at 2 and the tops at 0, so the first sample in a gear replaces both. A
        // skipped gear would keep its floor of 2 and fail the comparison with the top before it.
        floorOfGear[g] = std::min(floorOfGear[g], r);
        topOfGear[g] = std::max(topOfGear[g], r);
    }
    ASSERT_EQ(truck.currentGear, 9);
    // Gear 9 is left out because the drive ends on its first frame, too soon for a floor.
    for (size_t g = 1; g < 9; ++g) {
        SCOPED_TRACE(g);
        EXPECT_GT(floorOfGear[g], floorOfGear[g - 1]);
        EXPECT_GT(topOfGear[g - 1], 0.9f) << "the gear before was nearly run out";
        EXPECT_LT(floorOfGear[g], topOfGear[g - 1]) << "the shift lowers the revs";
    }
}

TEST(EngineSound, TrucksInTheGarageAreSilent) {
    struct Case {
        const char* scene;
        const char* garageSceneName;
        bool silent;
    };
    // TruckGarage2 shows that containing the configured name is enough, and Showroom that the name
    // is read from the field.
    const Case cases[] = {
        {"Garage", "Garage", true}, {"TruckGarage2", "Garage", true}, {"Showroom", "Showroom", true},
        {"garaj", "Garage", false}, {"Level", "Garage", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        Driving d;
        json t = truck();
        componentOf(t, "VehicleAudio2017")["garageSceneName"] = c.garageSceneName;
        // Loaded directly because truckOnGround always names its scene Drive, and the scene's name
        // decides the outcome here.
        d.loadText(c.scene, scene({ground(), t}));
        d.frames(3);
        auto* sound = d.component<game::VehicleAudio2017>("/Truck");
        EXPECT_EQ(sound->enabled(), !c.silent);
        EXPECT_EQ(d.component<tb::AudioSource>("/Truck")->isPlaying(), !c.silent);
    }
}

TEST(EngineSound, CrashSoundsOnlyAboveTheCrashSpeed) {
    struct Case {
        float relativeSpeed;
        bool crash;
    };
    for (const Case& c : {Case{10.0f, false}, Case{10.5f, true}, Case{3, false}}) {
        SCOPED_TRACE(c.relativeSpeed);
        Driving d;
        d.truckOnGround();
        auto* sound = d.component<game::VehicleAudio2017>("/Truck");
        tb::Collision hit;
        // The direction has length 1, so the full relative speed is the case's number. At 10.5 the
        // parts are 6.3 and -8.4, both below 10, so only the whole length can set off the crash.
        hit.relativeVelocity = tb::Vec3{0.6f, 0, -0.8f} * c.relativeSpeed;
        sound->onCollisionEnter(hit);
        EXPECT_EQ(sound->crashSound->isPlaying(), c.crash);
    }
}

TEST(EngineSound, HittingAWallHardCrashes) {
    struct Case {
        float speed;
        bool crash;
    };
    // The wall's near face is at z 11 and the truck's nose at 3.5, a gap of 7.5 m. At 16 m/s that
    // takes about half a second; at 5 m/s the 1.5 s drive covers 7.5 m at most, less with the
    // braking that zero throttle brings.
    for (const Case& c : {Case{16, true}, Case{5, false}}) {
        SCOPED_TRACE(c.speed);
        Driving d;
        json wall = {{"name", "Wall"},
                     {"position", {0, 1.5, 12}},
                     {"components", {{{"type", "BoxCollider"}, {"size", {10, 3, 2}}}}}};
        d.loadText("Drive", scene({ground(), truck(), wall}));
        d.frames(30);
        auto& truck = *d.model();
        truck.rigid->setVelocity(truck.transform().forward() * c.speed);
        // Plays are counted because the one-second clip may already have ended when the drive
        // does.
        auto* crash = d.component<tb::AudioSource>("/Truck/Crash");
        d.drive(1.5, 0);
        if (c.crash)
            EXPECT_GE(crash->playCount(), 1);
        else
            EXPECT_EQ(crash->playCount(), 0);
    }
}

}  // namespace
}  // namespace drivingtest
