#pragma once

#include "engine/tween/TweenNode.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {

// A timeline of tweens, callbacks and gaps that plays as one tween. It owns its members: they are
// no longer updated, killed or found by target on their own. Built before it first runs.
class SequenceNode final : public TweenNode {
public:
    SequenceNode();

    // False (and a warning) when the sequence already runs or the member cannot join.
    bool Insert(float at, const std::shared_ptr<TweenNode>& member);
    bool Append(const std::shared_ptr<TweenNode>& member) { return Insert(duration, member, true); }
    // At the start time of the member added last.
    bool Join(const std::shared_ptr<TweenNode>& member) { return Insert(lastStart_, member); }
    bool AppendInterval(float seconds);
    bool PrependInterval(float seconds);
    bool AppendCallback(std::function<void()> callback);

    size_t memberCount() const { return entries_.size(); }
    void ReleaseResources() override;

protected:
    bool Startup() override;
    void Render(float k, int loop, float t) override;
    void RewindValues() override;
    void OnDied() override;

private:
    struct Entry {
        float start;
        std::shared_ptr<TweenNode> node;
    };
    bool Insert(float at, const std::shared_ptr<TweenNode>& member, bool extend);
    bool Editable(const char* what) const;
    void RenderTo(float time);

    std::vector<Entry> entries_;
    float lastStart_ = 0;
    bool rendered_ = false;
    int lastLoop_ = 0;
    float lastTime_ = 0;
};

} // namespace Engine
