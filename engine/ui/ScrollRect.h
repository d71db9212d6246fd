#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventInterfaces.h"

namespace Engine {

class RectTransform;
class TypeRegistry;

// A scroll view: dragging inside the viewport moves `content` with the pointer, along the enabled
// axes, kept so that the content never leaves a gap at the viewport's edges (content smaller than the
// viewport stays put). No inertia or elastic overshoot. The drag handlers are virtual so that a
// derived view can filter the events or change their position before passing them on.
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    RectTransform* content() const { return content_.Get(); }
    void SetContent(RectTransform* content) { content_.Reset(content); }
    // The visible area; this object's rectangle when none is set.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* viewport) { viewport_.Reset(viewport); }
    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool value) { horizontal_ = value; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool value) { vertical_ = value; }

    // 0 shows the content's left (bottom) edge, 1 its right (top) edge.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

    bool isDragging() const { return dragging_; }

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnDisable() override;

private:
    friend void RegisterUiTypes(TypeRegistry& registry);
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
    };
    // Viewport and content rectangles in the viewport's space; content grown to the viewport where it
    // is smaller, around its pivot.
    bool ComputeBounds(Bounds& view, Bounds& content) const;
    // Moves the content by a vector of the viewport's space.
    void MoveContent(Vector2 viewDelta);
    // How far the content must move (viewport space) so it covers the viewport edges it can.
    Vector2 ClampOffset(const Bounds& view, const Bounds& content) const;
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(float value, int axis);
    bool PointerInViewSpace(Vector2 screenPoint, Vector2& local) const;

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    bool dragging_ = false;
    Vector2 pointerStart_; // viewport space
    Vector2 contentStart_; // content position (viewport space) at the start of the drag
};

} // namespace Engine
