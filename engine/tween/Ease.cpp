/*
 * Computes the progress of a tween from its time fraction, one formula per curve. EaseValue
 * settles both ends first and then switches on the curve; the power and bounce families go through
 * small helpers whose other forms are made by mirroring. No state is kept, so the result depends
 * on the arguments alone.
 */
#include "engine/tween/Ease.h"

#include "engine/math/Mathf.h"

#include <cmath>

namespace Engine {

namespace {

constexpr float kPi = Mathf::PI;

// Four parabolas joined end to end, each moving t to its own vertex. At t = 0.5 the second one
// applies: t becomes about -0.0455, and 7.5625 * t * t + 0.75 gives 0.7656.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InPow(float t, int p) {
    float r = t;
    for (int i = 1; i < p; ++i)
        r *= t;
    return r;
}
float OutPow(float t, int p) {
    return 1.f - InPow(1.f - t, p);
}
// Each half is the in curve at double speed and half height, the second one turned round to end at
// 1. With p = 2, t = 0.75 gives 1 - 0.5 * 0.5 * 0.5 = 0.875.
float InOutPow(float t, int p) {
    return t < 0.5f ? InPow(2.f * t, p) * 0.5f : 1.f - InPow(-2.f * t + 2.f, p) * 0.5f;
}

} // namespace

float EaseValue(Ease ease, float t, float s) {
    // The two exits also pin curves whose formulas miss the ends: InExpo at 0 would give 2^-10,
    // about 0.001.
    if (!(t > 0.f)) return 0.f; // NaN included
    if (t >= 1.f) return 1.f;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.f - std::cos(t * kPi * 0.5f);
    case Ease::OutSine:
        return std::sin(t * kPi * 0.5f);
    case Ease::InOutSine:
        return -(std::cos(kPi * t) - 1.f) * 0.5f;
    case Ease::InQuad:
        return InPow(t, 2);
    case Ease::OutQuad:
        return OutPow(t, 2);
    case Ease::InOutQuad:
        return InOutPow(t, 2);
    case Ease::InCubic:
        return InPow(t, 3);
    case Ease::OutCubic:
        return OutPow(t, 3);
    case Ease::InOutCubic:
        return InOutPow(t, 3);
    case Ease::InQuart:
        return InPow(t, 4);
    case Ease::OutQuart:
        return OutPow(t, 4);
    case Ease::InOutQuart:
        return InOutPow(t, 4);
    case Ease::InQuint:
        return InPow(t, 5);
    case Ease::OutQuint:
        return OutPow(t, 5);
    case Ease::InOutQuint:
        return InOutPow(t, 5);
    case Ease::InExpo:
        return std::pow(2.f, 10.f * t - 10.f);
    case Ease::OutExpo:
        return 1.f - std::pow(2.f, -10.f * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::pow(2.f, 20.f * t - 10.f) * 0.5f
                        : (2.f - std::pow(2.f, -20.f * t + 10.f)) * 0.5f;
    case Ease::InCirc:
        return 1.f - std::sqrt(1.f - t * t);
    case Ease::OutCirc:
        return std::sqrt(1.f - (t - 1.f) * (t - 1.f));
    case Ease::InOutCirc:
        return t < 0.5f ? (1.f - std::sqrt(1.f - 4.f * t * t)) * 0.5f
                        : (std::sqrt(1.f - (-2.f * t + 2.f) * (-2.f * t + 2.f)) + 1.f) * 0.5f;
    case Ease::InBack:
        // The s term pulls the curve below 0 early on: s = 1.70158 and t = 0.5 give about -0.088.
        // With s = 0 a plain cubic remains.
        return (s + 1.f) * t * t * t - s * t * t;
    case Ease::OutBack: {
        const float u = t - 1.f;
        return 1.f + (s + 1.f) * u * u * u + s * u * u;
    }
    case Ease::InOutBack: {
        // Both halves must use the same c; at t = 0.5 each formula then gives 0.5, so they meet.
        const float c = s * 1.525f;
        if (t < 0.5f) {
            const float u = 2.f * t;
            return u * u * ((c + 1.f) * u - c) * 0.5f;
        }
        const float u = 2.f * t - 2.f;
        return (u * u * ((c + 1.f) * u + c) + 2.f) * 0.5f;
    }
    case Ease::InElastic:
        // The power term scales the sine up towards the end; one full swing takes 0.3 of t.
        return -std::pow(2.f, 10.f * t - 10.f) * std::sin((10.f * t - 10.75f) * (2.f * kPi / 3.f));
    case Ease::OutElastic:
        return std::pow(2.f, -10.f * t) * std::sin((10.f * t - 0.75f) * (2.f * kPi / 3.f)) + 1.f;
    case Ease::InOutElastic: {
        const float c = 2.f * kPi / 4.5f;
        return t < 0.5f ? -(std::pow(2.f, 20.f * t - 10.f) * std::sin((20.f * t - 11.125f) * c)) * 0.5f
                        : std::pow(2.f, -20.f * t + 10.f) * std::sin((20.f * t - 11.125f) * c) * 0.5f + 1.f;
    }
    case Ease::InBounce:
        return 1.f - OutBounce(1.f - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? (1.f - OutBounce(1.f - 2.f * t)) * 0.5f : (1.f + OutBounce(2.f * t - 1.f)) * 0.5f;
    }
    // Reached only by a value that is no enumerator, which then acts as linear.
    return t;
}

} // namespace Engine
