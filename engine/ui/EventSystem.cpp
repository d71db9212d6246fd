#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawOrder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <array>
#include <functional>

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

// The handlers found on one object. Most objects have one or two: those are held without an
// allocation, so a drag costs none per frame.
class Targets {
public:
    void Add(Component& c) {
        if (count_ < held_.size()) {
            held_[count_++].Reset(&c);
        } else {
            more_.emplace_back(&c);
        }
    }
    bool empty() const { return count_ == 0; }
    template <class F> void ForEach(F&& call) const {
        for (size_t i = 0; i < count_; ++i)
            call(held_[i]);
        for (const Ref<Component>& r : more_)
            call(r);
    }

private:
    std::array<Ref<Component>, 4> held_;
    size_t count_ = 0;
    std::vector<Ref<Component>> more_;
};

// Calls the handler on every enabled component of `go` that implements it. Handlers may add, remove
// or destroy components, so the targets are taken first and checked again before each call.
template <class I>
bool Execute(GameObject* go, PointerEventData& data, void (I::*handler)(PointerEventData&),
             const char* hook) {
    if (!go || !go->activeInHierarchy() || go->destroying_) return false;
    Targets targets;
    for (const auto& c : go->components())
        if (!c->destroying_ && c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) targets.Add(*c);
    targets.ForEach([&](const Ref<Component>& r) {
        Component* c = r.Get();
        if (!c || !c->isActiveAndEnabled()) return;
        I* h = dynamic_cast<I*>(c);
        auto call = [&] { (h->*handler)(data); };
        // By reference: the guard's function wrapper then holds no copy of the call on the heap.
        World::Guard(*c, hook, std::ref(call));
    });
    return !targets.empty();
}

template <class I>
GameObject* ExecuteHierarchy(GameObject* go, PointerEventData& data, void (I::*handler)(PointerEventData&),
                             const char* hook) {
    GameObject* target = GetEventHandler<I>(go);
    if (target) Execute<I>(target, data, handler, hook);
    return target;
}

} // namespace

// The draw order is reused from one hit test to the next, its lists keeping their capacity.
struct EventSystem::Scratch {
    DrawOrder order;
    bool busy = false;
};

EventSystem::EventSystem(World& world) : WorldModule(world), scratch_(std::make_unique<Scratch>()) {}
EventSystem::~EventSystem() = default;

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

GameObject* EventSystem::Hit(Vector2 screenPoint, std::vector<RaycastResult>* all) const {
    // Nothing below calls a component hook, so a hit test never runs inside another; fresh buffers
    // keep it correct should one ever do.
    Scratch fresh;
    Scratch& s = scratch_->busy ? fresh : *scratch_;
    s.busy = true;
    struct Release {
        Scratch& s;
        ~Release() { s.busy = false; }
    } release{s};

    s.order.Build(canvases_);
    GameObject* front = nullptr;
    for (const DrawGroup* g : s.order.frontFirst())
        for (auto it = g->graphics.rbegin(); it != g->graphics.rend(); ++it) {
            Graphic* graphic = *it;
            if (!graphic->raycastTarget()) continue;
            RectTransform* rt = graphic->rectTransform();
            if (!rt || !rt->ContainsScreenPoint(screenPoint)) continue;
            if (!CanvasGroup::AllowsRaycasts(graphic->gameObject())) continue;
            if (!front) front = &graphic->gameObject();
            if (!all) return front;
            all->push_back(
                {Ref<GameObject>(&graphic->gameObject()), Ref<Graphic>(graphic), Ref<Canvas>(g->canvas)});
        }
    return front;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
    std::vector<RaycastResult> hits;
    Hit(screenPoint, &hits);
    return hits;
}

GameObject* EventSystem::Raycast(Vector2 screenPoint) const {
    return Hit(screenPoint, nullptr);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    if (pointerId >= 0) {
        for (int i = 0, n = Input::touchCount(); i < n; ++i)
            if (Touch t = Input::GetTouch(i); t.fingerId == pointerId) return Raycast(t.position) != nullptr;
        return false;
    }
    if (pointerId < kMouseMiddleId || !Input::mousePresent()) return false;
    return Raycast(Input::mousePosition()) != nullptr;
}

bool EventSystem::IsPointerOverGameObject() const {
    for (int i = 0, n = Input::touchCount(); i < n; ++i)
        if (Raycast(Input::GetTouch(i).position)) return true;
    return Input::mousePresent() && Raycast(Input::mousePosition()) != nullptr;
}

void EventSystem::Process() {
    int64_t frame = world().clock().frameCount;
    if (frame == processedFrame_) return;
    processedFrame_ = frame;

    // The frame's touches stay as they are while handlers run: what they inject waits a frame.
    const int touchCount = Input::touchCount();
    for (int i = 0; i < touchCount; ++i) {
        const Touch t = Input::GetTouch(i);
        auto [it, created] = pointers_.try_emplace(t.fingerId);
        Pointer& p = it->second;
        p.seenFrame = frame;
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
        if (it->first >= 0 && it->second.seenFrame != frame) {
            ProcessPointer(it->second, it->second.lastPosition, false, true);
            it = pointers_.erase(it);
        } else {
            ++it;
        }
    }
    if (touchCount > 0 || !Input::mousePresent()) return;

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
