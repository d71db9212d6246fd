#pragma once

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/TweenNode.h"

#include <functional>
#include <optional>
#include <vector>

namespace Engine {

// The kinds of tween: small classes over TweenNode, each writing one property through a setter.

// Interpolation of the plain value types; exact at both ends.
inline float TweenLerp(float a, float b, float f) {
    return a + (b - a) * f;
}
inline Vector2 TweenLerp(const Vector2& a, const Vector2& b, float f) {
    return Vector2::LerpUnclamped(a, b, f);
}
inline Vector3 TweenLerp(const Vector3& a, const Vector3& b, float f) {
    return Vector3::LerpUnclamped(a, b, f);
}
inline Color TweenLerp(const Color& a, const Color& b, float f) {
    return Color::LerpUnclamped(a, b, f);
}
// Whole numbers follow a float and are rounded (halves to even).
inline int TweenLerp(int a, int b, float f) {
    return Mathf::RoundToInt(static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * f);
}

// From the value read at start to an end value (absolute, relative, or the other way round with From).
template <class T> class ValueNode final : public TweenNode {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;
    ValueNode(Getter get, Setter set, T end) : get_(std::move(get)), set_(std::move(set)), arg_(end) {}

    bool SetRelative(bool relative) override {
        relative_ = relative;
        return true;
    }
    bool SetFrom() override {
        from_ = true;
        return true;
    }
    void ReleaseResources() override {
        TweenNode::ReleaseResources();
        get_ = nullptr;
        set_ = nullptr;
    }

protected:
    bool Startup() override {
        if (!get_ || !set_) return false;
        const T current = get_();
        const T given = relative_ ? current + arg_ : arg_;
        start_ = from_ ? given : current;
        end_ = from_ ? current : given;
        return true;
    }
    void Render(float k, int loop, float) override {
        const float f = k + static_cast<float>(Increments(loop));
        set_(f == 0.f ? start_ : (f == 1.f ? end_ : TweenLerp(start_, end_, f)));
    }

private:
    Getter get_;
    Setter set_;
    T arg_;
    T start_{};
    T end_{};
    bool relative_ = false;
    bool from_ = false;
};

// The shape of a punch: swings around the start, alternating sides, shrinking to nothing.
struct PunchCurve {
    // Swings over a duration: `vibrato` per second, at least two.
    static int Swings(float duration, int vibrato);
    // Offset factor at eased progress k; exactly 0 at the start and at the end. Elasticity in [0, 1]
    // is how far the swings back go past the start.
    static float Sample(float k, int swings, float elasticity);
};

inline Vector2 PunchCompose(const Vector2& start, const Vector3& offset) {
    return start + Vector2(offset.x, offset.y);
}
inline Vector3 PunchCompose(const Vector3& start, const Vector3& offset) {
    return start + offset;
}
// Rotations punch by Euler angles about the object's own axes.
inline Quaternion PunchCompose(const Quaternion& start, const Vector3& offset) {
    return start * Quaternion::Euler(offset);
}

// An oscillation around the value read at start that ends exactly on it.
template <class T> class PunchNode final : public TweenNode {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;
    PunchNode(Getter get, Setter set, Vector3 punch, int vibrato, float elasticity)
        : get_(std::move(get)), set_(std::move(set)), punch_(punch), vibrato_(vibrato),
          elasticity_(Mathf::Clamp01(elasticity)) {}

    void ReleaseResources() override {
        TweenNode::ReleaseResources();
        get_ = nullptr;
        set_ = nullptr;
    }

protected:
    bool Startup() override {
        if (!get_ || !set_) return false;
        start_ = get_();
        swings_ = PunchCurve::Swings(duration, vibrato_);
        return true;
    }
    void Render(float k, int, float) override {
        const float w = PunchCurve::Sample(k, swings_, elasticity_);
        set_(w == 0.f ? start_ : PunchCompose(start_, punch_ * w));
    }

private:
    Getter get_;
    Setter set_;
    Vector3 punch_;
    int vibrato_;
    float elasticity_;
    int swings_ = 2;
    T start_{};
};

// Rotations: the shortest way to an orientation, through Euler angles, or adding angles.
class RotationNode final : public TweenNode {
public:
    using Getter = std::function<Quaternion()>;
    using Setter = std::function<void(Quaternion)>;
    // Towards Euler angles in the given mode.
    RotationNode(Getter get, Setter set, Vector3 euler, RotateMode mode);
    // The shortest way to an orientation; `end` may be computed from the start (look-at).
    RotationNode(Getter get, Setter set, Quaternion end,
                 std::function<Quaternion(const Quaternion&)> endFromStart = {});

    // Relative: the end angles are added to the start angles.
    bool SetRelative(bool relative) override;
    void ReleaseResources() override;

protected:
    bool Startup() override;
    void Render(float k, int loop, float t) override;

private:
    Getter get_;
    Setter set_;
    RotateMode mode_ = RotateMode::Fast;
    Vector3 euler_;
    bool byQuaternion_ = false;
    Quaternion endArg_;
    std::function<Quaternion(const Quaternion&)> endFromStart_;
    bool relative_ = false;
    bool throughEuler_ = false;
    Quaternion start_;
    Quaternion end_;
    Vector3 startEuler_;
    Vector3 endEuler_;
};

// Along a path that starts at the value read at start; may turn the object to face along it.
class PathNode final : public TweenNode {
public:
    using Getter = std::function<Vector3()>;
    using Setter = std::function<void(Vector3)>;
    PathNode(Getter get, Setter set, std::vector<Vector3> waypoints, PathOptions options,
             std::function<void(Quaternion)> orient = {});

    // Relative: the waypoints are offsets from the start.
    bool SetRelative(bool relative) override;
    void ReleaseResources() override;
    const CatmullRomPath& path() const { return path_; }

protected:
    bool Startup() override;
    void Render(float k, int loop, float t) override;

private:
    Getter get_;
    Setter set_;
    std::function<void(Quaternion)> orient_;
    std::vector<Vector3> waypoints_;
    PathOptions options_;
    bool relative_ = false;
    CatmullRomPath path_;
};

// Hops to an end point: the ease drives the way there, each hop is a parabola in time.
class JumpNode final : public TweenNode {
public:
    using Getter = std::function<Vector3()>;
    using Setter = std::function<void(Vector3)>;
    JumpNode(Getter get, Setter set, Vector3 end, float power, int jumps, Vector3 up);

    bool SetRelative(bool relative) override;
    void ReleaseResources() override;

protected:
    bool Startup() override;
    void Render(float k, int loop, float t) override;

private:
    Getter get_;
    Setter set_;
    Vector3 arg_;
    float power_;
    int jumps_;
    Vector3 up_;
    bool relative_ = false;
    Vector3 start_;
    Vector3 end_;
};

// A call at the end of its duration: delayed calls, and callbacks inside sequences.
class CallNode final : public TweenNode {
public:
    explicit CallNode(std::function<void()> call) : call_(std::move(call)) {}
    void ReleaseResources() override;

protected:
    bool Startup() override { return true; }
    void Render(float k, int loop, float t) override;

private:
    TweenCallback call_;
};

} // namespace Engine
