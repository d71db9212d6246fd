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
    // The length of the run: frames when set, else minutes of the unscaled clock (default 10; infinite
    // runs until a quit).
    int64_t frames = 0;
    double minutes = 0;
    int seed = 0;
    std::string dataDir;
    std::string contentDir;
    bool realtime = false;
    bool offline = false;
    // The simulated ad-mediation SDK fills no advert: every load fails.
    bool noFill = false;
    // Without the autopilot the scene runs without input.
    bool autopilot = true;
    // A tester's run: the keys that wipe progress (F1) answer.
    bool tester = false;
    // Called once the world exists, before the first scene loads (a front-end sets the screen here).
    std::function<void(Engine::World&)> beforeScene;
    // Called once the first scene has loaded, before the first frame (tests place probes here).
    std::function<void(Engine::World&)> onStarted;
    // Called after every frame; false ends the run as a quit signal does (the window was closed).
    std::function<bool(Engine::World&)> afterFrame;
};

// Runs the game headless and prints a progress line per minute and a summary; returns the process
// exit code. However the run ends (its length reached,
// SIGINT, SIGTERM or RequestQuit), the application's quit hook is sent, the settings are saved and
// the exit code is 0.
int Run(const RunOptions& options);

// Ends a running Run after the frame in progress. Safe from a signal handler.
void RequestQuit();

} // namespace bankfloor
