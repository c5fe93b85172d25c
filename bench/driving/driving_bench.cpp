// One frame of the driving level: the game's level scene with a truck template (driving model,
// engine sound, wheels), the on-screen controls and the chase camera, the level's referee and
// sensors, on the real physics. Also counts heap allocations per frame once the level runs, those
// of operator new and the blocks Bullet takes from the heap.
#include <benchmark/benchmark.h>

#include "driving/InputSystem.h"
#include "driving/VehicleController2017.h"
#include "driving/level_scene.h"
#include "game/register_all.h"
#include "platform/builtin/ui_system.h"
#include "platform/core/engine.h"
#include "platform/physics/heap_allocations.h"
#include "platform/physics/pose.h"
#include "platform/physics/rigidbody.h"
#include "platform/scenes/registry.h"
#include "platform/scenes/scene_files.h"
#include "platform/store/memory_preference_store.h"

namespace {

struct DrivingRig {
    tb::MemoryPreferenceStore store;
    tb::Engine engine{store};
    tb::Registry registry;
    tb::SceneFiles files{registry, TB_CONTENT_DIR};
    long long frames = 0;
    tb::Pose spawn;

    DrivingRig() {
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
        in.setAxis("Horizontal", 1);
        bool back = (frames / 240) % 2 == 1;
        if (back != reversing()) engine.findObjectOfType<game::InputSystem>()->ToggleReversing();
        in.setAxis("Vertical", 1);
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
