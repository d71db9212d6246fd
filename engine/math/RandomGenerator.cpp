#include "engine/math/RandomGenerator.h"

#include <cmath>

namespace Engine {

void RandomGenerator::InitState(int seed) {
    // Spread the seed over the state the way Mersenne Twister seeding does; never all zero.
    s_[0] = static_cast<uint32_t>(seed);
    for (int i = 1; i < 4; ++i)
        s_[i] = s_[i - 1] * 1812433253u + 1u;
}

uint32_t RandomGenerator::NextUInt() {
    uint32_t t = s_[0] ^ (s_[0] << 11);
    s_[0] = s_[1];
    s_[1] = s_[2];
    s_[2] = s_[3];
    s_[3] = s_[3] ^ (s_[3] >> 19) ^ t ^ (t >> 8);
    return s_[3];
}

int RandomGenerator::Range(int a, int b) {
    if (a == b) return a;
    // Spans up to 2^32 - 1 fit in 64 bits; the multiply-shift maps a draw onto [0, span).
    const int64_t lo = a < b ? a : b, hi = a < b ? b : a;
    const uint64_t span = static_cast<uint64_t>(hi - lo);
    const int64_t offset = static_cast<int64_t>((static_cast<uint64_t>(NextUInt()) * span) >> 32);
    return static_cast<int>(a < b ? lo + offset : hi - offset);
}

float RandomGenerator::Range(float a, float b) {
    const float t = value();
    if (t == 1.f) return b;
    // Rounding may step just past a bound; keep the result between them.
    const float r = a + (b - a) * t;
    return a < b ? Mathf::Clamp(r, a, b) : Mathf::Clamp(r, b, a);
}

float RandomGenerator::value() {
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.f;
}

Vector2 RandomGenerator::insideUnitCircle() {
    const float angle = value() * 2.f * Mathf::PI;
    const float radius = std::sqrt(value()); // sqrt keeps the density uniform over the area
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

Vector3 RandomGenerator::onUnitSphere() {
    const float z = Range(-1.f, 1.f);
    const float angle = value() * 2.f * Mathf::PI;
    const float r = std::sqrt(Mathf::Max(0.f, 1.f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

Vector3 RandomGenerator::insideUnitSphere() {
    return onUnitSphere() * std::cbrt(value());
}

Quaternion RandomGenerator::rotation() {
    const float u1 = value(), u2 = value() * 2.f * Mathf::PI, u3 = value() * 2.f * Mathf::PI;
    const float a = std::sqrt(1.f - u1), b = std::sqrt(u1);
    return Quaternion(a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)).normalized();
}

} // namespace Engine
