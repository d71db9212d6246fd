/*
 * Checks when a click reaches a button's listeners, and that a drag inside a scroll view scrolls
 * instead of clicking. A simulated finger presses on a canvas, hit testing picks the target, and
 * the button calls its listeners, which add names to a shared log. Comparing that log with a list
 * of names checks both who was called and in which order. The log is global, so it has to be
 * cleared before each scene.
 */
#include "engine/ui/Button.h"

#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/testkit/LogCapture.h"
#include "tests/testkit/TestWorld.h"
#include "tests/testkit/UiDriver.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;
using UiTest::Layout;
using UiTest::MakeImage;
using UiTest::MakeRect;

namespace {

// Clicked takes no arguments, so it has no other place to report to.
std::vector<std::string> calls;

class Listener : public Component {
public:
    void Clicked() { calls.push_back(gameObject().name()); }
};

// A canvas with a 300 x 120 button in the middle: its image is the raycast target, its label a child.
struct ButtonScene {
    // The members build the scene in declaration order: the canvas before the image on it, the
    // image before its button and label. The test has to create its TestWorld first.
    Canvas& canvas = UiTest::MakeCanvas();
    Image& image = MakeImage("Buy", canvas.transform(), {.size = {300, 120}});
    Button& button = image.gameObject().AddComponent<Button>();
    Text& label =
        MakeRect("Label", &image.transform(), {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}})
            .gameObject()
            .AddComponent<Text>();
    Listener& first = GameObject::Create("first").AddComponent<Listener>();
    Listener& second = GameObject::Create("second").AddComponent<Listener>();

    ButtonScene() {
        button.onClick.AddListener(&first, &Listener::Clicked);
        button.onClick.AddListener(&second, &Listener::Clicked);
    }
};

