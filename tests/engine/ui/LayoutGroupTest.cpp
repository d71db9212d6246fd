/*
 * Checks where row, column and grid layout groups put their children, and how a list inside a
 * scroll view sizes itself and scrolls. Each test builds a parent with children, sets the group's
 * fields, steps one frame so that the layout is applied, and compares the children's rectangles
 * with hand-computed ones. Those are measured from the parent's top-left corner with y growing
 * downwards, so the expected numbers do not depend on where the parent sits on the screen.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/testkit/TestWorld.h"
#include "tests/testkit/UiDriver.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace Engine;
using UiTest::MakeImage;
using UiTest::MakeRect;

namespace {

// A child's rectangle measured from its parent's top-left corner: left, top, width, height.
Rect FromTopLeft(const RectTransform& child) {
    // The cast is unchecked: the child must have a parent, and that parent must be a
    // RectTransform.
    const auto& parent = static_cast<const RectTransform&>(*child.parent());
    auto p = parent.GetWorldCorners();
    auto c = child.GetWorldCorners();
    // Corner 0 is the bottom left, 1 the top left and 2 the top right. World y grows upwards, so
    // the child's top is subtracted from the parent's to get a distance down: 1010 - 1005 = 5.
    return {c[1].x - p[1].x, p[1].y - c[1].y, c[2].x - c[1].x, c[1].y - c[0].y};
}

// Keeps the order of its input, so the result can be compared with a table entry by entry.
std::vector<Rect> Places(const std::vector<RectTransform*>& children) {
    std::vector<Rect> out;
    for (const RectTransform* child : children)
        out.push_back(FromTopLeft(*child));
    return out;
}

// A canvas with one centred panel and a number of equal children. The canvas has to stay declared
// above the panel: members are initialized in declaration order, and the panel's initializer uses
// the canvas.
struct Panel {
    Canvas& canvas = UiTest::MakeCanvas();
    RectTransform& panel;
    std::vector<RectTransform*> children;

    Panel(Vector2 size, int count, Vector2 childSize)
        : panel(MakeRect("Panel", &canvas.transform(), {.size = size})) {
        // Creation order is also the order in which the groups place the children.
        for (int i = 0; i < count; ++i)
            children.push_back(&MakeRect("Child", &panel, {.size = childSize}));
    }
};

TEST(LayoutGroupTest, RowsAndColumnsShareOutSpareRoomOrAlignTheChildren) {
    struct Case {
        const char* name;
        std::function<void(HorizontalOrVerticalLayoutGroup&)> setUp;
        std::vector<Rect> places;
    };
    // A 400 x 100 row, padding 10 / 10 / 5 / 5, spacing 10, three 50 x 30 children: 210 spare.
    const Case cases[] = {
        {"slots expand, children keep their size", {}, {{10, 5, 50, 30}, {140, 5, 50, 30}, {270, 5, 50, 30}}},
        {"children grow to their slots",
         [](HorizontalOrVerticalLayoutGroup& g) {
             // The group now sets the sizes too: a slot is 50 + 210 / 3 = 120 wide, and 100 less
             // the padding of 5 + 5 is 90 high.
             g.childControlWidth = true;
             g.childControlHeight = true;
         },
         {{10, 5, 120, 90}, {140, 5, 120, 90}, {270, 5, 120, 90}}},
        {"centred",
         [](HorizontalOrVerticalLayoutGroup& g) {
             // Without expansion the row is packed, 3 * 50 + 2 * 10 = 170 wide in the 380 between
             // the paddings, so it starts at 10 + (380 - 170) / 2 = 115. Downwards it is 5 + (90 -
             // 30) / 2 = 35.
             g.childForceExpandWidth = false;
             g.childForceExpandHeight = false;
             g.childAlignment = TextAnchor::MiddleCenter;
         },
         {{115, 35, 50, 30}, {175, 35, 50, 30}, {235, 35, 50, 30}}},
        {"lower right",
         [](HorizontalOrVerticalLayoutGroup& g) {
             // Height expansion stays on, but the group does not control the height, so the
             // children keep their 30 and sit at the bottom of the slot: 5 + 90 - 30 = 65.
             g.childForceExpandWidth = false;
             g.childAlignment = TextAnchor::LowerRight;
         },
         {{220, 65, 50, 30}, {280, 65, 50, 30}, {340, 65, 50, 30}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Testkit::TestWorld tw;
        Panel p({400, 100}, 3, {50, 30});
        auto& row = p.panel.gameObject().AddComponent<HorizontalLayoutGroup>();
        row.padding = {10, 10, 5, 5};
        row.spacing = 10;
        // An empty setUp stands for the defaults; calling an empty std::function would throw.
        if (c.setUp) c.setUp(row);
        tw.StepFrames(1);
        EXPECT_EQ(Places(p.children), c.places);
    }

    // A column is the same turned: children stacked down from the top.
    Testkit::TestWorld tw;
    Panel p({100, 400}, 2, {30, 50});
    auto& column = p.panel.gameObject().AddComponent<VerticalLayoutGroup>();
    column.spacing = 10;
    // Packed from the top, the second child starts at 50 + 10 = 60. The children stay 30 wide,
    // since the width is not controlled.
    column.childForceExpandHeight = false;
    tw.StepFrames(1);
    EXPECT_EQ(Places(p.children), (std::vector<Rect>{{0, 0, 30, 50}, {0, 60, 30, 50}}));
}

TEST(LayoutGroupTest, GridsFillCellsFromTheStartCornerAlongTheStartAxis) {
    using G = GridLayoutGroup;
    struct Case {
        const char* name;
        std::function<void(G&)> setUp;
        // The start corner changes the order in which cells are filled, not where the block of
        // cells lies: from the upper right the first child is at x 220, the third column, not at
        // 330 - 100 = 230. Centring shifts the whole block by (330 - 320) / 2 = 5 and (200 - 110)
        // / 2 = 45, and the short last row still fills from the left.
        std::vector<Vector2> cells; // top-left of each child
    };
    // A 330 x 200 panel, five 100 x 50 cells 10 apart: three fit in a row.
    const Case cases[] = {
        {"as many columns as fit", {}, {{0, 0}, {110, 0}, {220, 0}, {0, 60}, {110, 60}}},
        {"fixed column count",
         [](G& g) {
             // Two columns although three would fit, so the fifth child opens a third row at 2 *
             // 60 = 120.
             g.constraint = G::Constraint::FixedColumnCount;
             g.constraintCount = 2;
         },
         {{0, 0}, {110, 0}, {0, 60}, {110, 60}, {0, 120}}},
        {"from the upper right",
         [](G& g) { g.startCorner = G::Corner::UpperRight; },
         {{220, 0}, {110, 0}, {0, 0}, {220, 60}, {110, 60}}},
        {"from the lower left",
         [](G& g) { g.startCorner = G::Corner::LowerLeft; },
         {{0, 60}, {110, 60}, {220, 60}, {0, 0}, {110, 0}}},
        {"column by column, two rows",
         [](G& g) {
             // Filling runs down first: the second child is below the first, and the fifth starts
             // a third column.
             g.startAxis = G::Axis::Vertical;
             g.constraint = G::Constraint::FixedRowCount;
             g.constraintCount = 2;
         },
         {{0, 0}, {0, 60}, {110, 0}, {110, 60}, {220, 0}}},
        {"centred",
         [](G& g) { g.childAlignment = TextAnchor::MiddleCenter; },
         {{5, 45}, {115, 45}, {225, 45}, {5, 105}, {115, 105}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Testkit::TestWorld tw;
        Panel p({330, 200}, 5, {20, 20});
        auto& grid = p.panel.gameObject().AddComponent<G>();
        // Three cells take 3 * 100 + 2 * 10 = 320 of the 330; a fourth would need 430.
        grid.cellSize = {100, 50};
        grid.spacing = {10, 10};
        if (c.setUp) c.setUp(grid);
        tw.StepFrames(1);
        std::vector<Vector2> cells;
        for (const Rect& r : Places(p.children)) {
            cells.push_back({r.x, r.y});
            // The cell size replaces the children's own 20 x 20.
            EXPECT_EQ(Vector2(r.width, r.height), Vector2(100, 50));
        }
        EXPECT_EQ(cells, c.cells);
    }
}

// The upgrade list: cards in a column inside a scroll view, the content growing with its cards.
TEST(LayoutGroupTest, ACardListInAScrollViewGrowsWithItsCardsAndScrolls) {
    Testkit::TestWorld tw;
    Canvas& canvas = UiTest::MakeCanvas();
    // A 300 x 500 viewport in the middle of the screen: top edge at y 1210, left edge at x 390.
    Image& viewport = MakeImage("Viewport", canvas.transform(), {.size = {300, 500}});
    // Anchors and pivot are both on the viewport's top edge, so a growing height extends the
    // content downwards while its top stays put.
    RectTransform& content =
        MakeRect("Content", &viewport.transform(),
                 {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .size = {0, 0}});
    auto& list = content.gameObject().AddComponent<VerticalLayoutGroup>();
    list.padding = {5, 5, 10, 10};
    list.spacing = 20;
    // Makes the cards 300 - 5 - 5 = 290 wide instead of their own 100.
    list.childControlWidth = true;
    list.childForceExpandHeight = false;
    auto& fitter = content.gameObject().AddComponent<ContentSizeFitter>();
    // Takes the height from what the list needs for its cards; the content itself is given a
    // height of zero.
    fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    auto& scroll = viewport.gameObject().AddComponent<ScrollRect>();
    scroll.SetContent(&content);
    scroll.SetHorizontal(false);

    std::vector<RectTransform*> cards;
    auto addCard = [&] { cards.push_back(MakeImage("Card", content, {.size = {100, 80}}).rectTransform()); };
    for (int i = 0; i < 4; ++i)
        addCard();
    cards[1]->gameObject().SetActive(false); // a hidden card takes no place
    tw.StepFrames(1);
    // The hidden card costs neither its 80 nor a gap, which leaves 300, less than the viewport's
    // 500.
    EXPECT_FLOAT_EQ(content.rect().height, 10 + 3 * 80 + 2 * 20 + 10);
    EXPECT_EQ(FromTopLeft(*cards[0]), Rect(5, 10, 290, 80));
    EXPECT_EQ(FromTopLeft(*cards[2]), Rect(5, 110, 290, 80));
    EXPECT_EQ(FromTopLeft(*cards[3]), Rect(5, 210, 290, 80));

    // The card returns to its old place as the second, so the last one has five before it: 10 + 5
    // * (80 + 20) = 510.
    cards[1]->gameObject().SetActive(true);
    addCard();
    addCard();
    tw.StepFrames(1);
    EXPECT_FLOAT_EQ(content.rect().height, 10 + 6 * 80 + 5 * 20 + 10);
    EXPECT_EQ(FromTopLeft(*cards[5]), Rect(5, 510, 290, 80));

    // 100 pixels of content below the viewport: a long drag up scrolls by that much and no more.
    Testkit::UiDriver finger(tw.world());
    finger.Drag({540, 900}, {540, 1200}, 5);
    // The finger travels 300 up, but 600 of content in a 500-high viewport leaves only 100 to
    // scroll.
    EXPECT_FLOAT_EQ(content.GetWorldCorners()[1].y, 1210 + 100);
    // Zero is the bottom end of the scroll range.
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0);
}

} // namespace
