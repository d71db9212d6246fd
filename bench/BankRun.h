#pragma once

// One run of the shipped bank through the program, with a scratch data directory; `onStarted` gets the
// world once the scene has started and does the measuring.
#include <benchmark/benchmark.h>

#include "app/Program.h"
#include "engine/core/World.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

namespace bench {

inline void RunBank(benchmark::State& state, const std::function<void(Engine::World&)>& onStarted) {
    std::string dir = (std::filesystem::temp_directory_path() / "bankfloor-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("no scratch directory");
        return;
    }
    bankfloor::RunOptions options;
    options.frames = 1;
    options.seed = 7;
    options.dataDir = dir;
    options.onStarted = onStarted;
    if (bankfloor::Run(options) != 0) state.SkipWithError("the run failed");
    std::filesystem::remove_all(dir);
}

} // namespace bench
