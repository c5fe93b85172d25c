// Stamping a content folder of 4 MB: 200 files of 20 kB (goal: well under 50 ms, so that every
// recording and every `truckbay --version` can afford it).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/scenes/content_stamp.h"

namespace fs = std::filesystem;

namespace {

// Lives on disk only as long as the object; the process id in the folder name keeps benchmarks
// running at once apart.
struct BigContent {
    fs::path root = fs::temp_directory_path() / ("truckbay-stamp-bench-" + std::to_string(::getpid()));
    BigContent() {
        std::string bytes(20 * 1024, '\0');
        // Keeps the low eight bits: 7, 38, 69 and so on, repeating after 256 bytes. Every file
        // gets these same bytes, so only paths differ.
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 31 + 7);
        for (int i = 0; i < 200; ++i) {
            fs::path file = root / (i % 2 ? "models" : "textures") / ("part" + std::to_string(i) + ".bin");
            fs::create_directories(file.parent_path());
            std::ofstream(file, std::ios::binary) << bytes;
        }
    }
    ~BigContent() {
        // With an error code, a failed removal does not throw out of the destructor, which would
        // end the program.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

void BM_StampFourMegabytes(benchmark::State& state) {
    BigContent content;
    for (auto _ : state) benchmark::DoNotOptimize(tb::contentStamp(content.root.string()));
    // 4,096,000 bytes per iteration; must match the counts and sizes the constructor writes.
    state.SetBytesProcessed(state.iterations() * 200 * 20 * 1024);
}
BENCHMARK(BM_StampFourMegabytes)->Unit(benchmark::kMillisecond);

void BM_StampTheGamesContent(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(tb::contentStamp(TB_CONTENT_DIR));
}
BENCHMARK(BM_StampTheGamesContent)->Unit(benchmark::kMillisecond);

}  // namespace
