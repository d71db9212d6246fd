#pragma once

#include "engine/math/RandomGenerator.h"

namespace Engine {

// The shared random stream, safe to call from any thread. It starts from seed 0 so unseeded runs
// repeat; seed it with InitState for a different sequence.
class Random {
public:
    static void InitState(int seed);
    static int Range(int a, int b);
    static float Range(float a, float b);
    static float value();
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Quaternion rotation();
};

} // namespace Engine
