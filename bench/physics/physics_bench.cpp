// One fixed step of a level: the truck prefab towing the trailer prefab round a yard, 40 loose
// bodies and 10 trigger volumes on the road. Heap allocations per step are counted — those of
// operator new and the blocks Bullet takes from the heap — and reported as a counter.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/builtin/ui_system.h"
#include "platform/core/engine.h"
#include "platform/physics/heap_allocations.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/register.h"
#include "platform/physics/rigidbody.h"
#include "platform/scenes/registry.h"
#include "platform/scenes/scene_files.h"
#include "platform/store/memory_preference_store.h"
#include "platform/vehicle/register.h"
#include "platform/vehicle/trailer.h"
#include "platform/vehicle/vehicle_controller.h"

namespace {

std::string yard() {
    std::string s = R"({"objects": [
        {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [400, 1, 400]}]},
        {"prefab": "vehicle_truck", "name": "Truck"},
        {"prefab": "vehicle_trailer", "name": "Trailer", "position": [0, 0, -2.2]})";
    // Crates and cones beside the truck's circle.
    for (int i = 0; i < 40; ++i) {
        float x = 40.0f + 3.0f * float(i % 8), z = -12.0f + 4.0f * float(i / 8);
        s += R"(, {"name": "Prop)" + std::to_string(i) + R"(", "position": [)" + std::to_string(x) +
             ", 0.6, " + std::to_string(z) +
             R"(], "components": [{"type": "Rigidbody", "mass": 40}, {"type": ")" +
             (i % 2 ? std::string(R"(SphereCollider", "radius": 0.5)") : std::string(R"(BoxCollider")")) +
             "}]}";
    }
    // Park sensors: thin slabs on the road, on the truck's path.
    for (int i = 0; i < 10; ++i) {
        float a = float(i) * 0.628f;
        s += R"(, {"name": "Sensor)" + std::to_string(i) + R"(", "position": [)" +
             std::to_string(14 * std::sin(a)) + ", 0.05, " + std::to_string(14 - 14 * std::cos(a)) +
             R"(], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 0.1, 4]}]})";
    }
    return s + "]}";
}

struct Level {
    tb::MemoryPreferenceStore store;
    tb::Engine engine{store};
    tb::Registry registry;
    tb::SceneFiles files{registry, TB_CONTENT_DIR};
    std::string text = yard();
    Level() {
        tb::registerBuiltins(registry);
        tb::registerPhysics(registry);
        tb::registerVehicle(registry);
        files.install(engine);
        engine.setSceneLoader([this](const std::string& name, tb::Scene& into, std::string& error) {
            try {
                files.loadSceneText(text, name, into);
                return true;
            } catch (const std::exception& e) {
                error = e.what();
                return false;
            }
        });
        engine.loadSceneNow("Yard");
        engine.find("/Trailer")->sendMessage("AttachTrailer");
    }
    tb::VehicleController& truck() { return *engine.find("/Truck")->getComponent<tb::VehicleController>(); }
};

// range(0) = 1: the props are kept awake; 0: they sleep where they stand, as obstacles do.
void BM_FixedStepOfALevel(benchmark::State& state) {
    Level level;
    bool awake = state.range(0) != 0;
    std::vector<tb::Rigidbody*> props;
    for (int i = 0; i < 40; ++i)
        props.push_back(level.engine.find("/Prop" + std::to_string(i))->getComponent<tb::Rigidbody>());
    auto step = [&] {
        level.truck().SetInputs(0.6f, 0.5f, 0);
        if (awake)
            for (tb::Rigidbody* p : props) p->wakeUp();
        level.engine.frame(0.02);  // exactly one fixed step
    };
    for (int i = 0; i < 150; ++i) step();  // settled, moving, pairs and manifolds in place
    long long before = tb::test::heapAllocationsWithBullet();
    for (auto _ : state) step();
    state.counters["allocs_per_step"] = benchmark::Counter(
        double(tb::test::heapAllocationsWithBullet() - before) / double(state.iterations()));
    state.counters["speed_m_s"] = level.truck().speed();
    state.SetLabel(awake ? "props awake" : "props asleep");
}
BENCHMARK(BM_FixedStepOfALevel)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
