/*
 * Shows or hides the children of list entries according to whether each entry's rectangle overlaps
 * the viewport's. Entries are gathered once at Awake, and each Update measures them again. Only
 * the children are switched, so the entry's own object is left alone and can be measured again
 * next frame.
 */
#include "framework/ui/CullComponentUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/ui/Extensions.h"

Engine::RectTransform* CullComponentUI::GetRectTransform() const {
    if (Engine::RectTransform* r = rectTransform.Get()) return r;
    // Null when the entry sits on a plain transform; Update then skips it.
    return dynamic_cast<Engine::RectTransform*>(&transform());
}

void CullComponentUI::SetEnabled(bool visible) {
    Engine::Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i)
        t.GetChild(i)->gameObject().SetActive(visible);
}

void OffScreenCullUI::Awake() {
    componentsToCull.clear();
    if (!viewportRectangle) return;
    for (CullComponentUI* c : viewportRectangle->GetComponentsInChildren<CullComponentUI>())
        componentsToCull.emplace_back(c);
}

void OffScreenCullUI::Update() {
    Engine::RectTransform* viewport = viewportRectangle.Get();
    if (!viewport) return;
    for (const auto& ref : componentsToCull) {
        CullComponentUI* c = ref.Get();
        // An entry with isEnabled off keeps the visibility it last had.
        if (!c || !c->IsEnabled()) continue;
        Engine::RectTransform* rect = c->GetRectTransform();
        if (!rect) continue;
        c->SetEnabled(Extensions::IsRectTransformOverlaps_InScreenSpace(*rect, *viewport));
    }
}

