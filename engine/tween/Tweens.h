#pragma once

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenOptions.h"

#include <functional>
#include <vector>

namespace Engine {

class GameObject;
class Object;
class Transform;
class TweenEngine;

// Making and finding tweens in the current world. Every tween runs on the scaled clock with the
// default easing (out-quad) unless told otherwise, reads its start value when it first runs (after
// its delay), and dies with its target: no setter or callback ever reaches a destroyed target.
// Main thread only; callbacks run inside the engine's tween pass, and what they throw is logged.
class Tweens {
public:
    // ---- generic: a getter/setter pair from its value at start to `end` --------------------------
    static Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration,
                    const Object* target = nullptr);
    static Tween To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end,
                    float duration, const Object* target = nullptr);
    static Tween To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end,
                    float duration, const Object* target = nullptr);
    static Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration,
                    const Object* target = nullptr);
    // The shortest way to the orientation.
    static Tween To(std::function<Quaternion()> get, std::function<void(Quaternion)> set, Quaternion end,
                    float duration, const Object* target = nullptr);
    // A whole number, following a float and rounded.
    static Tween ToInt(std::function<int()> get, std::function<void(int)> set, int end, float duration,
                       const Object* target = nullptr);
    // Oscillates around the value at start and ends exactly on it. `vibrato`: swings per second;
    // `elasticity` in [0, 1]: how far the swings back go past the start.
    static Tween Punch(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 punch,
                       float duration, int vibrato = 10, float elasticity = 1,
                       const Object* target = nullptr);
    static Tween Punch(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 punch,
                       float duration, int vibrato = 10, float elasticity = 1,
                       const Object* target = nullptr);

    // Values handed to a step callback.
    static Tween Value(float from, float to, float duration, std::function<void(float)> onStep,
                       const Object* target = nullptr);
    static Tween ValueInt(int from, int to, float duration, std::function<void(int)> onStep,
                          const Object* target = nullptr);
    // Calls `callback` after `seconds` (scaled); a kill without completion cancels it.
    static Tween Delay(float seconds, std::function<void()> callback, const Object* target = nullptr);
    static Engine::Sequence Sequence();

    // ---- per target --------------------------------------------------------------------------------
    // Kills the target's tweens; OnComplete runs only with `complete` (after a jump to the end).
    static int Kill(const Object& target, bool complete = false);
    // The target's running tweens jump back to their start values, then are killed.
    static int RewindAndKill(const Object& target);
    static bool IsTweening(const Object& target);
    // The tweens of the object, its components and all its descendants (for pooling).
    static int KillHierarchy(const GameObject& root, bool complete = false);

    // ---- transforms (the transform is the target) ---------------------------------------------------
    static Tween Move(Transform& t, Vector3 end, float duration);
    static Tween MoveX(Transform& t, float end, float duration);
    static Tween MoveY(Transform& t, float end, float duration);
    static Tween MoveZ(Transform& t, float end, float duration);
    static Tween LocalMove(Transform& t, Vector3 end, float duration);
    static Tween LocalMoveX(Transform& t, float end, float duration);
    static Tween LocalMoveY(Transform& t, float end, float duration);
    static Tween LocalMoveZ(Transform& t, float end, float duration);
    static Tween Rotate(Transform& t, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform& t, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
    // Turns to face a world point, about one axis only unless `axis` is None.
    static Tween LookAt(Transform& t, Vector3 worldPoint, float duration,
                        AxisConstraint axis = AxisConstraint::None, Vector3 up = Vector3::up);
    static Tween Scale(Transform& t, Vector3 end, float duration);
    static Tween Scale(Transform& t, float end, float duration);
    // Punches of the local position, local scale and local rotation (Euler degrees).
    static Tween PunchPosition(Transform& t, Vector3 punch, float duration, int vibrato = 10,
                               float elasticity = 1);
    static Tween PunchScale(Transform& t, Vector3 punch, float duration, int vibrato = 10,
                            float elasticity = 1);
    static Tween PunchRotation(Transform& t, Vector3 punch, float duration, int vibrato = 10,
                               float elasticity = 1);
    // From the position at start through the waypoints, at an even speed.
    static Tween Path(Transform& t, std::vector<Vector3> waypoints, float duration, PathOptions options = {});
    static Tween LocalPath(Transform& t, std::vector<Vector3> waypoints, float duration,
                           PathOptions options = {});
    // `jumps` hops of height `power` on the way to `end`.
    static Tween Jump(Transform& t, Vector3 end, float power, int jumps, float duration);
    static Tween LocalJump(Transform& t, Vector3 end, float power, int jumps, float duration);

    // ---- widgets: the UI classes wrap these with their own getters and setters ---------------------
    static Tween AnchorMove(const Object& target, std::function<Vector2()> get,
                            std::function<void(Vector2)> set, Vector2 end, float duration);
    // The alpha of a colour.
    static Tween Fade(const Object& target, std::function<Color()> get, std::function<void(Color)> set,
                      float alpha, float duration);
    // A plain alpha value (canvas groups).
    static Tween FadeAlpha(const Object& target, std::function<float()> get, std::function<void(float)> set,
                           float alpha, float duration);
    static Tween ColorTo(const Object& target, std::function<Color()> get, std::function<void(Color)> set,
                         Color end, float duration);
    static Tween FillAmount(const Object& target, std::function<float()> get, std::function<void(float)> set,
                            float end, float duration);
    static Tween PunchAnchored(const Object& target, std::function<Vector2()> get,
                               std::function<void(Vector2)> set, Vector2 punch, float duration,
                               int vibrato = 10, float elasticity = 1);

    // The engine of the current world (made on first use).
    static TweenEngine& Module();
};

} // namespace Engine
