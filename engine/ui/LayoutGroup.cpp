/*
 * Sizes and places the UI children of an object as a row, a column or a grid. Rebuild drives it:
 * an enabled ContentSizeFitter on the same object first resizes the rectangle from ChildrenSize,
 * then Arrange measures the result through InnerSize and hands each child's inset and size to
 * Place. Both work on the one child list that Children refills. Axis 0 is horizontal and 1
 * vertical throughout.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

using Edge = RectTransform::Edge;

float SizeOf(const RectTransform& rt, int axis) {
    Rect r = rt.rect();
    return axis == 0 ? r.width : r.height;
}

} // namespace

RectTransform* LayoutGroup::rectTransform() const {
    return dynamic_cast<RectTransform*>(&transform());
}

// Returns the group's own list, refilled on each call, so calling it again while looping over the
// result would break the loop. Children without a RectTransform are left out.
const std::vector<RectTransform*>& LayoutGroup::Children() {
    children_.clear();
    for (Transform* child : transform().children())
        if (auto* rt = dynamic_cast<RectTransform*>(child); rt && rt->gameObject().activeSelf())
            children_.push_back(rt);
    return children_;
}

// The top edge is anchor 1 with y growing upwards, so a vertical inset turns negative: inset 10,
// size 40 and pivot y 0.5 give -10 - 20 = -30. The formula must match the one in
// SetInsetAndSizeFromParentEdge, or the exact comparison below would miss unchanged places.
void LayoutGroup::Place(RectTransform& child, int axis, float inset, float size) {
    const float anchor = axis == 0 ? 0.f : 1.f;
    const float position =
        axis == 0 ? inset + size * child.pivot().x : -inset - size * (1.f - child.pivot().y);
    // Unchanged places are not written again: a steady layout moves nothing.
    if (child.anchorMin()[axis] == anchor && child.anchorMax()[axis] == anchor &&
        child.sizeDelta()[axis] == size && child.anchoredPosition()[axis] == position)
        return;
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? Edge::Left : Edge::Top, inset, size);
}

// Reads the enum value as row times three plus column, so TextAnchor must keep that order: value 7
// gives 7 % 3 = 1, so 0.5 across, and 7 / 3 = 2, so 1 down.
float LayoutGroup::AlignFraction(int axis) const {
    const int anchor = static_cast<int>(childAlignment);
    return static_cast<float>(axis == 0 ? anchor % 3 : anchor / 3) / 2.f;
}

float LayoutGroup::InnerSize(int axis) const {
    RectTransform* rt = rectTransform();
    return rt ? SizeOf(*rt, axis) - PaddingTotal(axis) : 0.f;
}

float LayoutGroup::PreferredSize(int axis) {
    Children();
    return PaddingTotal(axis) + ChildrenSize(axis);
}

void LayoutGroup::Rebuild() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    // The fitter only holds settings; the resizing happens here, and before Arrange, which reads
    // the new rectangle.
    if (auto* fitter = GetComponent<ContentSizeFitter>(); fitter && fitter->enabled()) {
        // Width first: a grid's rows follow from it.
        if (fitter->horizontalFit == ContentSizeFitter::FitMode::PreferredSize) {
            float width = PreferredSize(0);
            if (SizeOf(*rt, 0) != width)
                rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, width);
        }
        if (fitter->verticalFit == ContentSizeFitter::FitMode::PreferredSize) {
            float height = PreferredSize(1);
            if (SizeOf(*rt, 1) != height)
                rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
        }
    }
    Children();
    Arrange();
}

// ---- rows and columns ----------------------------------------------------------------------------

float HorizontalOrVerticalLayoutGroup::ChildrenSize(int axis) {
    // Along the group's axis the sizes add up, across it the largest counts: widths 50, 70 and 30
    // with spacing 10 need 170 in a row, but 70 in a column. Present sizes are read, so those
    // Arrange has written count next time.
    const std::vector<RectTransform*>& children = Children();
    float total = 0.f;
    for (RectTransform* child : children)
        total = axis == axis_ ? total + SizeOf(*child, axis) : std::max(total, SizeOf(*child, axis));
    if (axis == axis_ && children.size() > 1) total += spacing * static_cast<float>(children.size() - 1);
    return total;
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
    const std::vector<RectTransform*>& children = Children();
    if (children.empty()) return;
    const int main = axis_, cross = 1 - axis_;
    const float n = static_cast<float>(children.size());
    float own = 0.f;
    for (RectTransform* child : children)
        own += SizeOf(*child, main);
    // Negative when the children do not fit. With 300 inside, children of 50 and 70 and spacing
    // 10, room is 170: expanding adds 85 to each slot, giving 135 + 10 + 155 = 300.
    const float room = InnerSize(main) - spacing * (n - 1.f) - own;
    // Spare room goes to the slots when they expand, else before the row as the alignment says.
    const float extra = Expands(main) && room > 0.f ? room / n : 0.f;
    // Negative room shifts a row that does not expand: centred children overflow both ends
    // equally. An expanding row starts at the padding and overflows the far end.
    float cursor = PaddingStart(main) + (Expands(main) ? 0.f : room * AlignFraction(main));
    const float crossRoom = InnerSize(cross);
    for (RectTransform* child : children) {
        const float slot = SizeOf(*child, main) + extra;
        // A controlled child fills its slot, which leaves no offset to align below; any other
        // keeps its size and is aligned inside the slot.
        const float size = Controls(main) ? slot : SizeOf(*child, main);
        const float crossSize = Controls(cross) && Expands(cross) ? crossRoom : SizeOf(*child, cross);
        Place(*child, main, cursor + (slot - size) * AlignFraction(main), size);
        Place(*child, cross, PaddingStart(cross) + (crossRoom - crossSize) * AlignFraction(cross), crossSize);
        cursor += slot + spacing;
    }
}

// ---- grid ----------------------------------------------------------------------------------------

int GridLayoutGroup::Fit(int axis) const {
    // n cells take n * cell + (n - 1) * spacing, so one more spacing makes whole steps: 320
    // inside, cells of 100 and spacing 10 give 330 / 110 = 3. The 0.001 keeps rounding from losing
    // a cell that just fits.
    const float step = cellSize[axis] + spacing[axis];
    if (!(step > 0.f)) return 1;
    return std::max(1, static_cast<int>(std::floor((InnerSize(axis) + spacing[axis] + 0.001f) / step)));
}

// The fixed cases round the other count up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows. The
// flexible case ignores the child count.
void GridLayoutGroup::CellCounts(int count, int& columns, int& rows) const {
    const int k = std::max(1, constraintCount);
    switch (constraint) {
    case Constraint::FixedColumnCount:
        columns = k;
        rows = (count + k - 1) / k;
        break;
    case Constraint::FixedRowCount:
        rows = k;
        columns = (count + k - 1) / k;
        break;
    case Constraint::Flexible:
        columns = Fit(0);
        rows = Fit(1);
        break;
    }
}

float GridLayoutGroup::ChildrenSize(int axis) {
    const int n = static_cast<int>(Children().size());
    const int k = std::max(1, constraintCount);
    int cells = 0;
    // A flexible width cannot use Fit, as the width is what is being asked; it aims at a square,
    // so 7 children give ceil(2.65) = 3 columns. The flexible height counts rows for the columns
    // that fit now: with 4, (7 + 3) / 4 = 2.
    if (axis == 0) {
        cells = constraint == Constraint::FixedColumnCount ? k
                : constraint == Constraint::FixedRowCount  ? (n + k - 1) / k
                                                           : static_cast<int>(std::ceil(std::sqrt(n)));
    } else {
        cells = constraint == Constraint::FixedColumnCount ? (n + k - 1) / k
                : constraint == Constraint::FixedRowCount  ? k
                                                           : (n + Fit(0) - 1) / Fit(0);
    }
    if (cells <= 0) return 0.f;
    return static_cast<float>(cells) * cellSize[axis] + static_cast<float>(cells - 1) * spacing[axis];
}

void GridLayoutGroup::Arrange() {
    const std::vector<RectTransform*>& children = Children();
    const int n = static_cast<int>(children.size());
    // From here n is at least 1, so the upper bounds of the clamps below never fall under 1, which
    // std::clamp requires.
    if (n == 0) return;
    int columns = 1, rows = 1;
    CellCounts(n, columns, rows);
    const bool byRows = startAxis == Axis::Horizontal;
    const int perLine = std::max(1, byRows ? columns : rows);
    const int lines = (n + perLine - 1) / perLine;
    // Leaves out empty cells, so that alignment moves the block the children form: 2 children
    // placed by rows where 5 columns fit use 2 columns.
    const int usedColumns = byRows ? std::clamp(columns, 1, n) : std::clamp(columns, 1, lines);
    const int usedRows = byRows ? std::clamp(rows, 1, lines) : std::clamp(rows, 1, n);
    const int used[2] = {usedColumns, usedRows};
    float start[2];
    for (int axis = 0; axis < 2; ++axis) {
        const float needed = static_cast<float>(used[axis]) * cellSize[axis] +
                             static_cast<float>(used[axis] - 1) * spacing[axis];
        start[axis] = PaddingStart(axis) + (InnerSize(axis) - needed) * AlignFraction(axis);
    }
    const int corner = static_cast<int>(startCorner);
    for (int i = 0; i < n; ++i) {
        // With 3 per line, child 5 is at column 2, row 1 by rows, and at column 1, row 2 by
        // columns.
        int cell[2] = {byRows ? i % perLine : i / perLine, byRows ? i / perLine : i % perLine};
        // Relies on the order of Corner: odd values are the right corners, 2 and 3 the lower ones.
        // From the right, with 3 used columns, child 0 goes to column 2.
        if (corner % 2 == 1) cell[0] = usedColumns - 1 - cell[0];
        if (corner / 2 == 1) cell[1] = usedRows - 1 - cell[1];
        for (int axis = 0; axis < 2; ++axis)
            Place(*children[static_cast<size_t>(i)], axis,
                  start[axis] + static_cast<float>(cell[axis]) * (cellSize[axis] + spacing[axis]),
                  cellSize[axis]);
    }
}

// A new field or enum value needs its own entry here. The row or column axis is not a field, as
// the constructors fix it.
void RegisterLayoutTypes(TypeRegistry& registry) {
    registry.Class<RectOffset>("Engine.RectOffset")
        .Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
    registry.Class<LayoutGroup>("Engine.LayoutGroup")
        .Base<Component>()
        .Abstract()
        .Field("padding", &LayoutGroup::padding)
        .Field("childAlignment", &LayoutGroup::childAlignment);
    registry.Class<HorizontalOrVerticalLayoutGroup>("Engine.HorizontalOrVerticalLayoutGroup")
        .Base<LayoutGroup>()
        .Abstract()
        .Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
        .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
    registry.Class<HorizontalLayoutGroup>("Engine.HorizontalLayoutGroup")
        .Base<HorizontalOrVerticalLayoutGroup>();
    registry.Class<VerticalLayoutGroup>("Engine.VerticalLayoutGroup").Base<HorizontalOrVerticalLayoutGroup>();
    registry.Enum<GridLayoutGroup::Corner>("Engine.GridLayoutGroup.Corner")
        .Value("UpperLeft", GridLayoutGroup::Corner::UpperLeft)
        .Value("UpperRight", GridLayoutGroup::Corner::UpperRight)
        .Value("LowerLeft", GridLayoutGroup::Corner::LowerLeft)
        .Value("LowerRight", GridLayoutGroup::Corner::LowerRight);
    registry.Enum<GridLayoutGroup::Axis>("Engine.GridLayoutGroup.Axis")
        .Value("Horizontal", GridLayoutGroup::Axis::Horizontal)
        .Value("Vertical", GridLayoutGroup::Axis::Vertical);
    registry.Enum<GridLayoutGroup::Constraint>("Engine.GridLayoutGroup.Constraint")
        .Value("Flexible", GridLayoutGroup::Constraint::Flexible)
        .Value("FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount)
        .Value("FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount);
    registry.Class<GridLayoutGroup>("Engine.GridLayoutGroup")
        .Base<LayoutGroup>()
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("startCorner", &GridLayoutGroup::startCorner)
        .Field("startAxis", &GridLayoutGroup::startAxis)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
    registry.Enum<ContentSizeFitter::FitMode>("Engine.ContentSizeFitter.FitMode")
        .Value("Unconstrained", ContentSizeFitter::FitMode::Unconstrained)
        .Value("PreferredSize", ContentSizeFitter::FitMode::PreferredSize);
    registry.Class<ContentSizeFitter>("Engine.ContentSizeFitter")
        .Base<Component>()
        .Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit);
}

} // namespace Engine
