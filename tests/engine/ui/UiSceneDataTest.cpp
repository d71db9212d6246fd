/*
 * Writes JSON scenes and a prefab into a temporary directory, loads them through the content
 * loader and checks the live UI objects that come out. The fixture stores the HUD file and points
 * the loader at the directory; a test may add files of its own before it loads them. Objects are
 * then reached by their path under the canvas and compared as screen rectangles in pixels, so
 * anchors, pivots and canvas scale are checked together. One test also drives the loaded widgets
 * with a simulated finger, one copies objects into the laid-out scene, and one feeds in values
 * outside their ranges.
 */
#include "engine/content/ContentLoader.h"
#include "engine/content/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/testkit/TempDir.h"
#include "tests/testkit/TestWorld.h"
#include "tests/testkit/UiDriver.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

using namespace Engine;

namespace {

// On the default 1080 x 1920 screen the scaler gives 2 pixels per canvas unit (a 540 x 960 canvas).
// The panel is inset 20 units; the button hangs 100 units below its top edge; the joystick covers the
// lower half, its background the first child and the handle the second grandchild (so only the
// references find them); the popup starts inactive in the top-right corner.
const char* kHud = R"({"objects": [
  {"id": 1, "name": "Canvas", "transform": {"type": "Engine.RectTransform"}, "components": [
    {"type": "Engine.Canvas", "fields": {"renderMode": "ScreenSpaceOverlay", "sortingOrder": 2}},
    {"type": "Engine.CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
      "referenceResolution": [540, 960], "screenMatchMode": "MatchWidthOrHeight", "matchWidthOrHeight": 0}}]},
  {"id": 2, "name": "Panel", "parent": 1, "transform": {"type": "Engine.RectTransform",
    "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, -40]}},
   "components": [{"type": "Engine.Image", "fields": {"sprite": "panel", "color": [0.2, 0.2, 0.2, 1],
     "type": "Sliced"}}]},
  {"id": 3, "name": "Play", "parent": 2, "transform": {"type": "Engine.RectTransform", "fields": {
     "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "anchoredPosition": [0, -100],
     "sizeDelta": [200, 80]}},
   "components": [{"type": "Engine.Image", "fields": {"sprite": "button"}},
                  {"type": "Engine.Button", "fields": {"interactable": true}}]},
  {"id": 4, "name": "Label", "parent": 3, "transform": {"type": "Engine.RectTransform",
    "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
   "components": [{"type": "Engine.Text", "fields": {"text": "Play", "fontSize": 32, "fontName": "Main",
     "alignment": "MiddleCenter", "color": [1, 1, 0, 1], "raycastTarget": false}}]},
  {"id": 5, "name": "Volume", "parent": 2, "transform": {"type": "Engine.RectTransform",
    "fields": {"sizeDelta": [300, 40]}},
   "components": [{"type": "Engine.Slider", "fields": {"minValue": 0, "maxValue": 10, "value": 4,
     "wholeNumbers": true, "fillRect": {"id": 13}, "direction": "RightToLeft"}}]},
  {"id": 13, "name": "Fill", "parent": 5, "transform": {"type": "Engine.RectTransform"}},
  {"id": 6, "name": "List", "parent": 2, "transform": {"type": "Engine.RectTransform",
    "fields": {"anchoredPosition": [0, -200]}},
   "components": [{"type": "Engine.ScrollRect", "fields": {"content": {"id": 7}, "viewport": {"id": 6},
     "horizontal": false, "vertical": true}}]},
  {"id": 7, "name": "Rows", "parent": 6, "transform": {"type": "Engine.RectTransform",
    "fields": {"sizeDelta": [100, 400]}}, "components": [
    {"type": "Engine.VerticalLayoutGroup", "fields": {"padding": {"top": 4}, "spacing": 6,
      "childAlignment": "UpperCenter", "childForceExpandHeight": false}},
    {"type": "Engine.ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}]},
  {"id": 14, "name": "Row", "parent": 7, "transform": {"type": "Engine.RectTransform",
    "fields": {"sizeDelta": [100, 30]}}},
  {"id": 8, "name": "Joystick", "parent": 1, "transform": {"type": "Engine.RectTransform",
    "fields": {"anchorMin": [0, 0], "anchorMax": [1, 0.5], "sizeDelta": [0, 0]}},
   "components": [{"type": "Engine.Image", "fields": {"color": [1, 1, 1, 0]}},
                  {"type": "Engine.FloatingJoystick", "fields": {"background": {"id": 9}, "handle": {"id": 11},
                    "handleRange": 0.5, "deadZone": 0.1, "axisOptions": "Both", "snapX": false, "snapY": false}}]},
  {"id": 9, "name": "Background", "parent": 8, "transform": {"type": "Engine.RectTransform",
    "fields": {"sizeDelta": [100, 100]}}, "components": [{"type": "Engine.Image"}]},
  {"id": 10, "name": "Ring", "parent": 9, "transform": {"type": "Engine.RectTransform"}},
  {"id": 11, "name": "Handle", "parent": 9, "transform": {"type": "Engine.RectTransform",
    "fields": {"sizeDelta": [40, 40]}}, "components": [{"type": "Engine.Image"}]},
  {"id": 12, "name": "Popup", "parent": 1, "active": false, "transform": {"type": "Engine.RectTransform",
    "fields": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "anchoredPosition": [-10, -10],
      "sizeDelta": [100, 50]}}},
  {"id": 15, "name": "Grid", "parent": 12, "transform": {"type": "Engine.RectTransform"}, "components": [
    {"type": "Engine.GridLayoutGroup", "fields": {"cellSize": [10, 10], "spacing": [1, 2],
      "startCorner": "LowerRight", "startAxis": "Vertical", "constraint": "FixedRowCount", "constraintCount": 3}}]}
]})";

// Rectangles are in screen pixels, with x and y at the lower left corner and y growing upwards:
// the joystick area in the lower half reads {0, 0, 1080, 960}. The tolerance is there because the
// numbers come out of float arithmetic on anchors and scale. The trace adds `what` to a failure,
// which would otherwise point just at a line of this helper.
void ExpectRect(const Rect& actual, const Rect& expected, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

// Searches from the object named Canvas, so a scene holding one has to be loaded first. A path
// that leads nowhere throws with the path in its text, and an object with a plain Transform throws
// std::bad_cast; googletest reports either as a failure of the running test. The reference points
// into the loaded scene and must not be used after that object is gone.
RectTransform& Rt(const std::string& path) {
    Transform* t = GameObject::Find("Canvas")->transform().Find(path);
    if (!t) throw std::runtime_error("no object at " + path);
    return dynamic_cast<RectTransform&>(*t);
}

class UiSceneDataTest : public ::testing::Test {
protected:
    // Configure comes before the tests write Badge.json and Odd.json, so the loader has to find
    // files that were added to the directory after this point.
    UiSceneDataTest() {
        dir.Write("scenes/Hud.json", kHud);
        ContentLoader::Of(tw.world()).Configure(tw.registry(), dir.path());
    }

    // Members are destroyed in reverse order, so `dir` goes before the world does: nothing may
    // count on reading content files while the world is torn down.
    Testkit::TestWorld tw;
    Testkit::TempDir dir;
};

TEST_F(UiSceneDataTest, ALoadedHudLaysOutAndTakesInput) {
    // No frame is stepped between the load and the checks below, so the rectangles have to be
    // right as soon as LoadScene returns.
    ContentLoader::Of(tw.world()).LoadScene("Hud");

    Canvas& canvas = *GameObject::Find("Canvas")->GetComponent<Canvas>();
    EXPECT_EQ(canvas.renderMode(), RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(canvas.sortingOrder(), 2);
    // A match value of 0 takes the width alone, 1080 / 540 = 2. The height would give the same,
    // 1920 / 960.
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 2.f);
    // 20 units of inset are 40 pixels on each side, which leaves 1080 - 80 = 1000 by 1920 - 80 =
    // 1840.
    ExpectRect(Rt("Panel").GetScreenRect(), {40, 40, 1000, 1840}, "panel");
    // The panel's top edge is at 940 units. The button's pivot lies on its own top edge, 100 units
    // lower at 840, and its height of 80 puts the bottom at 760, which is pixel 1520. Across, the
    // middle at 270 less half the width of 200 gives 170, which is pixel 340.
    ExpectRect(Rt("Panel/Play").GetScreenRect(), {340, 1520, 400, 160}, "button");
    ExpectRect(Rt("Panel/Play/Label").GetScreenRect(), {340, 1520, 400, 160}, "label");
    ExpectRect(Rt("Joystick").GetScreenRect(), {0, 0, 1080, 960}, "joystick area");
    // Layout must not wait for activation. The popup's top-right corner is 10 units inside the
    // canvas corner, at (530, 950); going back by its size of 100 x 50 gives (430, 900), or (860,
    // 1800) in pixels.
    ExpectRect(Rt("Popup").GetScreenRect(), {860, 1800, 200, 100}, "inactive popup");

    Image& panel = *Rt("Panel").GetComponent<Image>();
    EXPECT_EQ(panel.sprite().name, "panel");
    EXPECT_EQ(panel.type(), Image::Type::Sliced);
    EXPECT_EQ(panel.color(), Color(0.2f, 0.2f, 0.2f, 1.f));
    Text& label = *Rt("Panel/Play/Label").GetComponent<Text>();
    EXPECT_EQ(label.text(), "Play");
    EXPECT_EQ(label.fontSize(), 32);
    EXPECT_EQ(label.fontName(), "Main");
    EXPECT_EQ(label.alignment(), TextAnchor::MiddleCenter);
    EXPECT_FALSE(label.raycastTarget());
    Slider& volume = *Rt("Panel/Volume").GetComponent<Slider>();
    EXPECT_FLOAT_EQ(volume.maxValue(), 10.f);
    EXPECT_FLOAT_EQ(volume.value(), 4.f);
    EXPECT_TRUE(volume.wholeNumbers());
    // The file names the fill by id 13, and that object is listed after the slider, so references
    // can be resolved only once the later objects exist. Comparing addresses shows that the slider
    // holds the scene's own object.
    EXPECT_EQ(volume.fillRect(), &Rt("Panel/Volume/Fill"));
    EXPECT_EQ(volume.direction(), Slider::Direction::RightToLeft);
    EXPECT_FLOAT_EQ(Rt("Panel/Volume/Fill").anchorMin().x, 0.6f); // filled from the right up to 4 of 10
    ScrollRect& list = *Rt("Panel/List").GetComponent<ScrollRect>();
    EXPECT_EQ(list.content(), &Rt("Panel/List/Rows"));
    EXPECT_EQ(list.viewport(), &Rt("Panel/List"));
    EXPECT_FALSE(list.horizontal());
    // The fitter replaces the height of 400 from the file with the preferred one: 4 of top padding
    // plus the single row of 30. Spacing goes between rows, so its 6 does not count here.
    EXPECT_FLOAT_EQ(Rt("Panel/List/Rows").rect().height, 4 + 30);
    // The grid has no children to place, so its settings are checked as values. It sits under the
    // inactive popup, whose descendants must have their fields filled in too.
    const auto& grid = *Rt("Popup/Grid").GetComponent<GridLayoutGroup>();
    EXPECT_EQ(grid.spacing, Vector2(1, 2));
    EXPECT_EQ(grid.startCorner, GridLayoutGroup::Corner::LowerRight);
    EXPECT_EQ(grid.startAxis, GridLayoutGroup::Axis::Vertical);
    EXPECT_EQ(grid.constraint, GridLayoutGroup::Constraint::FixedRowCount);
    EXPECT_EQ(grid.constraintCount, 3);

    Button& play = *Rt("Panel/Play").GetComponent<Button>();
    int clicks = 0;
    play.onClick.AddListener([&] { ++clicks; });
    Testkit::UiDriver driver(tw.world());
    // The label covers the whole button; the file turns its raycastTarget off, which keeps it from
    // taking the press meant for the button.
    driver.Click(play);
    EXPECT_EQ(clicks, 1);

    // A finger 60 x 80 pixels from where it landed: 30 x 40 units, against a background radius of 50.
    FloatingJoystick& stick = *Rt("Joystick").GetComponent<FloatingJoystick>();
    // The file does not mark the background inactive: the joystick hides it until a touch lands.
    EXPECT_FALSE(Rt("Joystick/Background").gameObject().activeSelf());
    // The stick has to be read before Release, which sets it back to zero. The offset of (30, 40)
    // units has length 50, exactly the radius, so the direction is (30 / 50, 40 / 50) = (0.6,
    // 0.8), well outside the dead zone of 0.1.
    driver.Drag({540, 400}, {600, 480}, 4, false);
    EXPECT_NEAR(stick.Horizontal(), 0.6f, 1e-4f);
    EXPECT_NEAR(stick.Vertical(), 0.8f, 1e-4f);
    EXPECT_EQ(stick.handle(), &Rt("Joystick/Background/Handle"));
    // The handle moves by direction times radius times handleRange: 0.6 * 50 * 0.5 = 15 and 0.8 *
    // 50 * 0.5 = 20. These are canvas units, so the canvas scale of 2 does not enter.
    Vector2 handle = Rt("Joystick/Background/Handle").anchoredPosition();
    EXPECT_NEAR(handle.x, 15.f, 1e-3f);
    EXPECT_NEAR(handle.y, 20.f, 1e-3f);
    driver.Release();
    EXPECT_EQ(stick.Direction(), Vector2::zero);
}

// A copy must have its final rectangle when Instantiate returns, and the next frame must not move
// it. Checking both moments tells a copy that is laid out late from one that is laid out wrongly.
TEST_F(UiSceneDataTest, CopiesLayOutUnderTheirNewParentAtOnce) {
    // The template of a prefab was never laid out; the copy must be.
    dir.Write("prefabs/Badge.json", R"({"objects": [{"id": 1, "name": "Badge",
      "transform": {"type": "Engine.RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0],
        "pivot": [0, 0], "anchoredPosition": [10, 10], "sizeDelta": [50, 50]}},
      "components": [{"type": "Engine.Image"}]}]})");
    ContentLoader& loader = ContentLoader::Of(tw.world());
    // The scene comes first because the copies need a canvas with its scale of 2 already worked
    // out, and a panel to hang under.
    loader.LoadScene("Hud");
    RectTransform& play = Rt("Panel/Play");

    // The originals and parents are held by reference, so they must outlive the table; `screen` is
    // the expected rectangle in pixels.
    struct Case {
        const char* name;
        const GameObject& original;
        RectTransform& parent;
        Rect screen;
    };
    // The button's top is at 960 - 100 = 860 units and its bottom at 780, which is pixel 1560, 40
    // pixels above the original. The badge starts 10 units inside the panel's lower left corner at
    // 20, so at 30 units or pixel 60, and its 50 units make 100 pixels.
    const Case cases[] = {
        // Hung 100 units below the canvas's top edge instead of the panel's.
        {"button under the canvas", play.gameObject(), Rt(""), {340, 1560, 400, 160}},
        {"prefab under the panel", loader.Prefab("Badge"), Rt("Panel"), {60, 60, 100, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& copy = Instantiate(c.original, &c.parent);
        auto& rt = dynamic_cast<RectTransform&>(copy.transform());
        ExpectRect(rt.GetScreenRect(), c.screen, "at once");
        // The button's label stretches over its parent with no size delta, so it must share the
        // copy's rectangle. The badge has no children, and the loop does nothing for it.
        for (Transform* child : rt.children())
            ExpectRect(dynamic_cast<RectTransform&>(*child).GetScreenRect(), c.screen, "stretched child");
        tw.StepFrames(1);
        ExpectRect(rt.GetScreenRect(), c.screen, "a frame later");
    }
    // The copies are still in the scene here; making them must not have shifted the button they
    // were taken from.
    ExpectRect(play.GetScreenRect(), {340, 1520, 400, 160}, "the original button");
}

// Fields read from a file must obey the same limits as values passed to the setters. The scene
// mixes the ways a value can be corrected: clamping to a range, falling back to a default,
// wrapping around and rounding.
TEST_F(UiSceneDataTest, OutOfRangeValuesFromAFileReadAsTheSettersWouldKeepThem) {
    dir.Write("scenes/Odd.json", R"({"objects": [
      {"id": 1, "name": "Canvas", "transform": {"type": "Engine.RectTransform"}, "components": [
        {"type": "Engine.Canvas", "fields": {"scaleFactor": -1}},
        {"type": "Engine.CanvasGroup", "fields": {"alpha": 3, "interactable": false, "blocksRaycasts": false}}]},
      {"id": 2, "name": "Scaled", "transform": {"type": "Engine.RectTransform"}, "components": [
        {"type": "Engine.CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
          "referenceResolution": [0, 960], "matchWidthOrHeight": 4, "scaleFactor": 0}}]},
      {"id": 3, "name": "Bar", "parent": 1, "transform": {"type": "Engine.RectTransform"}, "components": [
        {"type": "Engine.Image", "fields": {"type": "Filled", "fillAmount": 1.5, "fillMethod": "Radial90", "fillOrigin": 6}},
        {"type": "Engine.Slider", "fields": {"minValue": 0, "maxValue": 10, "value": 12}},
        {"type": "Engine.Toggle", "fields": {"isOn": false}},
        {"type": "Engine.FloatingJoystick", "fields": {"handleRange": -2, "deadZone": -1}}]},
      {"id": 4, "name": "Steps", "parent": 1, "transform": {"type": "Engine.RectTransform"}, "components": [
        {"type": "Engine.Image", "fields": {"fillAmount": -0.5}},
        {"type": "Engine.Slider", "fields": {"minValue": 0, "maxValue": 10, "value": 7.6, "wholeNumbers": true}}]}
    ]})");
    ContentLoader::Of(tw.world()).LoadScene("Odd");
    GameObject& canvas = *GameObject::Find("Canvas");
    GameObject& bar = *GameObject::Find("Canvas/Bar");
    GameObject& steps = *GameObject::Find("Canvas/Steps");
    // The scaler sits on a root of its own, apart from the object with the Canvas, so the two
    // scale factors checked below cannot influence each other.
    CanvasScaler& scaler = *GameObject::Find("Scaled")->GetComponent<CanvasScaler>();

    // A scale of -1 is not clamped to some small positive number but reads as 1, as does the
    // scaler's 0 below.
    EXPECT_FLOAT_EQ(canvas.GetComponent<Canvas>()->scaleFactor(), 1.f);
    EXPECT_FLOAT_EQ(canvas.GetComponent<CanvasGroup>()->alpha(), 1.f);
    EXPECT_FALSE(canvas.GetComponent<CanvasGroup>()->interactable());
    // Bar has no group of its own: the answer comes from the group on its parent, so the lookup
    // has to climb the hierarchy.
    EXPECT_FALSE(CanvasGroup::AllowsRaycasts(bar));
    // With 4 clamped to 1 the height alone decides, which is why ComputeScaleFactor below is 1920
    // / 600 = 3.2 and the width plays no part.
    EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight(), 1.f);
    EXPECT_FLOAT_EQ(scaler.scaleFactor(), 1.f);
    // A reference with a zero side would divide by zero: the default one (800 x 600) stands in.
    EXPECT_EQ(scaler.referenceResolution(), Vector2(800.f, 600.f));
    EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor(), 1920.f / 600.f);
    EXPECT_FLOAT_EQ(bar.GetComponent<Image>()->fillAmount(), 1.f);
    EXPECT_EQ(bar.GetComponent<Image>()->fillMethod(), Image::FillMethod::Radial90);
    // Clamping would give 3 here; wrapping gives 6 - 4 = 2.
    EXPECT_EQ(bar.GetComponent<Image>()->fillOrigin(), 2) << "a corner of four, wrapped";
    EXPECT_FLOAT_EQ(steps.GetComponent<Image>()->fillAmount(), 0.f);
    EXPECT_FLOAT_EQ(bar.GetComponent<Slider>()->value(), 10.f);
    EXPECT_FLOAT_EQ(bar.GetComponent<Slider>()->normalizedValue(), 1.f);
    // 7.6 lies inside the range and is changed by wholeNumbers alone.
    EXPECT_FLOAT_EQ(steps.GetComponent<Slider>()->value(), 8.f);
    EXPECT_FALSE(bar.GetComponent<Toggle>()->isOn());
    EXPECT_FLOAT_EQ(bar.GetComponent<FloatingJoystick>()->handleRange(), 0.f);
    EXPECT_FLOAT_EQ(bar.GetComponent<FloatingJoystick>()->deadZone(), 0.f);

    // Storing the value it already reads is no change.
    int changes = 0;
    bar.GetComponent<Slider>()->onValueChanged.AddListener([&](float) { ++changes; });
    // The file said 12 and the slider reads 10. If the raw 12 were kept and compared, this call
    // would count as a change and raise the event.
    bar.GetComponent<Slider>()->SetValue(10.f);
    EXPECT_EQ(changes, 0);
}

} // namespace
