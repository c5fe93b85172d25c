// Reading the models, and loading the level scene with the models it names in a fresh engine,
// which reads each of them once (goal: the level scene loads in at most 100 ms headless).
#include <benchmark/benchmark.h>

#include <string>

#include "app/register_all.h"
#include "platform/core/engine.h"
#include "platform/models/glb_reader.h"
#include "platform/scenes/scene_files.h"
#include "platform/store/memory_preference_store.h"

namespace {

void BM_ReadModel(benchmark::State& state, const char* name) {
    std::string path = std::string(TB_CONTENT_DIR) + "/models/" + name + ".glb";
    size_t triangles = 0;
    for (auto _ : state) {
        auto model = tb::models::readGlbFile(path, name);
        triangles = model->triangleCount();
        benchmark::DoNotOptimize(model);
    }
    state.counters["triangles"] = double(triangles);
}
BENCHMARK_CAPTURE(BM_ReadModel, truck_cab, "truck_cab")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadModel, parked_car, "parked_car")->Unit(benchmark::kMillisecond);

void BM_LoadSceneInAFreshEngine(benchmark::State& state, const char* scene) {
    tb::Registry registry;
    game::registerAll(registry);
    for (auto _ : state) {
        tb::MemoryPreferenceStore store;
        tb::Engine engine(store);
        tb::SceneFiles files(registry, TB_CONTENT_DIR);
        files.addContentDir(TB_TEST_CONTENT_DIR);
        files.install(engine);
        if (!engine.loadSceneNow(scene)) state.SkipWithError("the scene did not load");
        benchmark::DoNotOptimize(engine.activeScene().roots().size());
    }
}
BENCHMARK_CAPTURE(BM_LoadSceneInAFreshEngine, Parking, "Parking")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadSceneInAFreshEngine, giris, "giris")->Unit(benchmark::kMillisecond);

}  // namespace
