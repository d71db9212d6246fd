#pragma once

#include <cstdint>

namespace Engine {

// The clocks of the current world. Scaled time follows timeScale; unscaled and real time do not.
// Headless worlds advance them by a fixed virtual frame step, so runs are deterministic.
class Time {
public:
    static float time();
    static float deltaTime();
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    static float fixedDeltaTime();
    static float fixedTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static int64_t frameCount();
    static bool inFixedTimeStep();
    static float maximumDeltaTime() { return 1.f / 3.f; }
};

// Clock state owned by a world.
struct Clock {
    double time = 0;          // scaled seconds
    double unscaledTime = 0;  // unscaled seconds (frame-based)
    double realtime = 0;      // real seconds since start-up
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0;
    double fixedAccumulator = 0;
    int64_t frameCount = 0;
    bool inFixedStep = false;
};

} // namespace Engine
