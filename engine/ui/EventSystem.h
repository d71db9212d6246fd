#pragma once

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEventData.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace Engine {

class Canvas;
class Graphic;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Ref<Canvas> canvas; // the canvas whose sorting placed the hit
};

// Turns the frame's touches (or, on desktop devices without touches, the mouse) into pointer events
// for the UI: down, up, click, begin-drag, drag, end-drag. Every finger is its own pointer.
//
// Hit-testing goes front to back in draw order: screen-overlay canvases above world-space ones, then
// higher sortingOrder, then later in the hierarchy (later siblings draw on top). The first raycast
// target under the point is the hit, so an image that is a raycast target blocks everything behind it.
// Graphics that are not raycast targets, inactive or disabled, or under a canvas group that does not
// block raycasts, are transparent.
//
// The dispatch runs once per frame after Update, so a handler's effects are seen by the next frame's
// Update. Canvases register themselves; the module is made on first use.
class EventSystem final : public WorldModule {
public:
    static constexpr int kMouseLeftId = -1;
    static constexpr int kMouseRightId = -2;
    static constexpr int kMouseMiddleId = -3;

    explicit EventSystem(World& world);
    ~EventSystem() override;
    ModuleOrder order() const override { return ModuleOrder::UiDispatch; }
    static EventSystem& Of(World& world) { return world.Module<EventSystem>(); }
    // The current world's.
    static EventSystem& current();

    // Movement in pixels before a press turns into a drag.
    int pixelDragThreshold() const { return dragThreshold_; }
    void SetPixelDragThreshold(int pixels) { dragThreshold_ = pixels < 0 ? 0 : pixels; }

    // Whether the pointer is over a raycast target now: a finger by id, or the mouse (kMouseLeftId).
    // Without an argument: any finger on the screen, or the mouse on a desktop device.
    bool IsPointerOverGameObject() const;
    bool IsPointerOverGameObject(int pointerId) const;

    // Every raycast target under the point, front first.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    // The front hit, or null.
    GameObject* Raycast(Vector2 screenPoint) const;

    // One dispatch of the current frame's input; runs at most once per frame.
    void Process();
    void AfterUpdate() override { Process(); }

    // Engine internals: canvases come and go, the screen changes size.
    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    void RefreshCanvases();
    // The enabled canvases, in the order they were enabled (dead handles may be among them).
    const std::vector<Ref<Canvas>>& canvases() const { return canvases_; }

private:
    struct Pointer {
        PointerEventData data;
        Vector2 lastPosition;      // from the device, whatever handlers did to data.position
        Ref<GameObject> lastPress; // for counting double clicks
        int64_t seenFrame = -1;    // the last frame whose touches held this finger
    };
    struct Scratch;
    // The hits under the point, front first, into `all` when given; else only the front one is
    // looked for. Returns the front hit.
    GameObject* Hit(Vector2 screenPoint, std::vector<RaycastResult>* all) const;
    void ProcessPointer(Pointer& p, Vector2 position, bool pressed, bool released);
    void ProcessPress(Pointer& p, GameObject* hit);
    void ProcessRelease(Pointer& p, GameObject* hit);
    void ProcessDrag(Pointer& p);

    std::vector<Ref<Canvas>> canvases_;
    std::map<int, Pointer> pointers_;
    // Buffers of the hit test, kept so that a held finger costs no allocation per frame.
    std::unique_ptr<Scratch> scratch_;
    int dragThreshold_ = 10;
    int64_t processedFrame_ = -1;
};

} // namespace Engine
