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

bool CanvasGroup::AllowsInteraction(const GameObject& go) {
    for (const GameObject* g = &go; g; g = g->parentObject())
        for (CanvasGroup* group : g->GetComponents<CanvasGroup>())
            if (group->enabled() && !group->interactable_) return false;
    return true;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& go) {
    for (const GameObject* g = &go; g; g = g->parentObject())
        for (CanvasGroup* group : g->GetComponents<CanvasGroup>())
            if (group->enabled() && !group->blocksRaycasts_) return false;
    return true;
}

float CanvasGroup::Alpha(const GameObject& go) {
    float a = 1.f;
    for (const GameObject* g = &go; g; g = g->parentObject())
        for (CanvasGroup* group : g->GetComponents<CanvasGroup>())
            if (group->enabled()) a *= group->alpha();
    return a;
}

} // namespace Engine
