// Loading a scene of 500 objects and 1,500 components (goal: at most 20 ms).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/builtin/widgets.h"
#include "platform/core/engine.h"
#include "platform/scenes/scene_files.h"
#include "platform/store/memory_preference_store.h"

namespace {

std::string bigScene() {
    std::string s = R"({"materials": {"BenchPaint": {"color": [0.5, 0.5, 0.5]}}, "objects": [)";
    for (int i = 0; i < 500; ++i) {
        if (i) s += ",";
        std::string n = std::to_string(i);
        s += R"({"name": "O)" + n + R"(", "position": [)" + n + R"(, 0, 1], "components": [
            {"type": "MeshRenderer", "material": "BenchPaint", "shape": "Box"},
            {"type": "Text", "text": "label )" + n + R"(", "position": [10, 20]},
            {"type": "Button", "label": "go", "position": [)" + n + R"(, 40]}]})";
    }
    return s + "]}";
}

void BM_LoadScene500Objects(benchmark::State& state) {
    tb::Registry registry;
    tb::registerBuiltins(registry);
    tb::MemoryPreferenceStore store;
    tb::Engine engine(store);
    tb::SceneFiles files(registry, TB_CONTENT_DIR);
    files.install(engine);
    std::string text = bigScene();
    for (auto _ : state) {
        tb::Scene scene(engine, "bench");
        files.loadSceneText(text, "bench.json", scene);
        scene.setLive();
        benchmark::DoNotOptimize(scene.roots().size());
    }
}
BENCHMARK(BM_LoadScene500Objects)->Unit(benchmark::kMillisecond);

}  // namespace
