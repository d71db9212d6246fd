#pragma once

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <array>
#include <optional>

namespace Engine {

class Canvas;
class TypeRegistry;

// The transform of a UI object: a rectangle placed relative to its parent's rectangle.
//
// The anchors are fractions of the parent rectangle (min = max: a point, else a stretched area); the
// pivot is the fraction of this rectangle that sits at the object's position; anchoredPosition is the
// pivot's offset from the anchor reference point (the anchors interpolated by the pivot); sizeDelta is
// what the size adds to the anchored area. Under a parent that is not a RectTransform the parent
// rectangle is empty at the parent's origin.
//
// anchoredPosition is the source of truth: when the parent's rectangle changes, the local position
// follows, so the object keeps its place relative to the anchors. Setting the position directly
// (SetLocalPosition, SetPosition, tweens) moves the anchored position with it. The local x/y of the
// Transform are derived; z stays as set.
class RectTransform final : public Transform {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() = default;

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 v);
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 v);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v);

    // The rectangle in local space, relative to the pivot.
    Rect rect() const;
    // Corners in local and in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;
    // Bounds of the rectangle on the screen, in pixels with the origin at the bottom-left. Under a
    // screen-overlay canvas world space is screen space; under a world-space canvas the corners are
    // projected by the canvas camera (without one, the world x/y are returned as they are).
    Rect GetScreenRect() const;
    // The point of this rectangle's plane under a screen point, in local space; nullopt when the plane
    // is seen edge-on, behind the camera, or the world-space canvas has no camera.
    std::optional<Vector2> ScreenPointToLocalPoint(Vector2 screenPoint) const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    // Sets the size along one axis, keeping the anchors (sizeDelta absorbs the anchored part).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the rectangle to one parent edge, `inset` away from it, with the given size.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The canvas whose tree this rectangle belongs to (the nearest one up the hierarchy), if any.
    Canvas* canvas() const;

    // Values written straight into the fields (scene loading, copies) take effect here.
    void OnEnable() override;

protected:
    void OnTransformChanged() override;
    void OnParentChanged() override;

private:
    friend void RegisterUiTypes(TypeRegistry& registry);
    Rect ParentRect() const;
    Vector2 AnchorReference() const;
    // Moves the local position to where anchoredPosition says and tells the subtree.
    void Relayout();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100.f, 100.f};
    // The local x/y as last written or seen: a difference means someone moved the object directly.
    Vector2 laidOut_;
    bool relayouting_ = false;
};

} // namespace Engine
