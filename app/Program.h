#pragma once

#include <cstdint>
#include <string>

namespace bankfloor {

struct RunOptions {
    std::string scene = "scenes/Bank.json";
    int64_t frames = 0;
    double minutes = 0;
    int seed = 0;
    std::string dataDir;
    std::string contentDir;
    bool realtime = false;
    bool offline = false;
    // The simulated ad-mediation SDK fills no advert: every load fails.
    bool noFill = false;
};

// Runs the game headless; returns the process exit code.
int Run(const RunOptions& options);

} // namespace bankfloor
