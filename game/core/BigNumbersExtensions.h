#pragma once

#include <string>

// Short money texts for labels and buttons: 1500 reads "1.5K".
struct BigNumbersExtensions {
    static std::string ConvertToBigNumberString(float value);
};

struct IdleExtensions {
    // floor(progression^level × base), in single precision.
    static float GeometricProgression(float base, float progression, int level);
};
