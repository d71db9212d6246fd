/*
 * Checks the screen rectangles that anchors, pivot, offset, size, scale and canvas scaling
 * produce, against values worked out by hand. A table builds one element per case on a fresh
 * canvas, compares its rectangle, and then derives the edges again from world position, scale and
 * pivot. A second test changes sizes, screen, position and parents on live objects and follows the
 * effect on the layout. No frame is stepped in either test, so a read has to reflect the latest
 * change at once.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Screen.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/testkit/TestWorld.h"

#include <functional>
#include <gtest/gtest.h>

using namespace Engine;
using UiTest::Layout;
using UiTest::MakeRect;

namespace {

// Compares with a tolerance, since anchors and scales are worked out in floats. A failure is
// reported at a line in here, so in the table test it is the scoped trace that tells which case
// failed.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

TEST(RectTransformTest, ScreenRectanglesMatchHandComputedValues) {
    struct Case {
        const char* name;
        int screenW, screenH;
        // Builds the element under the canvas; may add a scaler to it.
        std::function<RectTransform&(Canvas&)> build;
        Rect expected; // screen pixels, origin bottom-left
    };
    // The lambdas spell out their return type because deduction would drop the reference and
    // return a RectTransform by value.
    const Case cases[] = {
        {"centred",
         1080,
         1920,
         [](Canvas& c) -> RectTransform& {
             // No anchors or pivot are given, and the defaults put both in the centre: 540 - 200 /
             // 2 = 440 and 960 - 100 / 2 = 910.
             return MakeRect("e", &c.transform(), {.size = {200, 100}});
         },
         {440, 910, 200, 100}},
        {"bottom-left pivot and anchors",
         1080,
         1920,
         [](Canvas& c) -> RectTransform& {
             // With anchors and pivot in the same corner, the offset is simply the distance
             // between the two corners.
             return MakeRect("e", &c.transform(),
                             {.anchorMin = {0, 0},
                              .anchorMax = {0, 0},
                              .pivot = {0, 0},
                              .anchored = {10, 20},
                              .size = {100, 50}});
         },
         {10, 20, 100, 50}},
        {"top-right pivot and anchors",
         1080,
         1920,
         [](Canvas& c) -> RectTransform& {
             // Offsets count right and up from any corner, so moving inwards from this one takes
             // negative values: 1080 - 10 - 100 = 970 and 1920 - 20 - 50 = 1850.
             return MakeRect("e", &c.transform(),
                             {.anchorMin = {1, 1},
                              .anchorMax = {1, 1},
                              .pivot = {1, 1},
                              .anchored = {-10, -20},
                              .size = {100, 50}});
         },
         {970, 1850, 100, 50}},
        {"stretched with margins",
         1080,
         1920,
         [](Canvas& c) -> RectTransform& {
             // With separate anchors the size is added to the span between them, so margins need a
             // negative one: 1080 - 40 = 1040, and the centred pivot splits the 40 into 20 on each
             // side.
             return MakeRect("e", &c.transform(),
                             {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-40, -60}});
         },
         {20, 30, 1040, 1860}},
        {"stretched with a corner pivot",
         1080,
         1920,
         [](Canvas& c) -> RectTransform& {
             // The same sum with the pivot at the lower left: the width is 1080 - 100 = 980
             // starting at x 10, which leaves 90 free on the right.
             return MakeRect("e", &c.transform(),
                             {.anchorMin = {0, 0},
                              .anchorMax = {1, 1},
                              .pivot = {0, 0},
                              .anchored = {10, 20},
                              .size = {-100, -100}});
         },
         {10, 20, 980, 1820}},
        {"scaled about a centred pivot",
         1080,
         1920,
         [](Canvas& c) -> RectTransform& {
             // The pivot stays at (640, 960) and the element grows around it, so the left edge is
             // 640 - 200 / 2 = 540.
             RectTransform& e = MakeRect("e", &c.transform(), {.anchored = {100, 0}, .size = {100, 50}});
             e.SetLocalScale({2, 2, 1});
             return e;
         },
         {540, 910, 200, 100}},
        {"scaled about a top-left pivot",
         1080,
         1920,
         [](Canvas& c) -> RectTransform& {
             // The pivot is the top-left corner, at (30, 1880), and does not move. The halved
             // height of 50 hangs from it: 1880 - 50 = 1830.
             RectTransform& e = MakeRect("e", &c.transform(),
                                         {.anchorMin = {0, 1},
                                          .anchorMax = {0, 1},
                                          .pivot = {0, 1},
                                          .anchored = {30, -40},
                                          .size = {200, 100}});
             e.SetLocalScale({0.5f, 0.5f, 1});
             return e;
         },
         {30, 1830, 100, 50}},
        {"nested: child in the parent's top-right corner",
         1080,
         1920,
         [](Canvas& c) -> RectTransform& {
             // The parent reaches from (100, 200) to (500, 500), so the child starts at 500 - 10 -
             // 50 = 440 in both directions.
             RectTransform& p = MakeRect("p", &c.transform(),
                                         {.anchorMin = {0, 0},
                                          .anchorMax = {0, 0},
                                          .pivot = {0, 0},
                                          .anchored = {100, 200},
                                          .size = {400, 300}});
             return MakeRect("e", &p,
                             {.anchorMin = {1, 1},
                              .anchorMax = {1, 1},
                              .pivot = {1, 1},
                              .anchored = {-10, -10},
                              .size = {50, 50}});
         },
         {440, 440, 50, 50}},
        {"nested: bottom strip of a half-scale parent",
         1080,
         1920,
         [](Canvas& c) -> RectTransform& {
             // A parent's scale shrinks the child's offset as well as its size. The parent shows
             // as 200 x 200 with its bottom at 860; the offset of 10 becomes 5 and the height of
             // 40 becomes 20, so the strip starts at 865.
             RectTransform& p = MakeRect("p", &c.transform(), {.size = {400, 400}});
             p.SetLocalScale({0.5f, 0.5f, 1});
             return MakeRect("e", &p,
                             {.anchorMin = {0, 0},
                              .anchorMax = {1, 0},
                              .pivot = {0.5f, 0},
                              .anchored = {0, 10},
                              .size = {0, 40}});
         },
         {440, 865, 200, 20}},
        {"scaler: width match doubles a half-size reference",
         1080,
         1920,
         [](Canvas& c) -> RectTransform& {
             // 1080 / 540 gives a scale of 2, which applies to offset and size alike: (10, 20)
             // becomes (20, 40).
             auto& s = c.gameObject().AddComponent<CanvasScaler>();
             s.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
             s.SetReferenceResolution({540, 960});
             return MakeRect("e", &c.transform(),
                             {.anchorMin = {0, 0},
                              .anchorMax = {0, 0},
                              .pivot = {0, 0},
                              .anchored = {10, 20},
                              .size = {100, 50}});
         },
         {20, 40, 200, 100}},
        {"scaler: height match on a taller screen",
         1080,
         2400,
         [](Canvas& c) -> RectTransform& {
             auto& s = c.gameObject().AddComponent<CanvasScaler>();
             s.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
             s.SetReferenceResolution({1080, 1920});
             // Puts the full weight on the height; matching the width would give a scale of 1. The
             // offset of 100 becomes 125 and the height 250, so y is 2400 - 125 - 250 = 2025.
             s.SetMatchWidthOrHeight(1);
             // scale 2400 / 1920 = 1.25: the canvas is 864 x 1920 units
             return MakeRect("e", &c.transform(),
                             {.anchorMin = {0.5f, 1},
                              .anchorMax = {0.5f, 1},
                              .pivot = {0.5f, 1},
                              .anchored = {0, -100},
                              .size = {400, 200}});
         },
         {290, 2025, 500, 250}},
        {"scaler: expand keeps the smaller ratio",
         1080,
         2400,
         [](Canvas& c) -> RectTransform& {
             auto& s = c.gameObject().AddComponent<CanvasScaler>();
             s.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
             s.SetReferenceResolution({1080, 1920});
             // The ratios are 1080 / 1080 = 1 and 2400 / 1920 = 1.25. Taking the smaller keeps the
             // canvas at least as large as the reference both ways, and 100 units stay 100 pixels.
             s.SetScreenMatchMode(CanvasScaler::ScreenMatchMode::Expand);
             return MakeRect("e", &c.transform(), {.size = {100, 100}});
         },
         {490, 1150, 100, 100}},
        {"inset from the top and left edges",
         1080,
         1920,
         [](Canvas& c) -> RectTransform& {
             RectTransform& e = MakeRect("e", &c.transform(), {});
             // Each call settles one axis and leaves the other alone. From the top: 1920 - 30 -
             // 100 = 1790.
             e.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 30, 100);
             e.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 20, 200);
             return e;
         },
         {20, 1790, 200, 100}},
        {"size with stretched anchors",
         1080,
         1920,
         [](Canvas& c) -> RectTransform& {
             RectTransform& e = MakeRect("e", &c.transform(),
                                         {.anchorMin = {0, 0.5f}, .anchorMax = {1, 0.5f}, .size = {0, 100}});
             // The 300 is the final width, whatever the anchors; set as a size delta on these
             // anchors it would give 1080 + 300.
             e.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
             return e;
         },
         {390, 910, 300, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Testkit::TestWorld tw;
        Screen::SetResolution(c.screenW, c.screenH);
        Canvas& canvas = UiTest::MakeCanvas();
        RectTransform& e = c.build(canvas);
        ExpectRect(e.GetScreenRect(), c.expected);

        // The screen rectangle the game derives (top-left origin) from world position, world scale,
        // size and pivot agrees with it.
        float h = static_cast<float>(Screen::height());
        // lossyScale includes the scale of the parents and the canvas, so these are screen pixels:
        // 400 units at 1.25 give 500.
        float w = e.rect().width * e.lossyScale().x, hh = e.rect().height * e.lossyScale().y;
        // position() is where the pivot lies, so the left edge is pivot.x of the width before it.
        EXPECT_NEAR(e.position().x - w * e.pivot().x, c.expected.x, 1e-3f);
        // Both sides are the distance from the screen's top to the element's top. With the
        // top-left pivot at y 1880 the left side is 1920 - 1880 - 0 = 40, and yMax is 1830 + 50 =
        // 1880, which gives 40 again.
        EXPECT_NEAR(h - e.position().y - hh * (1 - e.pivot().y), h - c.expected.yMax(), 1e-3f);
    }
}

TEST(RectTransformTest, LayoutFollowsParentsScreenAndDirectMoves) {
    Testkit::TestWorld tw;
    Canvas& canvas = UiTest::MakeCanvas();
    RectTransform& panel = MakeRect("panel", &canvas.transform(), {.size = {400, 300}});
    RectTransform& corner = MakeRect("corner", &panel,
                                     {.anchorMin = {1, 1},
                                      .anchorMax = {1, 1},
                                      .pivot = {1, 1},
                                      .anchored = {-10, -10},
                                      .size = {50, 50}});
    RectTransform& fill =
        MakeRect("fill", &panel, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});

    // The parent grows: the corner child stays in the corner, the stretched child fills it.
    panel.SetSizeDelta({600, 500});
    // The panel now spans x 240 to 840 and y 710 to 1210, so the corner child starts at 840 - 10 -
    // 50 = 780.
    ExpectRect(corner.GetScreenRect(), {780, 1150, 50, 50});
    ExpectRect(fill.GetScreenRect(), {240, 710, 600, 500});
    // The offset is what is kept; the place on the screen is worked out from it.
    EXPECT_EQ(corner.anchoredPosition(), Vector2(-10, -10));

    // The screen changes: the canvas follows and so does everything on it.
    Screen::SetResolution(720, 1280);
    // The centre goes from (540, 960) to (360, 640). The panel keeps its size in pixels, as this
    // canvas has no scaler.
    ExpectRect(panel.GetScreenRect(), {60, 390, 600, 500});

    // A direct move (as a tween does) moves the anchored position.
    panel.SetPosition({400, 700, 0});
    // Measured from the anchor in the middle of the screen: 400 - 360 = 40 and 700 - 640 = 60.
    EXPECT_EQ(panel.anchoredPosition(), Vector2(40, 60));

    // Re-parenting that keeps the world position recomputes the anchored position against the new
    // parent; re-parenting that keeps the local values keeps the layout.
    RectTransform& other = MakeRect(
        "other", &canvas.transform(),
        {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .anchored = {0, 0}, .size = {100, 100}});
    corner.SetParent(&other, true);
    // The same place as under the old parent, whose top-right corner was at (700, 950): 700 - 10 -
    // 50 = 640.
    ExpectRect(corner.GetScreenRect(), {640, 890, 50, 50});
    // The child's pivot is at (690, 940) and its anchor is now the new parent's top-right corner,
    // (100, 100), which leaves 590 and 840.
    EXPECT_EQ(corner.anchoredPosition(), Vector2(590, 840));
    fill.SetParent(&other, false);
    // Stretched anchors with zero size fill whatever the parent is, so the child shrinks from 600
    // x 500 to 100 x 100.
    ExpectRect(fill.GetScreenRect(), {0, 0, 100, 100});
}

} // namespace
