// The game's own scenes from content/, loaded headless as the game loads them: the load of the
// scene by name (which unloads the one before it, here the same scene), then the first frame,
// where the starts run, the level's layout shows and the physics world is built. Each should
// stay within 100 ms.
//   Enter: the first entry of a session; the file and its prefabs are read and parsed.
//   Retry: a reload of the scene just played (Retry, the chase camera's reload on entry), which
//          builds from the documents parsed before.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/register_all.h"
#include "platform/builtin/ui_system.h"
#include "platform/core/engine.h"
#include "platform/scenes/registry.h"
#include "platform/scenes/scene_files.h"
#include "platform/store/memory_preference_store.h"
#include "state/keys.h"

namespace {

struct Game {
    tb::MemoryPreferenceStore store;
    tb::Engine engine{store};
    tb::Registry registry;
    std::unique_ptr<tb::SceneFiles> files;
    // The files the loaded scene came from: its prefabs point back at them until it unloads.
    std::unique_ptr<tb::SceneFiles> previousFiles;

    Game() {
        game::registerAll(registry);
        freshFiles();
        engine.service<tb::UiSystem>();
        state::set(store, state::kTruckLevelNum, 9);
        state::set(store, state::kTruckLevelId, 3);
        state::set(store, state::kTruckId, 0);
    }
    // Scene files that have read nothing yet, as at the start of a session.
    void freshFiles() {
        previousFiles = std::move(files);
        files = std::make_unique<tb::SceneFiles>(registry, TB_CONTENT_DIR);
        files->addContentDir(TB_TEST_CONTENT_DIR);
        files->install(engine);
    }
    bool enter(const std::string& name) {
        // As on the second load of an entry: the chase camera does not ask for another.
        state::set(store, state::kLoaded, 3);
        if (!engine.loadSceneNow(name)) return false;
        engine.input().beginFrame();
        engine.frame(1.0 / 60);
        return engine.activeSceneName() == name && !engine.loadPending();
    }
};

void loadEach(benchmark::State& state, const std::string& name, bool fresh) {
    Game game;
    if (!game.enter(name)) {
        state.SkipWithError(("cannot load " + name).c_str());
        return;
    }
    for (auto _ : state) {
        if (fresh) {
            state.PauseTiming();
            game.freshFiles();
            state.ResumeTiming();
        }
        if (!game.enter(name)) {
            state.SkipWithError(("cannot load " + name).c_str());
            return;
        }
    }
    size_t objects = 0;
    game.engine.activeScene().forEachObject([&](tb::GameObject&) { ++objects; });
    state.counters["objects"] = double(objects);
}

void BM_EnterGameScene(benchmark::State& state, const char* name) { loadEach(state, name, true); }
void BM_RetryGameScene(benchmark::State& state, const char* name) { loadEach(state, name, false); }

BENCHMARK_CAPTURE(BM_EnterGameScene, Parking, "Parking")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EnterGameScene, giris, "giris")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EnterGameScene, garaj, "garaj")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RetryGameScene, Parking, "Parking")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RetryGameScene, giris, "giris")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RetryGameScene, garaj, "garaj")->Unit(benchmark::kMillisecond);

}  // namespace
