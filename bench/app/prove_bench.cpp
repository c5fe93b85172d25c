// The autopilot driving a level from entry to finish headless, as `truckbay prove` does, on a
// fresh session each time: the scene's load, its reload on entry and every frame of the drive.
// game_s_per_s is game seconds driven per wall second on one core.
//   level 0: a short straight drive into a bay; 10: the cargo run to its dock; 30: a longer
//   level of the port.
#include <benchmark/benchmark.h>

#include "app/content_dir.h"
#include "app/prove.h"

namespace {

void BM_ProveLevel(benchmark::State& state) {
    const int level = int(state.range(0));
    auto drives = game::loadDrives(tb::contentDir(), "Parking");
    if (!drives || !drives->find(level)) {
        state.SkipWithError("no drive");
        return;
    }
    const game::LevelDrive drive = *drives->find(level);
    double gameSeconds = 0;
    for (auto _ : state) {
        tb::ProveResult r = tb::proveLevel("Parking", level, drive, {});
        if (!r.finished) {
            state.SkipWithError(("not finished: " + r.problem).c_str());
            return;
        }
        gameSeconds += r.gameSeconds;
    }
    state.counters["game_s_per_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ProveLevel)->Arg(0)->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond);

}  // namespace
