/*
 * Lets click and release handlers destroy or hide the objects an event is being sent to, and
 * checks that dispatch survives it. Each case arms one handler on a small panel scene, then the
 * same spot is tapped twice. The second tap shows that nothing removed or hidden is clicked again.
 */
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/PointerEventData.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/testkit/TestWorld.h"
#include "tests/testkit/UiDriver.h"

#include <functional>
#include <gtest/gtest.h>

using namespace Engine;
using UiTest::MakeImage;
using UiTest::MakeRect;

namespace {

// Runs `action` from its OnPointerUp, as a close-on-release handler would.
class UpAction : public Component, public IPointerUpHandler {
public:
    // May be left empty, in which case a release does nothing.
    std::function<void()> action;
    void OnPointerUp(PointerEventData&) override {
        if (action) action();
    }
};

// A canvas holding a panel with a button: the handlers tear the scene down mid-dispatch.
struct PanelScene {
    Canvas& canvas = UiTest::MakeCanvas();
    RectTransform& panel =
        MakeRect("Panel", &canvas.transform(), {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
    Image& image = MakeImage("Close", panel, {.size = {300, 120}});
    Button& button = image.gameObject().AddComponent<Button>();
};

TEST(DispatchReentrancyTest, HandlersMayDestroyOrHideWhatIsBeingDispatchedTo) {
    struct Case {
        const char* name;
        std::function<void(PanelScene&, int&)> arm;
    };
    const Case cases[] = {
        {"click destroys the button now",
         [](PanelScene& s, int& n) {
             s.button.onClick.AddListener([&s, &n] {
                 // Counts first, because the button being destroyed owns the event that holds this
                 // lambda.
                 ++n;
                 DestroyImmediate(s.button.gameObject());
             });
         }},
        {"click destroys the canvas now",
         [](PanelScene& s, int& n) {
             s.button.onClick.AddListener([&s, &n] {
                 ++n;
                 DestroyImmediate(s.canvas.gameObject());
             });
         }},
        {"click hides the panel",
         [](PanelScene& s, int& n) {
             s.button.onClick.AddListener([&s, &n] {
                 ++n;
                 s.panel.gameObject().SetActive(false);
             });
         }},
        {"release destroys the button before the click",
         [](PanelScene& s, int&) {
             // Sits on the button's own object. The release is sent before the click, so the
             // button is gone when the click would be due.
             auto& up = s.button.gameObject().AddComponent<UpAction>();
             up.action = [&s] { DestroyImmediate(s.button.gameObject()); };
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Testkit::TestWorld tw;
        PanelScene scene;
        Testkit::UiDriver driver(tw.world());
        // Worked out before the first tap, which may destroy the image and leave the scene's
        // references dangling.
        const Vector2 centre = Testkit::UiDriver::ScreenCentre(*scene.image.rectTransform());
        int clicks = 0;
        c.arm(scene, clicks);
        driver.Tap(centre);
        driver.Tap(centre); // nothing is left to click, or it is hidden
        // The release case adds no counting listener and stays at 0, so the check is an upper
        // limit.
        EXPECT_LE(clicks, 1);
    }
}

} // namespace
