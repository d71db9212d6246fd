#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/TweenOptions.h"

#include <functional>
#include <memory>

namespace Engine {

class Object;
class TweenNode;

// Handle of a tween. Copies share the tween; a handle stays safe after the tween ended (calls do
// nothing, queries report it inactive) and after its world is gone. The setters chain:
//   Tweens::Move(tr, to, 0.3f).SetEase(Ease::InOutBack).OnComplete([] { ... });
// Main thread only.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenNode> node) : node_(std::move(node)) {}

    // Not killed and not finished.
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;

    // Ends the tween; with `complete` it first jumps to its end and runs OnComplete.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();
    // Back to the start values, playing again from the beginning.
    void Restart(bool includeDelay = true);

    // Seconds played after the delay; within the current loop unless `includeLoops`.
    float Elapsed(bool includeLoops = true) const;
    // Seconds of one loop, or of all loops (infinite when endless); the delay is not counted.
    float Duration(bool includeLoops = true) const;

    Tween& SetEase(Ease ease);
    // `overshoot` shapes the back curves.
    Tween& SetEase(Ease ease, float overshoot);
    // Only before the tween starts.
    Tween& SetDelay(float seconds);
    // `loops` -1 loops endlessly.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // True: runs on unscaled (real) time, also while the time scale is 0.
    Tween& SetUpdate(bool unscaledTime);
    Tween& SetUnscaled(bool unscaledTime = true) { return SetUpdate(unscaledTime); }
    // The end value is added to the start value.
    Tween& SetRelative(bool relative = true);
    // Plays from the given value to the value found at start.
    Tween& From();
    // The object whose Kill, RewindAndKill and IsTweening find this tween.
    Tween& SetTarget(const Object* target);

    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    // After completion or a kill; not when the target was destroyed.
    Tween& OnKill(std::function<void()> callback);

    const std::shared_ptr<TweenNode>& node() const { return node_; }

protected:
    // The node when it may still be changed.
    TweenNode* Live() const;

    std::shared_ptr<TweenNode> node_;
};

} // namespace Engine
