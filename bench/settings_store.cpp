// Cost of one save of a 2 KB record to the on-disk settings store (the game saves many times a second).
// Besides the mean per iteration, the per-call median and 99th percentile are reported as counters:
// the mean includes the periodic journal checkpoints, which the median leaves out.
#include "engine/store/SqliteSettingsStore.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <stdlib.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

static void BM_SqliteSetString2KB(benchmark::State& state) {
    std::string pattern = (fs::temp_directory_path() / "bankfloor-bench-XXXXXX").string();
    const fs::path dir = mkdtemp(pattern.data());
    {
        Engine::SqliteSettingsStore store(dir / "prefs.db");
        if (!store.IsPersistent()) state.SkipWithError("the store did not open its file");
        const std::string texts[2] = {std::string(2048, 'a'), std::string(2048, 'b')};
        std::vector<double> micros;
        micros.reserve(1 << 20);
        size_t i = 0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            // Alternate the text so every write changes the stored value.
            store.SetString("saveKey", texts[i++ & 1]);
            micros.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
        if (!micros.empty()) {
            std::sort(micros.begin(), micros.end());
            state.counters["p50_us"] = micros[micros.size() / 2];
            state.counters["p99_us"] = micros[micros.size() * 99 / 100];
        }
        state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 2048);
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_SqliteSetString2KB)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
