// Reads happen every frame from many components, so they must cost next to nothing; a flush
// happens on pause, at a finish and on the profile screens, and must not stall a frame.
//
// The flush benchmark writes to $TB_BENCH_DIR, else the system's temporary directory: point it
// at the disk the game's data directory is on for a true figure.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/memory_preference_store.h"
#include "platform/store/sqlite_preference_store.h"
#include "state/keys.h"

namespace {

namespace fs = std::filesystem;

// About what a player's save holds after a while: levels, trucks, their parts.
void fillLikeASave(tb::PreferenceStore& s) {
    for (int level = 0; level < 40; ++level) {
        state::set(s, state::starKey(level), 3);
        state::set(s, state::truckMinutesKey(level), 1.0f);
        state::set(s, state::truckSecondsKey(level), 30.5f);
    }
    for (int truck = 0; truck < 10; ++truck) {
        for (game::ItemType type : game::kItemTypes) {
            for (int item = 0; item < 5; ++item)
                state::set(s, state::itemOwnedKey(truck, type, item), state::kFlagOn);
        }
    }
    state::set(s, state::kCoins, 1400);
    state::set(s, state::kProfileName, "Ali Veli");
}

class BenchDir {
public:
    BenchDir() {
        const char* base = std::getenv("TB_BENCH_DIR");
        std::string pattern =
            ((base && *base) ? fs::path(base) : fs::temp_directory_path()) / "tb-bench-XXXXXX";
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~BenchDir() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    std::string file() const { return path_ + "/prefs.sqlite"; }

private:
    std::string path_;
};

void BM_ReadInt(benchmark::State& state) {
    tb::MemoryPreferenceStore memory;
    tb::PreferenceStore& s = memory;  // through the interface, as the game reads
    fillLikeASave(s);
    for (auto _ : state) benchmark::DoNotOptimize(s.getInt("Coins"));
}
BENCHMARK(BM_ReadInt);

void BM_ReadIntOfTheSqliteStore(benchmark::State& state) {
    BenchDir dir;
    tb::Log log;
    tb::SqlitePreferenceStore sqlite(dir.file(), log);
    tb::PreferenceStore& s = sqlite;
    fillLikeASave(s);
    s.flush();
    for (auto _ : state) benchmark::DoNotOptimize(s.getInt("Coins"));
}
BENCHMARK(BM_ReadIntOfTheSqliteStore);

void BM_ReadAbsentKey(benchmark::State& state) {
    tb::MemoryPreferenceStore s;
    fillLikeASave(s);
    for (auto _ : state) benchmark::DoNotOptimize(s.getInt("Star999"));
}
BENCHMARK(BM_ReadAbsentKey);

// Building the key is part of every per-truck read.
void BM_ReadBuiltItemKey(benchmark::State& state) {
    tb::MemoryPreferenceStore s;
    fillLikeASave(s);
    int truck = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(state::get(s, state::itemOwnedKey(truck, game::ItemType::Teker, 3)));
        truck = (truck + 1) % 10;
    }
}
BENCHMARK(BM_ReadBuiltItemKey);

void BM_ReadFloat(benchmark::State& state) {
    tb::MemoryPreferenceStore s;
    fillLikeASave(s);
    for (auto _ : state) benchmark::DoNotOptimize(s.getFloat("TruckSeconds12"));
}
BENCHMARK(BM_ReadFloat);

void BM_ReadShortString(benchmark::State& state) {
    tb::MemoryPreferenceStore s;
    fillLikeASave(s);
    for (auto _ : state) benchmark::DoNotOptimize(s.getString("profilename"));
}
BENCHMARK(BM_ReadShortString);

// A finish writes about this many keys. What the frame waits for is the flush() call itself;
// the sync that makes it survive a power cut may follow on another thread, and is waited for
// here between the timed calls so that every flush meets the disk as it would in play.
// p99_ms and max_ms are the slowest waits of the run: the figures a frame budget cares about.
// On a machine with more runnable threads than cores they include the time the thread was
// not scheduled at all.
void BM_FrameWaitForAFlushOfTwentyKeys(benchmark::State& state) {
    BenchDir dir;
    tb::Log log;
    tb::SqlitePreferenceStore s(dir.file(), log);
    fillLikeASave(s);
    s.save();
    int n = 0;
    std::vector<double> waits;
    for (auto _ : state) {
        ++n;
        for (int i = 0; i < 20; ++i) state::set(s, state::starKey(i), n);
        auto start = std::chrono::steady_clock::now();
        s.flush();
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        waits.push_back(seconds);
        if (!s.save()) state.SkipWithError("flush failed");
    }
    std::sort(waits.begin(), waits.end());
    if (!waits.empty()) {
        state.counters["p99_ms"] = waits[waits.size() * 99 / 100] * 1e3;
        state.counters["max_ms"] = waits.back() * 1e3;
    }
}
BENCHMARK(BM_FrameWaitForAFlushOfTwentyKeys)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

// The same flush made durable before it returns, as on pause and at exit.
void BM_FlushTwentyChangedKeys(benchmark::State& state) {
    BenchDir dir;
    tb::Log log;
    tb::SqlitePreferenceStore s(dir.file(), log);
    fillLikeASave(s);
    s.flush();
    int n = 0;
    for (auto _ : state) {
        ++n;
        for (int i = 0; i < 20; ++i) state::set(s, state::starKey(i), n);
        if (!s.save()) state.SkipWithError("flush failed");
    }
}
BENCHMARK(BM_FlushTwentyChangedKeys)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The engine flushes on every pause; with nothing changed that must not reach the disk.
void BM_FlushNothingChanged(benchmark::State& state) {
    BenchDir dir;
    tb::Log log;
    tb::SqlitePreferenceStore s(dir.file(), log);
    fillLikeASave(s);
    s.flush();
    for (auto _ : state) benchmark::DoNotOptimize(s.save());
}
BENCHMARK(BM_FlushNothingChanged);

}  // namespace
