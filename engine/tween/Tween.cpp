/*
 * The handle side of a tween: setters and commands reach the shared node through Live, which gives
 * null for an empty handle or an ended tween. Commands that would disturb a member's timing also
 * ask Owned, which warns and refuses. Elapsed and Duration read node_ directly, so they still
 * answer after the tween has ended.
 */
#include "engine/tween/Tween.h"

#include "engine/log/Log.h"
#include "engine/tween/SequenceNode.h"
#include "engine/tween/TweenNode.h"

#include <limits>
#include <string>

namespace Engine {

namespace {
bool Owned(const TweenNode& node, const char* what) {
    if (!node.owner()) return false;
    Log::Warning(std::string("Tween.") + what + " ignored: the tween is controlled by its sequence");
    return true;
}
} // namespace

TweenNode* Tween::Live() const {
    return node_ && !node_->dead() ? node_.get() : nullptr;
}

bool Tween::IsActive() const {
    return Live() != nullptr;
}

bool Tween::IsPlaying() const {
    const TweenNode* n = Live();
    if (!n) return false;
    // A member of a paused sequence is not playing although its own flag is clear, so the whole
    // owner chain is checked.
    for (const TweenNode* o = n; o; o = o->owner())
        if (o->paused) return false;
    return true;
}

void Tween::Kill(bool complete) {
    TweenNode* n = Live();
    if (!n || Owned(*n, "Kill")) return;
    if (complete && n->completing()) return; // the completion under way ends it
    if (complete) n->CompleteNow();
    // Comes after the completion, so OnComplete runs before OnKill; if the completion already
    // killed the node, this does nothing.
    n->Die(true);
}

void Tween::Pause() {
    if (TweenNode* n = Live(); n && !Owned(*n, "Pause")) n->paused = true;
}

void Tween::Play() {
    if (TweenNode* n = Live(); n && !Owned(*n, "Play")) n->paused = false;
}

void Tween::Restart(bool includeDelay) {
    if (TweenNode* n = Live(); n && !Owned(*n, "Restart")) n->Restart(includeDelay);
}

float Tween::Elapsed(bool includeLoops) const {
    return node_ ? node_->Elapsed(includeLoops) : 0.f;
}

float Tween::Duration(bool includeLoops) const {
    if (!node_) return 0.f;
    if (!includeLoops) return node_->duration;
    const int n = node_->LoopCount();
    // Three loops of 2 s give 6. An endless tween of zero duration counts as one loop and gives 0.
    return n < 0 ? std::numeric_limits<float>::infinity() : node_->duration * static_cast<float>(n);
}

Tween& Tween::SetEase(Ease ease) {
    // Rendering reads the ease each time, so a change on a running tween shows at its next render.
    if (TweenNode* n = Live()) n->ease = ease;
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
    if (TweenNode* n = Live()) {
        n->ease = ease;
        n->overshoot = overshoot;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    TweenNode* n = Live();
    // The sequence measured the member, delay included, when it was added; a later change would no
    // longer fit its timeline. SetLoops refuses for the same reason.
    if (!n || Owned(*n, "SetDelay")) return *this;
    if (n->started()) {
        Log::Warning("Tween.SetDelay ignored: the tween has started");
        return *this;
    }
    // Negative and NaN delays become 0.
    n->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenNode* n = Live(); n && !Owned(*n, "SetLoops")) {
        // Stored as given; LoopCount later reads 0 as one loop and any negative number as endless.
        n->loops = loops;
        n->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    // Has no effect on a member, since Advance returns early for an owned tween.
    if (TweenNode* n = Live()) n->unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (TweenNode* n = Live(); n && !n->SetRelative(relative))
        Log::Warning("Tween.SetRelative ignored: this kind of tween has no relative mode");
    return *this;
}

Tween& Tween::From() {
    TweenNode* n = Live();
    if (!n) return *this;
    if (n->started())
        Log::Warning("Tween.From ignored: the tween has started");
    else if (!n->SetFrom())
        Log::Warning("Tween.From ignored: this kind of tween can't play from its end value");
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    if (TweenNode* n = Live()) n->SetTarget(target);
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    // Each event holds one callback, so a second call replaces the first.
    if (TweenNode* n = Live()) n->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (TweenNode* n = Live()) n->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenNode* n = Live()) n->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (TweenNode* n = Live()) n->onKill = std::move(callback);
    return *this;
}

} // namespace Engine
