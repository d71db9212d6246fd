#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Text.h"

#include <vector>

namespace Engine {

class RectTransform;
class TypeRegistry;

struct RectOffset {
    float left = 0.f, right = 0.f, top = 0.f, bottom = 0.f;
};

// Base of the layout groups: places the active UI children of its object, in sibling order, inside
// its rectangle less the padding, and knows the size they need (see ContentSizeFitter). Children are
// anchored to the top-left corner as they are placed. The group lays out when enabled and in every
// LateUpdate, so children added, removed or hidden during a frame are in place before the cameras and
// the GUI; Rebuild lays out at once. Fields may be changed at any time.
class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void Rebuild();
    // The size of this rectangle that holds the children, padding included; along the vertical axis
    // it may depend on the present width (a grid's rows).
    float PreferredSize(int axis);

    void OnEnable() override { Rebuild(); }
    void LateUpdate() override { Rebuild(); }

protected:
    RectTransform* rectTransform() const;
    // The children placed, refreshed by Rebuild and PreferredSize.
    const std::vector<RectTransform*>& Children();
    // Where the children go: x from the left edge, y down from the top edge, each of size `size`.
    static void Place(RectTransform& child, int axis, float inset, float size);
    // The fraction of spare room left before the children along an axis (0 left / top, 1 right /
    // bottom), from childAlignment.
    float AlignFraction(int axis) const;
    float InnerSize(int axis) const;
    float PaddingStart(int axis) const { return axis == 0 ? padding.left : padding.top; }
    float PaddingTotal(int axis) const {
        return axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    }

    virtual float ChildrenSize(int axis) = 0;
    virtual void Arrange() = 0;

private:
    std::vector<RectTransform*> children_; // kept between frames, so a steady layout allocates nothing
};

// A row (horizontal) or a column (vertical) of children, `spacing` apart. With force-expand, spare
// room along an axis is shared among the children's slots (with control of the size, the children
// grow to their slots); otherwise the children keep their sizes and childAlignment places the row.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.f;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

protected:
    explicit HorizontalOrVerticalLayoutGroup(int axis) : axis_(axis) {}
    float ChildrenSize(int axis) override;
    void Arrange() override;

private:
    bool Controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
    bool Expands(int axis) const { return axis == 0 ? childForceExpandWidth : childForceExpandHeight; }
    int axis_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
};

// Children in cells of `cellSize`, filled row by row (or column by column) from `startCorner`. The
// number of columns (or rows) is fixed by the constraint, or as many as fit the width (height).
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100.f, 100.f};
    Vector2 spacing;
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

protected:
    float ChildrenSize(int axis) override;
    void Arrange() override;

private:
    // Columns and rows for the present size (as many as hold children).
    void CellCounts(int count, int& columns, int& rows) const;
    int Fit(int axis) const;
};

// Sizes its rectangle to what the layout group on the same object needs, along the axes asked (a
// list of cards in a scroll view grows with its cards).
class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

void RegisterLayoutTypes(TypeRegistry& registry);

} // namespace Engine
