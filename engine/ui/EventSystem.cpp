#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <set>

namespace Engine {

namespace {

constexpr float kDoubleClickSeconds = 0.3f;

template <class I> bool HasHandler(const GameObject& go) {
    for (const auto& c : go.components())
        if (!c->destroying_ && c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) return true;
    return false;
}

// The nearest object from `go` upwards with an enabled handler of I.
template <class I> GameObject* GetEventHandler(GameObject* go) {
    for (GameObject* g = go; g; g = g->parentObject())
        if (g->activeInHierarchy() && !g->destroying_ && HasHandler<I>(*g)) return g;
    return nullptr;
}

// Calls the handler on every enabled component of `go` that implements it. Handlers may add, remove
// or destroy components, so the targets are taken first and checked again before each call.
template <class I>
bool Execute(GameObject* go, PointerEventData& data, void (I::*handler)(PointerEventData&),
             const char* hook) {
    if (!go || !go->activeInHierarchy() || go->destroying_) return false;
    std::vector<Ref<Component>> targets;
    for (const auto& c : go->components())
        if (!c->destroying_ && c->isActiveAndEnabled() && dynamic_cast<I*>(c.get()))
            targets.emplace_back(c.get());
    for (const Ref<Component>& r : targets) {
        Component* c = r.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        I* h = dynamic_cast<I*>(c);
        World::Guard(*c, hook, [&] { (h->*handler)(data); });
    }
    return !targets.empty();
}

template <class I>
GameObject* ExecuteHierarchy(GameObject* go, PointerEventData& data, void (I::*handler)(PointerEventData&),
                             const char* hook) {
    GameObject* target = GetEventHandler<I>(go);
    if (target) Execute<I>(target, data, handler, hook);
    return target;
}

// Graphics of one sorting unit (a root canvas, or a nested one that overrides sorting) in draw order.
struct DrawGroup {
    Canvas* canvas = nullptr;
    bool overlay = true;
    int sortingOrder = 0;
    std::vector<int> hierarchyKey; // scene, then sibling indices from the root: pre-order position
    std::vector<Graphic*> graphics;
};

std::vector<int> HierarchyKey(const GameObject& go) {
    std::vector<int> key;
    for (const GameObject* g = &go; g; g = g->parentObject())
        key.push_back(g->transform().GetSiblingIndex());
    std::vector<Scene*> scenes = go.world().LoadedScenes();
    auto it = std::find(scenes.begin(), scenes.end(), &go.scene());
    key.push_back(static_cast<int>(it - scenes.begin()));
    std::reverse(key.begin(), key.end());
    return key;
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
    for (Graphic* g : go.GetComponents<Graphic>())
        if (g->isActiveAndEnabled()) group.graphics.push_back(g);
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

EventSystem::EventSystem(World& world) : WorldModule(world) {}

EventSystem& EventSystem::current() {
    return Of(World::Current());
}

void EventSystem::Register(Canvas& canvas) {
    std::erase_if(canvases_, [](const Ref<Canvas>& r) { return !r; });
    for (const Ref<Canvas>& r : canvases_)
        if (r.Get() == &canvas) return;
    canvases_.emplace_back(&canvas);
}

void EventSystem::Unregister(Canvas& canvas) {
    std::erase_if(canvases_, [&](const Ref<Canvas>& r) { return !r || r.Identity() == &canvas; });
}

void EventSystem::RefreshCanvases() {
    std::vector<Ref<Canvas>> canvases = canvases_;
    for (const Ref<Canvas>& r : canvases)
        if (Canvas* c = r.Get()) c->UpdateRootLayout();
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
    std::vector<DrawGroup> groups;
    for (const Ref<Canvas>& r : canvases_) {
        Canvas* c = r.Get();
        if (!c || !c->isActiveAndEnabled() || c->gameObject().destroying_ || !FormsGroup(*c)) continue;
        DrawGroup g;
        g.canvas = c;
        g.overlay = c->rootCanvas().renderMode() == RenderMode::ScreenSpaceOverlay;
        g.sortingOrder = c->sortingOrder();
        g.hierarchyKey = HierarchyKey(c->gameObject());
        Collect(c->gameObject(), g, true);
        groups.push_back(std::move(g));
    }
    std::stable_sort(groups.begin(), groups.end(), DrawsAbove);
    std::vector<RaycastResult> hits;
    for (const DrawGroup& g : groups)
        for (auto it = g.graphics.rbegin(); it != g.graphics.rend(); ++it) {
            Graphic* graphic = *it;
            if (!graphic->raycastTarget()) continue;
            RectTransform* rt = graphic->rectTransform();
            if (!rt || !rt->ContainsScreenPoint(screenPoint)) continue;
            if (!CanvasGroup::AllowsRaycasts(graphic->gameObject())) continue;
            hits.push_back(
                {Ref<GameObject>(&graphic->gameObject()), Ref<Graphic>(graphic), Ref<Canvas>(g.canvas)});
        }
    return hits;
}

GameObject* EventSystem::Raycast(Vector2 screenPoint) const {
    std::vector<RaycastResult> hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front().gameObject.Get();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    if (pointerId >= 0) {
        for (const Touch& t : Input::touches())
            if (t.fingerId == pointerId) return Raycast(t.position) != nullptr;
        return false;
    }
    if (pointerId < kMouseMiddleId || !Input::mousePresent()) return false;
    return Raycast(Input::mousePosition()) != nullptr;
}

bool EventSystem::IsPointerOverGameObject() const {
    for (const Touch& t : Input::touches())
        if (Raycast(t.position)) return true;
    return Input::mousePresent() && Raycast(Input::mousePosition()) != nullptr;
}

void EventSystem::Process() {
    int64_t frame = world().clock().frameCount;
    if (frame == processedFrame_) return;
    processedFrame_ = frame;

    std::vector<Touch> touches = Input::touches();
    std::set<int> fingers;
    for (const Touch& t : touches) {
        fingers.insert(t.fingerId);
        auto [it, created] = pointers_.try_emplace(t.fingerId);
        Pointer& p = it->second;
        if (created) {
            p.data.pointerId = t.fingerId;
            p.lastPosition = t.position;
        }
        // A finger first seen mid-touch counts as pressed now.
        bool pressed = created || t.phase == TouchPhase::Began;
        bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        ProcessPointer(p, t.position, pressed, released);
        if (released) pointers_.erase(t.fingerId);
    }
    // Fingers that vanished without an end are released where they were last seen.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        if (it->first >= 0 && !fingers.count(it->first)) {
            ProcessPointer(it->second, it->second.lastPosition, false, true);
            it = pointers_.erase(it);
        } else {
            ++it;
        }
    }
    if (!touches.empty() || !Input::mousePresent()) return;

