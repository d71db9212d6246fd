/*
 * Combines the groups found from an object up through its parents. The three static queries share
 * one walk and differ only in how they fold the results.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

namespace Engine {

float CanvasGroup::alpha() const {
    return Mathf::Clamp01(alpha_);
}

void CanvasGroup::SetAlpha(float alpha) {
    alpha_ = Mathf::Clamp01(alpha);
}

template <class F> void CanvasGroup::ForEachEnabledAbove(const GameObject& go, F&& visit) {
    for (const GameObject* g = &go; g; g = g->parentObject())
        g->ForEachComponent<CanvasGroup>([&](CanvasGroup& group) {
            // Tests the group's own flag only, not whether its object is active.
            if (group.enabled()) visit(group);
        });
}

bool CanvasGroup::AllowsInteraction(const GameObject& go) {
    // Starts true, so an object with no enabled group is allowed.
    bool allowed = true;
    ForEachEnabledAbove(go, [&](const CanvasGroup& group) { allowed = allowed && group.interactable_; });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& go) {
    bool allowed = true;
    ForEachEnabledAbove(go, [&](const CanvasGroup& group) { allowed = allowed && group.blocksRaycasts_; });
    return allowed;
}

// Nested alphas multiply: 0.5 inside 0.5 gives 0.25, and no group gives 1.
float CanvasGroup::Alpha(const GameObject& go) {
    float a = 1.f;
    ForEachEnabledAbove(go, [&](const CanvasGroup& group) { a *= group.alpha(); });
    return a;
}

} // namespace Engine
