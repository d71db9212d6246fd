/*
 * Builds small UI hierarchies in code for the widget tests, so that a test states just the layout
 * values that matter to it.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace UiTest {

// The defaults give a 100 x 100 box centred in its parent. Callers use designated initializers,
// which must follow the declaration order, so reordering these fields breaks them.
struct Layout {
    Engine::Vector2 anchorMin{0.5f, 0.5f};
    Engine::Vector2 anchorMax{0.5f, 0.5f};
    Engine::Vector2 pivot{0.5f, 0.5f};
    Engine::Vector2 anchored{0.f, 0.f};
    Engine::Vector2 size{100.f, 100.f};
};

// A null `parent` leaves the object a root. The static_cast holds because CreateWith was asked for
// a RectTransform.
inline Engine::RectTransform& MakeRect(const std::string& name, Engine::Transform* parent, const Layout& l) {
    Engine::GameObject& go = Engine::GameObject::CreateWith<Engine::RectTransform>(name);
    auto& rt = static_cast<Engine::RectTransform&>(go.transform());
    if (parent) rt.SetParent(parent, false);
    rt.SetAnchorMin(l.anchorMin);
    rt.SetAnchorMax(l.anchorMax);
    rt.SetPivot(l.pivot);
    rt.SetSizeDelta(l.size);
    rt.SetAnchoredPosition(l.anchored);
    return rt;
}

// No scaler is added.
inline Engine::Canvas& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    Engine::GameObject& go = Engine::GameObject::CreateWith<Engine::RectTransform>(name);
    Engine::Canvas& c = go.AddComponent<Engine::Canvas>();
    c.SetSortingOrder(sortingOrder);
    return c;
}

// An image that is a raycast target, placed by `l` under `parent`.
inline Engine::Image& MakeImage(const std::string& name, Engine::Transform& parent, const Layout& l) {
    return MakeRect(name, &parent, l).gameObject().AddComponent<Engine::Image>();
}

} // namespace UiTest
