/*
 * Collects stateless float and int helpers for rounding, interpolation, angle handling and
 * smoothing. The larger ones build on the smaller: the angle functions rest on Repeat through
 * DeltaAngle, and the interpolations on Clamp01. Integer conversions pass through ToInt, which
 * saturates. Only SmoothDamp carries anything from call to call, and the caller holds that
 * velocity.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace Engine {

// Scalar helpers in single precision, with the edge-case behaviour game code expects (clamped lerps,
// Sign(0) == 1, halves rounded to even).
struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.f;
    static constexpr float Rad2Deg = 180.f / PI;
    // The smallest positive float, not the gap between 1 and the next float, so it is no use as a
    // general rounding tolerance.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static float Sqrt(float f) { return std::sqrt(f); }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Exp(float f) { return std::exp(f); }
    static float Log(float f) { return std::log(f); }
    static float Log10(float f) { return std::log10(f); }
    static float Sin(float f) { return std::sin(f); }
    static float Cos(float f) { return std::cos(f); }
    static float Tan(float f) { return std::tan(f); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static bool IsFinite(float f) { return std::isfinite(f); }

    static constexpr float Abs(float f) { return f < 0.f ? -f : f; }
    static constexpr int Abs(int i) { return i < 0 ? -i : i; }
    // When either argument is NaN the comparison fails and b is returned, so the argument order
    // matters then. Max behaves alike.
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    // An empty list gives 0.
    static constexpr float Min(std::initializer_list<float> v) { return v.size() ? std::min(v) : 0.f; }
    static constexpr int Min(std::initializer_list<int> v) { return v.size() ? std::min(v) : 0; }
    static constexpr float Max(std::initializer_list<float> v) { return v.size() ? std::max(v) : 0.f; }
    static constexpr int Max(std::initializer_list<int> v) { return v.size() ? std::max(v) : 0; }

    static constexpr float Sign(float f) { return f >= 0.f ? 1.f : -1.f; }
    // A NaN v fails both comparisons and is returned unchanged. Bounds are expected in order, lo
    // not above hi.
    static constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static constexpr float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }

    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    // Halves go to the even neighbour, independent of the FPU rounding mode.
    static float Round(float f) {
        const float lo = std::floor(f);
        const float diff = f - lo; // exact for floats
        if (diff < 0.5f) return lo;
        if (diff > 0.5f) return lo + 1.f;
        // Only exact ties get here: 2.5 has lo 2, which is even, and gives 2; 3.5 gives 4; -2.5
        // has lo -3 and gives -2.
        return std::fmod(lo, 2.f) == 0.f ? lo : lo + 1.f;
    }
    static int RoundToInt(float f) { return ToInt(Round(f)); }
    static int FloorToInt(float f) { return ToInt(std::floor(f)); }
    static int CeilToInt(float f) { return ToInt(std::ceil(f)); }

    // At t == 1 rounding in b - a can leave the result slightly off b.
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static constexpr float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
    static constexpr float InverseLerp(float a, float b, float v) {
        // Equal ends would divide by zero, so they give 0. Reversed ends work: a 20, b 10, v 15
        // gives -5 / -10 = 0.5.
        return a != b ? Clamp01((v - a) / (b - a)) : 0.f;
    }
    static float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        // The cubic 3t² - 2t³ has zero slope at both ends. t 0.25 becomes 0.15625, so going from 0
        // to 10 yields 1.5625.
        t = -2.f * t * t * t + 3.f * t * t;
        return to * t + from * (1.f - t);
    }

    static float MoveTowards(float current, float target, float maxDelta) {
        // Returning target itself lands exactly and prevents overshoot. A negative maxDelta fails
        // this test and moves away from target.
        if (Abs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }

    // Wraps t into [0, length); negative t wraps from the top.
    static float Repeat(float t, float length) {
        // For t -30 and length 360 the floor is -1, giving 330. The clamp absorbs rounding that
        // would fall just outside the range.
        return Clamp(t - std::floor(t / length) * length, 0.f, length);
    }
    // Folds a sawtooth of twice the length into a triangle: with length 3, t 4 gives 3 - |4 - 3| =
    // 2.
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.f);
        return length - Abs(t - length);
    }
    // Shortest signed difference between two angles in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it wraps to 340 and
        // becomes -20 below.
        float delta = Repeat(target - current, 360.f);
        if (delta > 180.f) delta -= 360.f;
        return delta;
    }
    // The result is not wrapped: halfway from 350 to 10 is 360.
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        const float delta = DeltaAngle(current, target);
        if (-maxDelta < delta && delta < maxDelta) return target;
        // Aims at current + delta, not target, so the step takes the short way round: 350 towards
        // 10 by 5 gives 355.
        return MoveTowards(current, current + delta, maxDelta);
    }

    static bool Approximately(float a, float b) {
        // The tolerance grows with the larger magnitude, about 1 at a million. Against zero only
        // the tiny Epsilon term is left, so 0 and 1e-10 differ.
        return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.f);
    }

    // Critically damped spring towards target; velocity carries state between calls.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
        // The floor keeps omega finite when smoothTime is zero or negative.
        smoothTime = Max(0.0001f, smoothTime);
        const float omega = 2.f / smoothTime;
        const float x = omega * deltaTime;
        // Approximates e^-x without calling exp: x 1 gives about 0.3683 against 0.3679.
        const float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
        const float originalTo = target;
        const float maxChange = maxSpeed * smoothTime;
        // Limits the distance treated as remaining, which bounds the speed. The target is then
        // moved to match, so originalTo is kept for the arrival test.
        const float change = Clamp(current - target, -maxChange, maxChange);
        target = current - change;
        const float temp = (velocity + omega * change) * deltaTime;
        velocity = (velocity - omega * temp) * exp;
        // From 0 to 10 with velocity 0, smoothTime 1, deltaTime 0.5 and no speed limit, change and
        // temp are both -10; output is about 2.63 and velocity about 7.37.
        float output = target + (change + temp) * exp;
        // One test serves both directions: rising, both sides are true once output passes the
        // target; falling from 10 to 0, an output of -0.1 makes both false.
        if ((originalTo - current > 0.f) == (output > originalTo)) {
            // Arrived or would overshoot: stop exactly on the target. Velocity is zeroed directly
            // rather than derived from a zero step, which would divide 0 by a zero deltaTime.
            output = originalTo;
            velocity = 0.f;
        }
        return output;
    }

private:
    // Saturating conversion: out-of-range values clamp and NaN gives 0 instead of undefined behaviour.
    static int ToInt(float f) {
        if (std::isnan(f)) return 0;
        // The largest int has no exact float, so the limit is 2^31 itself, the first value that
        // does not fit.
        if (f >= 2147483648.f) return std::numeric_limits<int>::max();
        if (f <= -2147483648.f) return std::numeric_limits<int>::min();
        return static_cast<int>(f);
    }
};

} // namespace Engine
