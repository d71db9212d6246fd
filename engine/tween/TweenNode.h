#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenOptions.h"

#include <functional>
#include <memory>

namespace Engine {

class SequenceNode;

// A tween's callback slot. A call holds its own reference to the function, so the callback may
// replace or drop its slot (through a handle's setter) while it runs; the reference is shared, not
// copied, so firing a callback allocates nothing.
class TweenCallback {
public:
    TweenCallback() = default;
    TweenCallback(std::function<void()> call) { *this = std::move(call); }
    TweenCallback& operator=(std::function<void()> call) {
        fn_ = call ? std::make_shared<const std::function<void()>>(std::move(call)) : nullptr;
        return *this;
    }
    TweenCallback& operator=(std::nullptr_t) {
        fn_.reset();
        return *this;
    }
    explicit operator bool() const { return fn_ != nullptr; }
    std::shared_ptr<const std::function<void()>> Share() const { return fn_; }

private:
    std::shared_ptr<const std::function<void()>> fn_;
};

// The state of one tween, shared by its handles and the engine: timing (delay, duration, loops),
// easing, callbacks, the target, and the position reached. Concrete kinds capture their start
// values in Startup and write the property in Render. Main thread only.
class TweenNode {
public:
    TweenNode() = default;
    virtual ~TweenNode() = default;
    TweenNode(const TweenNode&) = delete;
    TweenNode& operator=(const TweenNode&) = delete;

    // Settings. Loops: a count, or -1 for endless.
    float delay = 0;
    float duration = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    float overshoot = kDefaultOvershoot;
    bool unscaled = false;
    bool paused = false;
    TweenCallback onStart, onUpdate, onComplete, onKill;

    // The object the tween belongs to: killed with it, and found by the per-target calls.
    void SetTarget(const Object* target);
    bool HasTarget() const { return hasTarget_; }
    // Identity only; never dereference.
    const Object* TargetIdentity() const { return target_.Identity(); }
    bool TargetAlive() const { return !hasTarget_ || target_.Get() != nullptr; }

    // Kind-specific options; false when this kind has no such mode.
    virtual bool SetRelative(bool relative) {
        (void)relative;
        return false;
    }
    virtual bool SetFrom() { return false; }

    bool started() const { return started_; }
    bool dead() const { return dead_; }
    bool complete() const { return complete_; }
    // Inside CompleteNow: a kill-with-completion from its callbacks leaves the ending to it.
    bool completing() const { return completing_; }
    float position() const { return position_; }
    SequenceNode* owner() const { return owner_; }
    void SetOwner(SequenceNode* owner) { owner_ = owner; }

    // The number of loops, or -1 for endless (a tween without duration plays once).
    int LoopCount() const;
    // Delay plus all loops; infinite for endless loops.
    float FullDuration() const;
    float Elapsed(bool includeLoops) const;

    // Top-level driving, by the engine: moves the position on and removes the tween when it ends.
    void Advance(float dt);
    // Shows the state at `position` (delay included): captures start values when first reached and
    // fires OnStart, OnUpdate and OnComplete as they come.
    void Goto(float position);
    // Writes the start values back (when captured); no callbacks.
    void Rewind();
    // Jumps to the end (the end of the first loop when endless) and fires OnComplete.
    void CompleteNow();
    void Restart(bool includeDelay);
    // Ends the tween; OnKill fires unless the target is gone (no call into a dead object).
    void Die(bool fireOnKill);
    // Drops every callback and captured function, breaking cycles through handles. Only while no
    // callback of this tween runs (the engine calls it when it discards the tween).
    virtual void ReleaseResources();

protected:
    // Captures the start values; false when the tween cannot run.
    virtual bool Startup() = 0;
    // Writes the value for eased progress k. `loop` counts completed loops, `t` is the time fraction
    // within the loop after yoyo reversal.
    virtual void Render(float k, int loop, float t) = 0;
    // Writes the start values; by default the state at progress 0.
    virtual void RewindValues() { Render(0.f, 0, 0.f); }
    virtual void OnDied() {}
    // Loops an incremental tween has gone on by.
    int Increments(int loop) const { return loopType == LoopType::Incremental ? loop : 0; }

    void Fire(const TweenCallback& callback, const char* what);
    // Logs an exception thrown by a getter or setter and ends the tween.
    void Fail(const char* what);

private:
    bool EnsureStarted();
    void CompleteOnce();
    void RenderAt(int loop, float t);

    Ref<Object> target_;
    bool hasTarget_ = false;
    SequenceNode* owner_ = nullptr;
    float position_ = 0;
    bool started_ = false;
    bool dead_ = false;
    bool complete_ = false;
    bool completing_ = false;
};

} // namespace Engine
