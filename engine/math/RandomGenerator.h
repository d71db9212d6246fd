#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>

namespace Engine {

// A seedable xorshift128 stream. The algorithm is fixed, so a seed gives the same sequence on every
// platform and standard library. Not thread-safe; see Random for the shared one.
class RandomGenerator {
public:
    explicit RandomGenerator(int seed = 0) { InitState(seed); }

    void InitState(int seed);

    // Whole number from a to b - 1; a when a == b; for a > b, from b + 1 to a.
    int Range(int a, int b);
    // Uniform between the bounds, either of which may be returned.
    float Range(float a, float b);
    // Uniform in [0, 1], both ends included.
    float value();
    Vector2 insideUnitCircle();
    Vector3 insideUnitSphere();
    Vector3 onUnitSphere();
    // Uniformly distributed rotation.
    Quaternion rotation();

private:
    uint32_t NextUInt();

    uint32_t s_[4] = {};
};

} // namespace Engine
