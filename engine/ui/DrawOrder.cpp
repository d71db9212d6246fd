#include "engine/ui/DrawOrder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace Engine {

namespace {

void HierarchyKey(const GameObject& go, std::vector<int>& key) {
    key.clear();
    for (const GameObject* g = &go; g; g = g->parentObject())
        key.push_back(g->transform().GetSiblingIndex());
    // The loaded scenes in their order: the active one, then the kept objects'.
    World& world = go.world();
    const Scene* scene = &go.scene();
    key.push_back(scene == &world.activeScene() ? 0 : (scene == &world.persistentScene() ? 1 : 2));
    std::reverse(key.begin(), key.end());
}

bool FormsGroup(const Canvas& c) {
    return c.isRootCanvas() || c.overrideSorting();
}

void Collect(const GameObject& go, DrawGroup& group, bool groupRoot) {
    if (!go.activeInHierarchy() || go.destroying_) return;
    if (!groupRoot) {
        // A nested canvas that sorts on its own is a group of its own.
        if (Canvas* c = go.GetComponent<Canvas>(); c && c->isActiveAndEnabled() && c->overrideSorting())
            return;
    }
    go.ForEachComponent<Graphic>([&](Graphic& g) {
        if (g.isActiveAndEnabled()) group.graphics.push_back(&g);
    });
    for (Transform* child : go.transform().children())
        Collect(child->gameObject(), group, false);
}

// Front group first.
bool DrawsAbove(const DrawGroup& a, const DrawGroup& b) {
    if (a.overlay != b.overlay) return a.overlay;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    return a.hierarchyKey > b.hierarchyKey;
}

} // namespace

void DrawOrder::Build(const std::vector<Ref<Canvas>>& canvases) {
    size_t used = 0;
    for (const Ref<Canvas>& r : canvases) {
        Canvas* c = r.Get();
        if (!c || !c->isActiveAndEnabled() || c->gameObject().destroying_ || !FormsGroup(*c)) continue;
        if (used == groups_.size()) groups_.emplace_back();
        DrawGroup& g = groups_[used++];
        g.canvas = c;
        g.overlay = c->rootCanvas().renderMode() == RenderMode::ScreenSpaceOverlay;
        g.sortingOrder = c->sortingOrder();
        HierarchyKey(c->gameObject(), g.hierarchyKey);
        g.graphics.clear();
        Collect(c->gameObject(), g, true);
    }
    order_.clear();
    for (size_t i = 0; i < used; ++i)
        order_.push_back(&groups_[i]);
    // Ties keep the canvases' order (the groups lie in that order), as a stable sort would, without
    // the stable sort's buffer.
    std::sort(order_.begin(), order_.end(), [](const DrawGroup* a, const DrawGroup* b) {
        if (DrawsAbove(*a, *b)) return true;
        if (DrawsAbove(*b, *a)) return false;
        return a < b;
    });
}

} // namespace Engine
