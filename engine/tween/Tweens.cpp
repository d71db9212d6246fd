/*
 * Builds tweens from a getter, a setter and an end value, and hands them to the tween engine of
 * the current world. Nearly all factories end in Launch, which fills in duration and target,
 * registers the node and wraps it in a handle; Sequence registers its node directly. Start values
 * are not read in the factories but by the node's Startup, through the getter. Transform tweens
 * capture a raw pointer and name the same transform as target, which ties the tween to the life of
 * the object it writes to. The per-target calls only look for an existing engine and report 0 or
 * false without one.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/SequenceNode.h"
#include "engine/tween/TweenEngine.h"
#include "engine/tween/TweenNodes.h"

#include <memory>

namespace Engine {

namespace {

Tween Launch(std::shared_ptr<TweenNode> node, float duration, const Object* target) {
    // Negative and NaN durations become 0. Duration and target are set before Add, so the engine
    // receives a node that is already configured.
    node->duration = duration > 0 ? duration : 0;
    // Without a target the node counts as alive whatever happens to the objects its functions use,
    // so the caller must keep those valid until the tween ends.
    if (target) node->SetTarget(target);
    Tweens::Module().Add(node);
    return Tween(std::move(node));
}

// T is deduced when the arguments already are std::function objects. Callers that pass lambdas
// must name it, as in LaunchValue<Vector3>, because a lambda converts to std::function only once T
// is fixed.
template <class T>
Tween LaunchValue(std::function<T()> get, std::function<void(T)> set, T end, float duration,
                  const Object* target) {
    return Launch(std::make_shared<ValueNode<T>>(std::move(get), std::move(set), end), duration, target);
}

// The punch is a Vector3 for every T; PunchCompose decides how it applies: x and y for a Vector2,
// all three for a Vector3, Euler angles for a Quaternion.
template <class T>
Tween LaunchPunch(std::function<T()> get, std::function<void(T)> set, Vector3 punch, float duration,
                  int vibrato, float elasticity, const Object* target) {
    return Launch(std::make_shared<PunchNode<T>>(std::move(get), std::move(set), punch, vibrato, elasticity),
                  duration, target);
}

// The result may be null, and callers must check it. Killing or querying tweens is thus harmless
// when there is no world or no engine in it, for instance during teardown.
TweenEngine* ExistingModule() {
    World* w = World::CurrentOrNull();
    return w ? w->FindModule<TweenEngine>() : nullptr;
}

// One axis of a vector property; the other axes are read again at each step, so tweens of the
// other axes can run beside it.
Tween MoveAxis(Transform& t, int axis, float end, float duration, bool local) {
    Transform* tr = &t;
    // Returns the vector by value, and both lambdas below hold their own copy of this reader,
    // since they run after MoveAxis has returned.
    auto read = [tr, local] { return local ? tr->localPosition() : tr->position(); };
    return LaunchValue<float>([read, axis] { return read()[axis]; },
                              [tr, read, axis, local](float v) {
                                  // With the position at (2, 1, 0), axis 1 and v = 5, this writes
                                  // (2, 5, 0). An x tween that moved the object in the same frame
                                  // keeps its result.
                                  Vector3 p = read();
                                  p[axis] = v;
                                  local ? tr->SetLocalPosition(p) : tr->SetPosition(p);
                              },
                              end, duration, tr);
}

// The look rotation, keeping the start's angles on the axes the constraint holds still.
Quaternion ConstrainedLook(const Quaternion& start, Vector3 dir, AxisConstraint axis, Vector3 up) {
    // A point within about 1e-6 of the object gives no direction to face; returning the start
    // makes the tween hold still.
    if (dir.sqrMagnitude() < 1e-12f) return start;
    const Quaternion look = Quaternion::LookRotation(dir, up);
    if (axis == AxisConstraint::None) return look;
    // Only the chosen angle is taken from the look rotation. Start angles (10, 20, 0) and look
    // angles (30, 90, 0) under Y give (10, 90, 0).
    Vector3 e = start.eulerAngles();
    const Vector3 l = look.eulerAngles();
    if (axis == AxisConstraint::X) e.x = l.x;
    if (axis == AxisConstraint::Y) e.y = l.y;
    if (axis == AxisConstraint::Z) e.z = l.z;
    return Quaternion::Euler(e);
}

} // namespace

TweenEngine& Tweens::Module() {
    // Launch and Sequence come through here, so creating a tween needs a current world. The
    // per-target calls use ExistingModule instead.
    return World::Current().Module<TweenEngine>();
}

// ---- generic --------------------------------------------------------------------------------------

Tween Tweens::To(std::function<float()> get, std::function<void(float)> set, float end, float duration,
                 const Object* target) {
    // The std::function arguments fix T, so this overload and its siblings for the other value
    // types all reach a ValueNode of their own type.
    return LaunchValue(std::move(get), std::move(set), end, duration, target);
}

Tween Tweens::To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration,
                 const Object* target) {
    return LaunchValue(std::move(get), std::move(set), end, duration, target);
}

Tween Tweens::To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration,
                 const Object* target) {
    return LaunchValue(std::move(get), std::move(set), end, duration, target);
}

Tween Tweens::To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration,
                 const Object* target) {
    return LaunchValue(std::move(get), std::move(set), end, duration, target);
}

Tween Tweens::To(std::function<Quaternion()> get, std::function<void(Quaternion)> set, Quaternion end,
                 float duration, const Object* target) {
    // Rotations use RotationNode rather than ValueNode, so they slerp between orientations. That
    // kind does not override SetFrom, so From is refused. No end function is passed, which leaves
    // relative mode available.
    return Launch(std::make_shared<RotationNode>(std::move(get), std::move(set), end), duration, target);
}

Tween Tweens::ToInt(std::function<int()> get, std::function<void(int)> set, int end, float duration,
                    const Object* target) {
    // Steps in between are computed in float and rounded: from 0 to 5, the middle is 2.5 and gives
    // 2. The two ends are written as the exact integers, even where a float could not hold them.
    return LaunchValue(std::move(get), std::move(set), end, duration, target);
}

Tween Tweens::Punch(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 punch,
                    float duration, int vibrato, float elasticity, const Object* target) {
    // The added third component is dropped again by PunchCompose, so only x and y reach the
    // setter.
    return LaunchPunch(std::move(get), std::move(set), Vector3(punch), duration, vibrato, elasticity, target);
}

Tween Tweens::Punch(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 punch,
                    float duration, int vibrato, float elasticity, const Object* target) {
    return LaunchPunch(std::move(get), std::move(set), punch, duration, vibrato, elasticity, target);
}

Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> onStep,
                    const Object* target) {
    // The getter is a constant, so the tween reads no outside state and onStep acts as the setter.
    // In relative mode the end counts from the start: from 2 to 3 ends at 5.
    return LaunchValue<float>([from] { return from; }, std::move(onStep), to, duration, target);
}

Tween Tweens::ValueInt(int from, int to, float duration, std::function<void(int)> onStep,
                       const Object* target) {
    return LaunchValue<int>([from] { return from; }, std::move(onStep), to, duration, target);
}

Tween Tweens::Delay(float seconds, std::function<void()> callback, const Object* target) {
    // The wait is the node's duration, not its delay setting: CallNode fires when its time
    // fraction reaches 1. A negative wait is treated as 0.
    return Launch(std::make_shared<CallNode>(std::move(callback)), seconds, target);
}

// The return type is qualified because inside Tweens the plain name Sequence means this function.
// No duration or target is set here, so Launch is not used.
Engine::Sequence Tweens::Sequence() {
    auto node = std::make_shared<SequenceNode>();
    Module().Add(node);
    return Engine::Sequence(std::move(node));
}

// ---- per target -----------------------------------------------------------------------------------

int Tweens::Kill(const Object& target, bool complete) {
    TweenEngine* e = ExistingModule();
    // The count comes from the engine; 0 also covers the case where no engine exists.
    return e ? e->Kill(target, complete) : 0;
}

int Tweens::RewindAndKill(const Object& target) {
    TweenEngine* e = ExistingModule();
    return e ? e->RewindAndKill(target) : 0;
}

bool Tweens::IsTweening(const Object& target) {
    const TweenEngine* e = ExistingModule();
    return e && e->IsTweening(target);
}

int Tweens::KillHierarchy(const GameObject& root, bool complete) {
    TweenEngine* e = ExistingModule();
    return e ? e->KillHierarchy(root, complete) : 0;
}

// ---- transforms -----------------------------------------------------------------------------------

Tween Tweens::Move(Transform& t, Vector3 end, float duration) {
    Transform* tr = &t;
    // Writes all three components at each step, so a MoveX running on the same transform competes
    // with it for x. Use the single-axis calls to combine movements.
    return LaunchValue<Vector3>([tr] { return tr->position(); }, [tr](Vector3 v) { tr->SetPosition(v); }, end,
                                duration, tr);
}

Tween Tweens::MoveX(Transform& t, float end, float duration) {
    // The index picks the component (0 is x, 1 is y, 2 is z), and false selects the world
    // position. The LocalMove variants pass true.
    return MoveAxis(t, 0, end, duration, false);
}
Tween Tweens::MoveY(Transform& t, float end, float duration) {
    return MoveAxis(t, 1, end, duration, false);
}
Tween Tweens::MoveZ(Transform& t, float end, float duration) {
    return MoveAxis(t, 2, end, duration, false);
}

Tween Tweens::LocalMove(Transform& t, Vector3 end, float duration) {
    Transform* tr = &t;
    return LaunchValue<Vector3>([tr] { return tr->localPosition(); },
                                [tr](Vector3 v) { tr->SetLocalPosition(v); }, end, duration, tr);
}

Tween Tweens::LocalMoveX(Transform& t, float end, float duration) {
    return MoveAxis(t, 0, end, duration, true);
}
Tween Tweens::LocalMoveY(Transform& t, float end, float duration) {
    return MoveAxis(t, 1, end, duration, true);
}
Tween Tweens::LocalMoveZ(Transform& t, float end, float duration) {
    return MoveAxis(t, 2, end, duration, true);
}

Tween Tweens::Rotate(Transform& t, Vector3 euler, float duration, RotateMode mode) {
    Transform* tr = &t;
    // Reads and writes the world rotation, so WorldAxisAdd, which multiplies from the left, turns
    // about the world axes here.
    return Launch(std::make_shared<RotationNode>([tr] { return tr->rotation(); },
                                                 [tr](Quaternion q) { tr->SetRotation(q); }, euler, mode),
                  duration, tr);
}

Tween Tweens::LocalRotate(Transform& t, Vector3 euler, float duration, RotateMode mode) {
    Transform* tr = &t;
    // The same node on the local rotation: multiplying from the left now turns about the parent's
    // axes. LocalAxisAdd turns about the object's own axes in both calls.
    return Launch(std::make_shared<RotationNode>([tr] { return tr->localRotation(); },
                                                 [tr](Quaternion q) { tr->SetLocalRotation(q); }, euler,
                                                 mode),
                  duration, tr);
}

Tween Tweens::LookAt(Transform& t, Vector3 worldPoint, float duration, AxisConstraint axis, Vector3 up) {
    Transform* tr = &t;
    // Runs in the node's Startup, so a delayed tween looks from where the object is by then. The
    // point itself is fixed at the time of this call and is not followed.
    auto end = [tr, worldPoint, axis, up](const Quaternion& start) {
        return ConstrainedLook(start, worldPoint - tr->position(), axis, up);
    };
    // The identity only fills the end parameter: Startup uses the function instead. Because an end
    // function is present, SetRelative returns false for this tween.
    return Launch(std::make_shared<RotationNode>([tr] { return tr->rotation(); },
                                                 [tr](Quaternion q) { tr->SetRotation(q); },
                                                 Quaternion::identity, std::move(end)),
                  duration, tr);
}

Tween Tweens::Scale(Transform& t, Vector3 end, float duration) {
    Transform* tr = &t;
    return LaunchValue<Vector3>([tr] { return tr->localScale(); }, [tr](Vector3 v) { tr->SetLocalScale(v); },
                                end, duration, tr);
}

Tween Tweens::Scale(Transform& t, float end, float duration) {
    // One number for all axes. In relative mode it is added, not multiplied: 1 on a scale of (1,
    // 2, 1) ends at (2, 3, 2).
    return Scale(t, Vector3(end, end, end), duration);
}

Tween Tweens::PunchPosition(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
    Transform* tr = &t;
    // The rest position is whatever is read when the tween starts. A punch that starts while
    // another displaces the object takes the displaced position as its rest position.
    return LaunchPunch<Vector3>([tr] { return tr->localPosition(); },
                                [tr](Vector3 v) { tr->SetLocalPosition(v); }, punch, duration, vibrato,
                                elasticity, tr);
}

Tween Tweens::PunchScale(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
    Transform* tr = &t;
    // The punch is added to the scale: 0.2 on a scale of 1 peaks at 1.2 on the first swing.
    return LaunchPunch<Vector3>([tr] { return tr->localScale(); }, [tr](Vector3 v) { tr->SetLocalScale(v); },
                                punch, duration, vibrato, elasticity, tr);
}

Tween Tweens::PunchRotation(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
    Transform* tr = &t;
    // Works on the local rotation and multiplies the offset from the right, so the swing is about
    // the object's own axes whatever its orientation.
    return LaunchPunch<Quaternion>([tr] { return tr->localRotation(); },
                                   [tr](Quaternion q) { tr->SetLocalRotation(q); }, punch, duration, vibrato,
                                   elasticity, tr);
}

Tween Tweens::Path(Transform& t, std::vector<Vector3> waypoints, float duration, PathOptions options) {
    Transform* tr = &t;
    // Waypoints are world positions, and the start is added in front of them by the node. The
    // orientation setter is always passed but is called only when options.lookAhead is set.
    return Launch(std::make_shared<PathNode>([tr] { return tr->position(); },
                                             [tr](Vector3 v) { tr->SetPosition(v); }, std::move(waypoints),
                                             options, [tr](Quaternion q) { tr->SetRotation(q); }),
                  duration, tr);
}

Tween Tweens::LocalPath(Transform& t, std::vector<Vector3> waypoints, float duration, PathOptions options) {
    Transform* tr = &t;
    // Position and rotation must stay in the same space: the heading comes from local positions,
    // so it has to be written as a local rotation.
    return Launch(std::make_shared<PathNode>(
                      [tr] { return tr->localPosition(); }, [tr](Vector3 v) { tr->SetLocalPosition(v); },
                      std::move(waypoints), options, [tr](Quaternion q) { tr->SetLocalRotation(q); }),
                  duration, tr);
}

Tween Tweens::Jump(Transform& t, Vector3 end, float power, int jumps, float duration) {
    Transform* tr = &t;
    // Hops rise along the world's up axis. The node raises a jump count below 1 to 1.
    return Launch(std::make_shared<JumpNode>([tr] { return tr->position(); },
                                             [tr](Vector3 v) { tr->SetPosition(v); }, end, power, jumps,
                                             Vector3::up),
                  duration, tr);
}

Tween Tweens::LocalJump(Transform& t, Vector3 end, float power, int jumps, float duration) {
    Transform* tr = &t;
    // The up vector is added to the local position, so the hops follow the parent's up axis and
    // tilt with it.
    return Launch(std::make_shared<JumpNode>([tr] { return tr->localPosition(); },
                                             [tr](Vector3 v) { tr->SetLocalPosition(v); }, end, power, jumps,
                                             Vector3::up),
                  duration, tr);
}

// ---- widgets --------------------------------------------------------------------------------------

Tween Tweens::AnchorMove(const Object& target, std::function<Vector2()> get, std::function<void(Vector2)> set,
                         Vector2 end, float duration) {
    // The property is reached only through the two functions; target supplies the identity for the
    // per-target calls and the lifetime. Being a reference, it always binds the tween to an
    // object.
    return LaunchValue(std::move(get), std::move(set), end, duration, &target);
}

Tween Tweens::Fade(const Object& target, std::function<Color()> get, std::function<void(Color)> set,
                   float alpha, float duration) {
    // Must copy get before the next statement moves it away.
    std::function<float()> read = [get] { return get().a; };
    // Reads the colour again at each step and replaces only alpha, so changes made to red, green
    // and blue meanwhile survive. Opaque red at alpha 0.5 is written as (1, 0, 0, 0.5).
    std::function<void(float)> write = [get = std::move(get), set = std::move(set)](float a) {
        Color c = get();
        c.a = a;
        set(c);
    };
    return LaunchValue(std::move(read), std::move(write), alpha, duration, &target);
}

Tween Tweens::FadeAlpha(const Object& target, std::function<float()> get, std::function<void(float)> set,
                        float alpha, float duration) {
    return LaunchValue(std::move(get), std::move(set), alpha, duration, &target);
}

Tween Tweens::ColorTo(const Object& target, std::function<Color()> get, std::function<void(Color)> set,
                      Color end, float duration) {
    // Unlike Fade, this writes alpha too, so the two compete for it when run together on one
    // target.
    return LaunchValue(std::move(get), std::move(set), end, duration, &target);
}

Tween Tweens::FillAmount(const Object& target, std::function<float()> get, std::function<void(float)> set,
                         float end, float duration) {
    // No range is enforced here: an ease that overshoots passes set values beyond the end.
    return LaunchValue(std::move(get), std::move(set), end, duration, &target);
}

Tween Tweens::PunchAnchored(const Object& target, std::function<Vector2()> get,
                            std::function<void(Vector2)> set, Vector2 punch, float duration, int vibrato,
                            float elasticity) {
    // Widened to a Vector3 as in the Vector2 overload of Punch; the anchored position ends on the
    // value read at start.
    return LaunchPunch(std::move(get), std::move(set), Vector3(punch), duration, vibrato, elasticity,
                       &target);
}

} // namespace Engine
