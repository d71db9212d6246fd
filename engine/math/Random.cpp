/*
 * Serves the static draws from one process-wide generator, with a mutex around each call. Both are
 * function-local statics, built on first use, so static initializers elsewhere can draw too.
 */
#include "engine/math/Random.h"

#include <mutex>

namespace Engine {

namespace {

std::mutex& Lock() {
    static std::mutex m;
    return m;
}

RandomGenerator& Shared() {
    static RandomGenerator g;
    return g;
}

// The lock is held until f returns, so a call that takes several values, such as rotation(), gets
// consecutive ones with no other thread's draw in between.
template <class F> auto Locked(F f) {
    std::lock_guard lock(Lock());
    return f(Shared());
}

} // namespace

void Random::InitState(int seed) {
    Locked([seed](RandomGenerator& g) { g.InitState(seed); });
}
int Random::Range(int a, int b) {
    return Locked([=](RandomGenerator& g) { return g.Range(a, b); });
}
float Random::Range(float a, float b) {
    return Locked([=](RandomGenerator& g) { return g.Range(a, b); });
}
float Random::value() {
    return Locked([](RandomGenerator& g) { return g.value(); });
}
Vector2 Random::insideUnitCircle() {
    return Locked([](RandomGenerator& g) { return g.insideUnitCircle(); });
}
Vector3 Random::insideUnitSphere() {
    return Locked([](RandomGenerator& g) { return g.insideUnitSphere(); });
}
Vector3 Random::onUnitSphere() {
    return Locked([](RandomGenerator& g) { return g.onUnitSphere(); });
}
Quaternion Random::rotation() {
    return Locked([](RandomGenerator& g) { return g.rotation(); });
}

} // namespace Engine
