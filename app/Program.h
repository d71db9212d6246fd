#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Engine {
class World;
}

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
    // A tester's run: the keys that wipe progress (F1) answer.
    bool tester = false;
    // Called once the first scene has loaded, before the first frame (tests place probes here).
    std::function<void(Engine::World&)> onStarted;
};

// Runs the game headless; returns the process exit code. However the run ends (its length reached,
// SIGINT, SIGTERM or RequestQuit), the application's quit hook is sent, the settings are saved and
// the exit code is 0.
int Run(const RunOptions& options);

// Ends a running Run after the frame in progress. Safe from a signal handler.
void RequestQuit();

} // namespace bankfloor