    Vector2 position = Input::mousePosition();
    const PointerEventData::InputButton buttons[] = {PointerEventData::InputButton::Left,
                                                     PointerEventData::InputButton::Right,
                                                     PointerEventData::InputButton::Middle};
    for (int b = 0; b < 3; ++b) {
        int id = kMouseLeftId - b;
        auto [it, created] = pointers_.try_emplace(id);
        Pointer& p = it->second;
        if (created) {
            p.data.pointerId = id;
            p.data.button = buttons[b];
            p.lastPosition = position;
        }
        ProcessPointer(p, position, Input::GetMouseButtonDown(b), Input::GetMouseButtonUp(b));
    }
}

void EventSystem::ProcessPointer(Pointer& p, Vector2 position, bool pressed, bool released) {
    PointerEventData& d = p.data;
    d.delta = pressed ? Vector2::zero : position - p.lastPosition;
    p.lastPosition = position;
    d.position = position;
    GameObject* hit = Raycast(position);
    d.pointerCurrentRaycast.Reset(hit);
    if (pressed) ProcessPress(p, hit);
    if (released) {
        ProcessRelease(p, d.pointerCurrentRaycast.Get());
        return;
    }
    ProcessDrag(p);
}

void EventSystem::ProcessPress(Pointer& p, GameObject* hit) {
    PointerEventData& d = p.data;
    d.eligibleForClick = true;
    d.delta = Vector2::zero;
    d.dragging = false;
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    d.pointerPressRaycast.Reset(hit);
    GameObject* pressed =
        ExecuteHierarchy<IPointerDownHandler>(hit, d, &IPointerDownHandler::OnPointerDown, "OnPointerDown");
    // A click handler without a down handler still takes the press.
    if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(d.pointerPressRaycast.Get());
    float now = Time::unscaledTime();
    if (pressed && p.lastPress.Get() == pressed && now - d.clickTime < kDoubleClickSeconds) {
        ++d.clickCount;
    } else {
        d.clickCount = 1;
    }
    d.clickTime = now;
    d.pointerPress.Reset(pressed);
    d.rawPointerPress.Reset(d.pointerPressRaycast.Get());
    d.pointerDrag.Reset(GetEventHandler<IDragHandler>(d.pointerPressRaycast.Get()));
}

void EventSystem::ProcessRelease(Pointer& p, GameObject* hit) {
    PointerEventData& d = p.data;
    // Handlers may destroy what was hit or pressed at once: hold both weakly across every call.
    const Ref<GameObject> hitRef(hit);
    Execute<IPointerUpHandler>(d.pointerPress.Get(), d, &IPointerUpHandler::OnPointerUp, "OnPointerUp");
    GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(hitRef.Get());
    const Ref<GameObject> pressed(d.pointerPress.Get());
    if (pressed && pressed.Get() == clickHandler && d.eligibleForClick)
        Execute<IPointerClickHandler>(pressed.Get(), d, &IPointerClickHandler::OnPointerClick,
                                      "OnPointerClick");
    if (d.pointerDrag && d.dragging)
        Execute<IEndDragHandler>(d.pointerDrag.Get(), d, &IEndDragHandler::OnEndDrag, "OnEndDrag");
    p.lastPress.Reset(pressed.Get());
    d.eligibleForClick = false;
    d.dragging = false;
    d.pointerPress.Reset();
    d.rawPointerPress.Reset();
    d.pointerDrag.Reset();
}

void EventSystem::ProcessDrag(Pointer& p) {
    PointerEventData& d = p.data;
    if (!d.IsPointerMoving() || !d.pointerDrag) return;
    if (!d.dragging) {
        float threshold = static_cast<float>(dragThreshold_);
        if (!d.useDragThreshold || (d.pressPosition - d.position).sqrMagnitude() >= threshold * threshold) {
            // A drag is never also a click, even when one object handles both.
            d.eligibleForClick = false;
            d.dragging = true;
            Execute<IBeginDragHandler>(d.pointerDrag.Get(), d, &IBeginDragHandler::OnBeginDrag,
                                       "OnBeginDrag");
        }
    }
    if (!d.dragging) return;
    // A drag ends the press of a different object: it gets its release now.
    if (d.pointerPress.Get() != d.pointerDrag.Get()) {
        Execute<IPointerUpHandler>(d.pointerPress.Get(), d, &IPointerUpHandler::OnPointerUp, "OnPointerUp");
        d.pointerPress.Reset();
        d.rawPointerPress.Reset();
    }
    Execute<IDragHandler>(d.pointerDrag.Get(), d, &IDragHandler::OnDrag, "OnDrag");
}

} // namespace Engine
