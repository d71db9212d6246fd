/*
 * Runs the life of a tween from delay to death. Advance adds time and calls Goto, which clamps the
 * position, starts the tween once the delay is over, works out loop and fraction and draws them
 * through RenderAt; a sequence calls Goto on its members directly. Callbacks may kill the tween,
 * so dead_ is tested again before further work.
 */
#include "engine/tween/TweenNode.h"

#include "engine/log/Log.h"

#include <cmath>
#include <exception>
#include <limits>
#include <string>

namespace Engine {

void TweenNode::SetTarget(const Object* target) {
    hasTarget_ = target != nullptr;
    // A target that is already gone still counts, so the tween dies at its first update.
    target_.Reset(const_cast<Object*>(target));
}

int TweenNode::LoopCount() const {
    // An endless tween of zero duration has nothing to repeat, so it counts as one loop and can
    // complete.
    if (loops < 0) return duration > 0 ? -1 : 1;
    return loops < 1 ? 1 : loops;
}

float TweenNode::FullDuration() const {
    const int n = LoopCount();
    if (n < 0) return std::numeric_limits<float>::infinity();
    // The delay counts once, not per loop: delay 1 and three loops of 2 s give 7.
    return delay + duration * static_cast<float>(n);
}

float TweenNode::Elapsed(bool includeLoops) const {
    const float local = position_ - delay;
    if (local <= 0) return 0;
    if (includeLoops || duration <= 0) return local;
    const float within = std::fmod(local, duration);
    // At an exact loop end the full loop is reported: duration 2 and local 4 give 2, not 0.
    return within == 0 && local > 0 ? duration : within;
}

void TweenNode::Fire(const TweenCallback& callback, const char* what) {
    // The local pointer keeps the function alive during the call, even if the callback replaces
    // itself.
    const std::shared_ptr<const std::function<void()>> call = callback.Share();
    if (!call) return;
    try {
        (*call)();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in a tween's ") + what + ": " + e.what());
    } catch (...) {
        Log::Error(std::string("Unknown exception in a tween's ") + what);
    }
}

void TweenNode::Fail(const char* what) {
    try {
        // Rethrows the exception being handled, so Fail may be called only from a catch block;
        // elsewhere this ends the program.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in a tween's ") + what + ", tween killed: " + e.what());
    } catch (...) {
        Log::Error(std::string("Unknown exception in a tween's ") + what + ", tween killed");
    }
    Die(true);
}

bool TweenNode::EnsureStarted() {
    if (started_) return true;
    try {
        if (!Startup()) {
            Die(false);
            return false;
        }
    } catch (...) {
        Fail("start");
        return false;
    }
    // Set before OnStart fires, so a callback that comes back here can't run Startup twice.
    started_ = true;
    Fire(onStart, "OnStart");
    // OnStart may have destroyed the target: nothing may be written to it now.
    if (!dead_ && !TargetAlive()) Die(false);
    return !dead_;
}

void TweenNode::RenderAt(int loop, float t) {
    // Odd yoyo loops mirror the time before easing, so the way back retraces the same curve: 0.25
    // becomes 0.75.
    const float tt = loopType == LoopType::Yoyo && (loop & 1) ? 1.f - t : t;
    try {
        Render(EaseValue(ease, tt, overshoot), loop, tt);
    } catch (...) {
        Fail("property access");
    }
}

void TweenNode::Goto(float position) {
    if (dead_) return;
    if (!TargetAlive()) {
        Die(false);
        return;
    }
    const float full = FullDuration();
    position = position < 0 ? 0 : (position > full ? full : position);
    position_ = position;
    if (position < full) complete_ = false;
    if (!started_ && position < delay) return;
    if (!EnsureStarted()) return;

    const float local = position - delay;
    if (local < 0) {
        // Back inside the delay after a rewind: show the start.
        RenderAt(0, 0.f);
        return;
    }
    const int count = LoopCount();
    // These defaults show the finished state. With three loops of 2 s, local 5 gives loop 2 at
    // 0.5; local 6 gives n = 3, which is out of range, so loop 2 at 1 stands.
    int loop = count > 0 ? count - 1 : 0;
    float t = 1.f;
    if (duration > 0) {
        const float q = local / duration;
        const float whole = std::floor(q);
        // The cap keeps the conversion to int within range.
        const int n = whole > 1e9f ? 1000000000 : static_cast<int>(whole);
        if (count < 0 || n < count) {
            loop = n;
            t = q - whole;
        }
    }
    RenderAt(loop, t);
    if (dead_) return;
    Fire(onUpdate, "OnUpdate");
    if (dead_) return;
    if (count > 0 && position >= full && !complete_) {
        complete_ = true;
        Fire(onComplete, "OnComplete");
    }
}

void TweenNode::Advance(float dt) {
    if (dead_ || paused || owner_) return;
    float next = position_ + (dt > 0 ? dt : 0);
    if (LoopCount() < 0 && loopType != LoopType::Incremental) {
        // Endless loops: keep the position small so float precision never wears out; a whole
        // number of loop pairs keeps the yoyo direction.
        const float pair = 2.f * duration;
        const float local = next - delay;
        // With duration 1 and no delay, pair is 2: a local of 8.5 folds to 2.5, still halfway
        // through an even loop.
        if (local > 4.f * pair) next = delay + pair + std::fmod(local, pair);
    }
    Goto(next);
    // Only a tween without an owner gets here. A finished member stays alive, so its sequence can
    // rewind and replay it.
    if (!dead_ && complete_) Die(true);
}

void TweenNode::Rewind() {
    if (started_ && !dead_ && TargetAlive()) {
        try {
            RewindValues();
        } catch (...) {
            Fail("property access");
        }
    }
    // started_ stays true, so a replay neither runs Startup nor fires OnStart again.
    position_ = 0;
    complete_ = false;
}

void TweenNode::CompleteNow() {
    if (dead_ || completing_) return;
    // Its own callbacks may ask to complete it again (a kill with completion from OnUpdate).
    completing_ = true;
    CompleteOnce();
    completing_ = false;
}

void TweenNode::CompleteOnce() {
    if (LoopCount() > 0) {
        Goto(FullDuration());
        return;
    }
    if (!TargetAlive()) {
        Die(false);
        return;
    }
    // An endless tween has no last loop, so it completes at the end of its first one.
    position_ = delay + duration;
    if (!EnsureStarted()) return;
    RenderAt(0, 1.f);
    if (dead_) return;
    Fire(onUpdate, "OnUpdate");
    if (dead_ || complete_) return;
    complete_ = true;
    Fire(onComplete, "OnComplete");
}

void TweenNode::Restart(bool includeDelay) {
    if (dead_) return;
    Rewind();
    position_ = includeDelay ? 0 : delay;
    paused = false;
}

void TweenNode::Die(bool fireOnKill) {
    if (dead_) return;
    // Set before OnDied and OnKill, so a kill from inside them returns at once.
    dead_ = true;
    OnDied();
    if (fireOnKill && TargetAlive()) Fire(onKill, "OnKill");
}

// A callback may capture a handle of its own tween, and the two would then keep each other alive;
// clearing the callbacks breaks that cycle.
void TweenNode::ReleaseResources() {
    onStart = nullptr;
    onUpdate = nullptr;
    onComplete = nullptr;
    onKill = nullptr;
}

} // namespace Engine
