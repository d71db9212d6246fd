// Ten simulated minutes of the first bank with the autopilot playing, as `bankfloor run --seed 7`
// from a fresh data directory: the time of one frame and the peak memory of the run.
#include <benchmark/benchmark.h>

#include "app/Program.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

void BM_TenMinutesOfTheFirstBank(benchmark::State& state) {
    // The run is the life of a program (one type registry, one service core): once per process.
    std::string dir = (std::filesystem::temp_directory_path() / "bankfloor-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("no scratch directory");
        return;
    }
    bankfloor::RunOptions options;
    options.minutes = 10;
    options.seed = 7;
    options.dataDir = dir;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (bankfloor::Run(options) != 0) state.SkipWithError("the run failed");
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    constexpr double kFrames = 10 * 60 * 60;
    state.counters["us_per_frame"] = seconds / kFrames * 1e6;
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_TenMinutesOfTheFirstBank)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
