#include "engine/core/Time.h"

#include <cmath>
#include <source_location>

#include "engine/core/World.h"

namespace Engine {

namespace {
// The clock calls' own names go into the error raised off the world's thread.
const Clock& C(std::source_location caller = std::source_location::current()) {
    return World::Current(caller).clock();
}
} // namespace

float Time::time() {
    const Clock& c = C();
    return static_cast<float>(c.inFixedStep ? c.fixedTime : c.time);
}
float Time::deltaTime() { return C().deltaTime; }
float Time::unscaledTime() { return static_cast<float>(C().unscaledTime); }
float Time::unscaledDeltaTime() { return C().unscaledDeltaTime; }
float Time::realtimeSinceStartup() { return static_cast<float>(C().realtime); }
double Time::realtimeSinceStartupAsDouble() { return C().realtime; }
float Time::fixedDeltaTime() { return C().fixedDeltaTime; }
float Time::fixedTime() { return static_cast<float>(C().fixedTime); }
float Time::timeScale() { return C().timeScale; }
int64_t Time::frameCount() { return C().frameCount; }
bool Time::inFixedTimeStep() { return C().inFixedStep; }

void Time::SetTimeScale(float scale) {
    // A negative or non-finite scale would run the clock backwards or poison every timer.
    if (!std::isfinite(scale) || scale < 0) return;
    World::Current().clock().timeScale = scale;
}

} // namespace Engine
