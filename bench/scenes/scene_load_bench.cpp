// Loading (and unloading) a scene of N objects with three components each. The cost of each
// object must not grow with N: 5,000 objects within 20 ms, 10,000 within 40 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/builtin/register.h"
#include "platform/builtin/widgets.h"
#include "platform/core/engine.h"
#include "platform/scenes/scene_files.h"
#include "platform/store/memory_preference_store.h"

namespace {

// Object i is named O followed by i, stands at x = i and carries all three components; every
// object shares the one material. The comma goes in front of each object but the first, so the
// array stays valid JSON even for a count of 0.
std::string bigScene(int objects) {
    std::string s = R"({"materials": {"BenchPaint": {"color": [0.5, 0.5, 0.5]}}, "objects": [)";
    for (int i = 0; i < objects; ++i) {
        if (i) s += ",";
        std::string n = std::to_string(i);
        s += R"({"name": "O)" + n + R"(", "position": [)" + n + R"(, 0, 1], "components": [
            {"type": "MeshRenderer", "material": "BenchPaint", "shape": "Box"},
            {"type": "Text", "text": "label )" +
             n + R"(", "position": [10, 20]},
            {"type": "Button", "label": "go", "position": [)" +
             n + R"(, 40]}]})";
    }
    return s + "]}";
}

void BM_LoadScene(benchmark::State& state) {
    tb::Registry registry;
    tb::registerBuiltins(registry);
    tb::MemoryPreferenceStore store;
    tb::Engine engine(store);
    tb::SceneFiles files(registry, TB_CONTENT_DIR);
    files.addContentDir(TB_TEST_CONTENT_DIR);
    files.install(engine);
    const int objects = int(state.range(0));
    // Built once before the loop, so the timing covers loading and not the assembly of the text.
    std::string text = bigScene(objects);
    for (auto _ : state) {
        // Local to the loop body: its destructor runs inside the timed iteration, which is how
        // unloading gets measured too.
        tb::Scene scene(engine, "bench");
        files.loadSceneText(text, "bench.json", scene);
        scene.setLive();
        benchmark::DoNotOptimize(scene.roots().size());
    }
    // The rate is objects * 1e-6 per second of one iteration, and kInvert turns it into
    // microseconds per object: 5,000 objects in 20 ms give 0.005 / 0.020 = 0.25, inverted 4.
    state.counters["us_per_object"] = benchmark::Counter(
        double(objects) * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoadScene)->Arg(500)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
