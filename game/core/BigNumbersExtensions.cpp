#include "game/core/BigNumbersExtensions.h"

#include "engine/text/Format.h"

#include <array>
#include <cmath>

namespace {
// Suffix of 10^(3·(i + 1)).
constexpr std::array<const char*, 9> kSuffixes = {"K", "M", "B", "T", "QRL", "QTR", "SXT", "SPT", "OCT"};
} // namespace

// Number texts are culture-invariant throughout, so there is no formatting convention to switch.
std::string BigNumbersExtensions::ConvertToBigNumberString(float value) {
    if (!std::isfinite(value) || value < 1) return Engine::Invariant::ToString(value);
    int exponent = static_cast<int>(std::floor(std::log10(static_cast<double>(value))));
    int k = exponent - exponent % 3;
    // Beyond the table the value is written plainly rather than with a wrong suffix.
    if (exponent <= 2 || k / 3 > static_cast<int>(kSuffixes.size())) return Engine::Invariant::ToString(value);
    float scaled = value / std::pow(10.0f, static_cast<float>(k));
    return Engine::Invariant::Format("{0:F1}{1}", scaled, kSuffixes[static_cast<size_t>(k / 3 - 1)]);
}

float IdleExtensions::GeometricProgression(float base, float progression, int level) {
    return std::floor(std::pow(progression, static_cast<float>(level)) * base);
}
