// One frame of the driving level: the game's level scene with a truck template (driving model,
// engine sound, wheels), the on-screen controls and the chase camera, the level's referee and
// sensors, on the real physics. Also counts heap allocations per frame once the level runs, those
// of operator new and the blocks Bullet takes from the heap. And the game's level scene from
// content/ as a level check drives it, in game seconds per wall second.
#include <benchmark/benchmark.h>

#include <cmath>

#include "app/register_all.h"
#include "driving/InputSystem.h"
#include "driving/VehicleController2017.h"
#include "driving/level_scene.h"
#include "platform/builtin/ui_system.h"
#include "platform/core/engine.h"
#include "platform/physics/heap_allocations.h"
#include "platform/physics/pose.h"
#include "platform/physics/rigidbody.h"
#include "platform/scenes/registry.h"
#include "platform/scenes/scene_files.h"
#include "platform/store/memory_preference_store.h"
#include "state/keys.h"

namespace {

struct DrivingRig {
    tb::MemoryPreferenceStore store;
    tb::Engine engine{store};
    tb::Registry registry;
    tb::SceneFiles files{registry, TB_CONTENT_DIR};
    long long frames = 0;
    tb::Pose spawn;

    DrivingRig() {
        files.addContentDir(TB_TEST_CONTENT_DIR);
        game::registerAll(registry);
        files.install(engine);
        // A benchmark drives for hours of game time: no clock runs out on it.
        std::string text = drivingtest::levelWithTruck("truck0", false);
        engine.setSceneLoader([this, text](const std::string&, tb::Scene& into, std::string&) {
            files.loadSceneText(text, "driving level", into);
            return true;
        });
        engine.service<tb::UiSystem>();
        engine.loadSceneNow("level");
        // Past the reload of the first frame and the fade panel, and long enough for every
        // sequence and table to have reached its running size.
        for (int i = 0; i < 600; ++i) frame();
    }
    // Full lock, forward for four seconds and back for four, so the truck circles about the
    // spawn point through brakes and the reversing beeper; then it is put back where it started,
    // so that it never wanders into the obstacles and ends the level.
    void frame() {
        if (frames % 480 == 0) {
            if (auto* truck = engine.findObjectOfType<game::VehicleController2017>()) {
                if (frames == 0)
                    spawn = {truck->transform().position(), truck->transform().rotation()};
                else
                    truck->getComponent<tb::Rigidbody>()->teleport(spawn.position, spawn.rotation);
            }
        }
        tb::Input& in = engine.input();
        in.beginFrame();
        in.setAxis(tb::Axis::Steer, 1);
        bool back = (frames / 240) % 2 == 1;
        if (back != reversing()) engine.findObjectOfType<game::InputSystem>()->ToggleReversing();
        in.setAxis(tb::Axis::Drive, 1);
        engine.frame(1.0 / 60);
        ++frames;
    }
    bool reversing() const {
        auto* controls = engine.findObjectOfType<game::InputSystem>();
        return controls && controls->reversing;
    }
};

void BM_DrivingLevelFrame(benchmark::State& state) {
    DrivingRig rig;
    auto* truck = rig.engine.findObjectOfType<game::VehicleController2017>();
    if (!truck || !truck->drivable()) {
        state.SkipWithError("no drivable truck in the level");
        return;
    }
    long long before = tb::test::heapAllocationsWithBullet();
    long long counted = 0;
    for (auto _ : state) {
        rig.frame();
        ++counted;
    }
    long long allocations = tb::test::heapAllocationsWithBullet() - before;
    state.counters["allocs_per_frame"] = double(allocations) / double(counted ? counted : 1);
    state.counters["mph"] = truck->currentSpeed;
    if (rig.engine.find("/Canvas/Failed") || rig.engine.find("/Canvas/Finish"))
        state.SkipWithError("the level ended");
}
BENCHMARK(BM_DrivingLevelFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

namespace {

// The game's own level scene from content/, driven headless as a level check would drive it:
// full throttle with the wheel swinging from lock to lock, so that the truck hits what stands in
// the layout; the Retry of the failed panel when the fourth hit ends the level, and a Retry from
// the pause menu after 20 seconds of a run that ends nowhere. Every Retry reloads the scene file
// (twice: the chase camera reloads it once per entry).
struct ParkingRun {
    tb::MemoryPreferenceStore store;
    tb::Engine engine{store};
    tb::Registry registry;
    tb::SceneFiles files{registry, TB_CONTENT_DIR};
    long long frames = 0, attemptStart = 0, retries = 0;

    ParkingRun() {
        files.addContentDir(TB_TEST_CONTENT_DIR);
        game::registerAll(registry);
        files.install(engine);
        engine.service<tb::UiSystem>();
        state::set(store, state::kTruckLevelNum, 9);
        state::set(store, state::kTruckLevelId, 0);
        state::set(store, state::kTruckId, 0);
        engine.loadSceneNow("Parking");
    }
    void frame() {
        long long inAttempt = frames - attemptStart;
        if (inAttempt > 60 && (ended() || inAttempt >= 60 * 20)) {
            if (!engine.service<tb::UiSystem>().press("/Canvas/Failed/Retry")) engine.reloadActiveScene();
            attemptStart = frames;
            ++retries;
        }
        tb::Input& in = engine.input();
        in.beginFrame();
        in.setAxis(tb::Axis::Drive, 1);
        in.setAxis(tb::Axis::Steer, float(std::sin(double(inAttempt) / 60.0 * 0.8)));
        engine.frame(1.0 / 60);
        ++frames;
    }
    bool ended() const { return engine.find("/Canvas/Failed") || engine.find("/Canvas/Finish"); }
};

// One iteration is one second of game time; the rate is game seconds per wall second.
void BM_HeadlessParkingDriving(benchmark::State& state) {
    ParkingRun run;
    for (int i = 0; i < 120; ++i) run.frame();
    if (!run.engine.findObjectOfType<game::VehicleController2017>()) {
        state.SkipWithError("no truck in the level");
        return;
    }
    long long retriesBefore = run.retries;
    for (auto _ : state)
        for (int i = 0; i < 60; ++i) run.frame();
    state.counters["game_s_per_wall_s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["retries_per_game_min"] =
        double(run.retries - retriesBefore) * 60.0 / double(state.iterations());
}
BENCHMARK(BM_HeadlessParkingDriving)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
