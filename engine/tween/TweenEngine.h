#pragma once

#include "engine/core/World.h"
#include "engine/tween/TweenNode.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class GameObject;

// The world module that runs the tweens, after Update and the routines. Tweens that run apply in
// the order they started, so the later one writes last; a new tween first runs in the pass after
// its creation. Main thread only.
class TweenEngine final : public WorldModule {
public:
    explicit TweenEngine(World& world);
    ModuleOrder order() const override { return ModuleOrder::Tweens; }
    ~TweenEngine() override;

    void Add(std::shared_ptr<TweenNode> node);
    void AfterUpdate() override;

    // Per target: top-level tweens only (a sequence counts through its own target, not its members).
    int Kill(const Object& target, bool complete);
    int RewindAndKill(const Object& target);
    bool IsTweening(const Object& target) const;
    // The tweens of an object, of its components, and of its descendants and theirs.
    int KillHierarchy(const GameObject& root, bool complete);

    // Live top-level tweens (waiting or running).
    size_t ActiveCount() const;

private:
    using NodeList = std::vector<std::shared_ptr<TweenNode>>;
    template <class F> NodeList Matching(F&& isTarget) const;
    void Compact(NodeList& list);

    NodeList running_; // started, in start order
    NodeList waiting_; // not started yet (delay, or created since the last pass)
};

} // namespace Engine