TEST(ButtonTest, ClicksReachTheListenersOnlyWhenTheButtonTakesThem) {
    struct Case {
        const char* name;
        std::function<void(ButtonScene&, Testkit::UiDriver&)> play;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"click on the centre",
         [](ButtonScene& s, Testkit::UiDriver& d) { d.Click(s.button); },
         {"first", "second"}},
        {"by the button's object name",
         [](ButtonScene&, Testkit::UiDriver& d) { d.ClickButton("Buy"); },
         {"first", "second"}},
        {"a name without a button clicks nothing",
         [](ButtonScene&, Testkit::UiDriver& d) { EXPECT_THROW(d.ClickButton("Label"), std::logic_error); },
         {}},
        {"click on the label goes up to the button",
         [](ButtonScene& s, Testkit::UiDriver& d) { d.Click(*s.label.rectTransform()); },
         {"first", "second"}},
        {"near the edge",
         [](ButtonScene&, Testkit::UiDriver& d) {
             // The button is centred on (540, 960) and covers x 390 to 690 and y 900 to 1020. This
             // point is one pixel inside the corner; the next case is one pixel outside the left
             // edge.
             d.Tap({391, 901});
         },
         {"first", "second"}},
        {"just outside",
         [](ButtonScene&, Testkit::UiDriver& d) {
             d.Tap({389, 960});
         },
         {}},
        {"not interactable",
         [](ButtonScene& s, Testkit::UiDriver& d) {
             s.button.SetInteractable(false);
             d.Click(s.button);
         },
         {}},
        {"a canvas group above forbids interaction",
         [](ButtonScene& s, Testkit::UiDriver& d) {
             // The group sits on the canvas, an ancestor of the button, while the button's own
             // interactable flag is left alone.
             s.canvas.gameObject().AddComponent<CanvasGroup>().SetInteractable(false);
             d.Click(s.button);
         },
         {}},
        {"disabled button",
         [](ButtonScene& s, Testkit::UiDriver& d) {
             s.button.SetEnabled(false);
             d.Click(s.button);
         },
         {}},
        {"blocking overlay",
         [](ButtonScene& s, Testkit::UiDriver& d) {
             // Made after the button under the same parent, so it lies on top. Anchors from 0 to 1
             // with zero size stretch it over the whole canvas.
             MakeImage("Fade", s.canvas.transform(),
                       {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
             d.Click(s.button);
         },
         {}},
        {"overlay that lets touches through",
         [](ButtonScene& s, Testkit::UiDriver& d) {
             MakeImage("Fade", s.canvas.transform(),
                       {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}})
                 .SetRaycastTarget(false);
             d.Click(s.button);
         },
         {"first", "second"}},
        {"removing one listener",
         [](ButtonScene& s, Testkit::UiDriver& d) {
             s.button.onClick.RemoveListener(&s.first, &Listener::Clicked);
             d.Click(s.button);
         },
         {"second"}},
        {"removing all listeners",
         [](ButtonScene& s, Testkit::UiDriver& d) {
             s.button.onClick.RemoveAllListeners();
             d.Click(s.button);
         },
         {}},
        {"a destroyed listener is skipped",
         [](ButtonScene& s, Testkit::UiDriver& d) {
             // The listener is not unregistered here; the event itself has to notice that its
             // target is gone.
             Destroy(s.first.gameObject());
             d.Click(s.button);
         },
         {"second"}},
        {"a lambda listener and its token",
         [](ButtonScene& s, Testkit::UiDriver& d) {
             // A lambda has no object and method to be found by, so the token is what
             // RemoveListener needs. The first click logs three names, the second only the two
             // that remain.
             EventToken t = s.button.onClick.AddListener([] { calls.push_back("lambda"); });
             d.Click(s.button);
             s.button.onClick.RemoveListener(t);
             d.Click(s.button);
         },
         {"first", "second", "lambda", "first", "second"}},
        {"a throwing listener is logged and the next click still works",
         [](ButtonScene& s, Testkit::UiDriver& d) {
             Testkit::LogCapture log;
             // It is added last, so both named listeners have logged before it throws. The case
             // therefore says nothing about listeners that come after a throwing one.
             s.button.onClick.AddListener([] { throw std::runtime_error("boom"); });
             d.Click(s.button);
             EXPECT_TRUE(log.Contains("boom"));
             s.button.onClick.RemoveAllListeners();
             s.button.onClick.AddListener(&s.second, &Listener::Clicked);
             d.Click(s.button);
         },
         {"first", "second", "second"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        // A fresh world for each case keeps overlays and listeners of one case out of the next.
        // The scene holds references into it and must not be used after it ends.
        Testkit::TestWorld tw;
        ButtonScene scene;
        Testkit::UiDriver driver(tw.world());
        c.play(scene, driver);
        EXPECT_EQ(calls, c.expected);
    }
}

TEST(ButtonTest, DraggingAScrollViewScrollsInsteadOfClicking) {
    calls.clear();
    Testkit::TestWorld tw;
    Canvas& canvas = UiTest::MakeCanvas();
    // A 400 x 400 viewport with a 400 x 1000 list anchored at its top.
    Image& view = MakeImage("View", canvas.transform(), {.size = {400, 400}});
    ScrollRect& scroll = view.gameObject().AddComponent<ScrollRect>();
    RectTransform& content = MakeRect("Content", &view.transform(),
                                      {.anchorMin = {0, 1},
                                       .anchorMax = {1, 1},
                                       .pivot = {0.5f, 1},
                                       .anchored = {0, 0},
                                       .size = {0, 1000}});
    scroll.SetContent(&content);
    // With horizontal scrolling off, the 30 pixels sideways in the first drag must leave x at 0.
    scroll.SetHorizontal(false);
    Image& row = MakeImage("Row", content,
                           {.anchorMin = {0.5f, 1},
                            .anchorMax = {0.5f, 1},
                            .pivot = {0.5f, 1},
                            .anchored = {0, -20},
                            .size = {300, 100}});
    Button& button = row.gameObject().AddComponent<Button>();
    Listener& l = GameObject::Create("row").AddComponent<Listener>();
    button.onClick.AddListener(&l, &Listener::Clicked);
    // A position of 1 is the top of the list and 0 its bottom.
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1);

    Testkit::UiDriver driver(tw.world());
    // A plain click has to work on this row first, or the unchanged log after the drag would prove
    // nothing.
    driver.Click(button);
    EXPECT_EQ(calls, std::vector<std::string>{"row"});

    // Dragging up from the row scrolls the list with the finger from where the drag began (the first
    // 30-pixel step, past the threshold), vertically only, and is no click.
    Vector2 start = Testkit::UiDriver::ScreenCentre(*row.rectTransform());
    // Five steps of (6, 30): the first one starts the drag, the other four move the list by 4 * 30
    // = 120.
    driver.Drag(start, start + Vector2(30, 150), 5);
    EXPECT_EQ(calls, std::vector<std::string>{"row"});
    EXPECT_FLOAT_EQ(content.anchoredPosition().x, 0);
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, 120);
    // The list can travel 1000 - 400 = 600 pixels, so 120 of them take the position from 1 to 0.8.
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1 - 120.f / 600.f);

    // The list stops at its ends.
    driver.Drag({540, 800}, {540, 1900}, 4);
    // The steps are 275 pixels, so without a limit the list would reach 120 + 3 * 275 = 945.
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, 600);
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0);
    scroll.SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, 300);
    // Steps of 250 downwards from 300 would end below zero, so the list has to stop at 0.
    driver.Drag({540, 1100}, {540, 100}, 4);
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, 0);
}

} // namespace
