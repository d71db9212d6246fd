/*
 * Computes the values written by the rotation, path, jump and call tweens, and the offset curve
 * behind the punch tweens. For the three moving kinds, Startup must succeed before Render: it
 * reads the start through the getter and works out the end, and Render then derives its output
 * from those captured values, not from what it wrote last. Progress can therefore jump or run
 * backwards without errors adding up. ReleaseResources empties the stored functions, after which
 * Startup of those kinds returns false.
 */
#include "engine/tween/TweenNodes.h"

#include <cmath>

namespace Engine {

// ---- punch ----------------------------------------------------------------------------------------

int PunchCurve::Swings(float duration, int vibrato) {
    // Limits are applied while the number is still a float, so the cast to int stays in range. Ten
    // per second over 0.5 s gives 5 swings; over 0.1 s it gives 1, raised to 2.
    const float n = static_cast<float>(vibrato < 0 ? 0 : vibrato) * (duration > 0.f ? duration : 0.f);
    return n < 2.f ? 2 : (n > 1000.f ? 1000 : static_cast<int>(n));
}

float PunchCurve::Sample(float k, int swings, float elasticity) {
    // The negated test also catches NaN. The exact 0 lets PunchNode write the captured start
    // itself.
    if (!(k > 0.f) || k >= 1.f) return 0.f;
    // Key 0 is the start, keys 1..swings the swing peaks, key swings + 1 the start again; the peaks
    // shrink linearly and every second one lies on the other side, scaled by the elasticity.
    const auto key = [&](int i) {
        if (i <= 0 || i > swings) return 0.f;
        // With 4 swings and elasticity 0.5 the peaks are 1, -0.375, 0.5 and -0.125.
        const float amplitude = static_cast<float>(swings - (i - 1)) / static_cast<float>(swings);
        return (i - 1) % 2 == 0 ? amplitude : -amplitude * elasticity;
    };
    // There is one more stretch than there are peaks. With the same 4 swings, k = 0.3 gives x =
    // 1.5, halfway from key 1 to key 2: 0.3125.
    const float x = k * static_cast<float>(swings + 1);
    const int i = static_cast<int>(x);
    const float f = x - static_cast<float>(i);
    // Cosine blend: the value turns smoothly at each peak.
    const float s = 0.5f - 0.5f * std::cos(f * Mathf::PI);
    return key(i) + (key(i + 1) - key(i)) * s;
}

// ---- rotation -------------------------------------------------------------------------------------

RotationNode::RotationNode(Getter get, Setter set, Vector3 euler, RotateMode mode)
    : get_(std::move(get)), set_(std::move(set)), mode_(mode), euler_(euler) {}

RotationNode::RotationNode(Getter get, Setter set, Quaternion end,
                           std::function<Quaternion(const Quaternion&)> endFromStart)
    : get_(std::move(get)), set_(std::move(set)), byQuaternion_(true), endArg_(end),
      endFromStart_(std::move(endFromStart)) {}

bool RotationNode::SetRelative(bool relative) {
    // An end computed from the start is already a full orientation, so there is nothing to add it
    // to.
    if (byQuaternion_ && endFromStart_) return false;
    relative_ = relative;
    return true;
}

void RotationNode::ReleaseResources() {
    TweenNode::ReleaseResources();
    get_ = nullptr;
    set_ = nullptr;
    endFromStart_ = nullptr;
}

bool RotationNode::Startup() {
    if (!get_ || !set_) return false;
    start_ = get_();
    throughEuler_ = false;
    if (byQuaternion_) {
        // The computed end wins over endArg_. A relative end multiplies from the left, the same
        // order as WorldAxisAdd.
        end_ = endFromStart_ ? endFromStart_(start_) : (relative_ ? endArg_ * start_ : endArg_);
        mode_ = RotateMode::Fast;
        return true;
    }
    switch (mode_) {
    case RotateMode::Fast:
        if (!relative_) {
            end_ = Quaternion::Euler(euler_);
            break;
        }
        // Relative angles must go through Euler interpolation: adding 360 ends on the start
        // orientation, and a slerp between the two would not move.
        [[fallthrough]];
    case RotateMode::FastBeyond360:
        throughEuler_ = true;
        startEuler_ = start_.eulerAngles();
        endEuler_ = relative_ ? startEuler_ + euler_ : euler_;
        end_ = Quaternion::Euler(endEuler_);
        break;
    case RotateMode::LocalAxisAdd:
        end_ = start_ * Quaternion::Euler(euler_);
        break;
    case RotateMode::WorldAxisAdd:
        end_ = Quaternion::Euler(euler_) * start_;
        break;
    }
    return true;
}

void RotationNode::Render(float k, int loop, float) {
    // Incremental loops push f past 1: a quarter into the second loop it is 1.25, so the blends
    // below must be unclamped.
    const float f = k + static_cast<float>(Increments(loop));
    if (f == 0.f) {
        set_(start_);
        return;
    }
    if (f == 1.f && (mode_ == RotateMode::Fast || throughEuler_)) {
        set_(end_);
        return;
    }
    if (throughEuler_) {
        set_(Quaternion::Euler(Vector3::LerpUnclamped(startEuler_, endEuler_, f)));
    } else if (mode_ == RotateMode::LocalAxisAdd) {
        // Scaling the angles keeps whole turns: 720 about one axis has turned 180 at f = 0.25.
        set_(start_ * Quaternion::Euler(euler_ * f));
    } else if (mode_ == RotateMode::WorldAxisAdd) {
        set_(Quaternion::Euler(euler_ * f) * start_);
    } else {
        set_(Quaternion::SlerpUnclamped(start_, end_, f));
    }
}

// ---- path -----------------------------------------------------------------------------------------

PathNode::PathNode(Getter get, Setter set, std::vector<Vector3> waypoints, PathOptions options,
                   std::function<void(Quaternion)> orient)
    : get_(std::move(get)), set_(std::move(set)), orient_(std::move(orient)),
      waypoints_(std::move(waypoints)), options_(options) {}

bool PathNode::SetRelative(bool relative) {
    relative_ = relative;
    return true;
}

void PathNode::ReleaseResources() {
    TweenNode::ReleaseResources();
    get_ = nullptr;
    set_ = nullptr;
    orient_ = nullptr;
}

bool PathNode::Startup() {
    if (!get_ || !set_) return false;
    const Vector3 start = get_();
    std::vector<Vector3> points;
    points.reserve(waypoints_.size() + 1);
    // The start is the first point even without waypoints, so front() and back() in Render have a
    // point to return. waypoints_ stays as given.
    points.push_back(start);
    for (const Vector3& w : waypoints_)
        points.push_back(relative_ ? start + w : w);
    path_ = CatmullRomPath(std::move(points), options_.type, options_.resolution);
    return true;
}

void PathNode::Render(float k, int loop, float) {
    // A path has nothing beyond its ends, so an overshooting ease stops there.
    const float f = Mathf::Clamp01(k);
    Vector3 p = path_.Evaluate(f);
    if (const int n = Increments(loop); n > 0)
        p += (path_.points().back() - path_.points().front()) * static_cast<float>(n);
    set_(p);
    if (!options_.lookAhead || !orient_) return;
    // The lower limit keeps the two samples apart; the upper one keeps a from going below 0.
    const float ahead = Mathf::Clamp(*options_.lookAhead, 0.0001f, 1.f);
    // Near the end, keep the heading of the last stretch.
    const float a = f + ahead <= 1.f ? f : 1.f - ahead;
    // With ahead = 0.1 and f = 0.95, a is 0.9 and the heading runs from 0.9 to 1. The loop shift
    // is left out because it would cancel.
    const Vector3 dir = path_.Evaluate(a + ahead) - path_.Evaluate(a);
    // Points closer than about 1e-6 give no usable direction, so the rotation is left alone.
    if (dir.sqrMagnitude() > 1e-12f) orient_(Quaternion::LookRotation(dir));
}

// ---- jump -----------------------------------------------------------------------------------------

JumpNode::JumpNode(Getter get, Setter set, Vector3 end, float power, int jumps, Vector3 up)
    : get_(std::move(get)), set_(std::move(set)), arg_(end), power_(power), jumps_(jumps < 1 ? 1 : jumps),
      up_(up) {}

bool JumpNode::SetRelative(bool relative) {
    relative_ = relative;
    return true;
}

void JumpNode::ReleaseResources() {
    TweenNode::ReleaseResources();
    get_ = nullptr;
    set_ = nullptr;
}

bool JumpNode::Startup() {
    if (!get_ || !set_) return false;
    start_ = get_();
    end_ = relative_ ? start_ + arg_ : arg_;
    return true;
}

void JumpNode::Render(float k, int loop, float t) {
    const float f = k + static_cast<float>(Increments(loop));
    const Vector3 base = f == 0.f ? start_ : (f == 1.f ? end_ : Vector3::LerpUnclamped(start_, end_, f));
    // Hops follow plain time t while the base follows eased k. With 2 jumps and power 3, t = 0.25
    // gives hop 0.5 and the full height 3; t = 0.5 touches down.
    const float x = t * static_cast<float>(jumps_);
    const float hop = x - std::floor(x);
    set_(hop == 0.f ? base : base + up_ * (4.f * power_ * hop * (1.f - hop)));
}

// ---- call -----------------------------------------------------------------------------------------

void CallNode::ReleaseResources() {
    TweenNode::ReleaseResources();
    call_ = nullptr;
}

void CallNode::Render(float, int, float t) {
    // Tests time, not eased progress, so an overshooting ease cannot fire the call early, and a
    // rewind to 0 does not fire it.
    if (t >= 1.f) Fire(call_, "callback");
}

} // namespace Engine
