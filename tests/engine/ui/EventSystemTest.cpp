/*
 * Checks which UI object lies under a point, which handler gets the pointer events and in what
 * order, and when a pointer counts as being over the UI. The hit tests change a fixed scene of two
 * overlapping canvases and make one raycast. The event tests play finger gestures on a recorder
 * that writes each event into a global journal, then compare it with the expected lines. The last
 * test injects touches and mouse positions directly and needs a stepped frame before each query.
 */
#include "engine/ui/EventSystem.h"

#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/PointerEventData.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/testkit/TestWorld.h"
#include "tests/testkit/UiDriver.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;
using UiTest::Layout;
using UiTest::MakeImage;
using UiTest::MakeRect;

namespace {

// An orthographic camera looking along +z: one world unit is ten pixels, the origin at the screen
// centre of a 1080 x 1920 screen.
class FakeCamera : public Component {
public:
    // The depth is p.z + 10 because the camera sits at z = -10. For example, (0, 50, 0) gives
    // (540, 1460, 10).
    Vector3 WorldToScreenPoint(const Vector3& p) const { return {p.x * 10 + 540, p.y * 10 + 960, p.z + 10}; }
    // Undoes the x and y mapping above: pixel (540, 1460) gives a ray from (0, 50, -10) along +z.
    // The depth in s is ignored.
    Ray ScreenPointToRay(const Vector3& s) const {
        return Ray({(s.x - 540) / 10, (s.y - 960) / 10, -10}, {0, 0, 1});
    }
};

// Two overlay canvases: "Front" (sorting order 5, made first) and "Back" (0, made later, so later in
// the hierarchy). Back holds a big image A, and B on top of it inside a holder; both canvases have an
// image at the bottom-left corner (F in front, Low behind).
struct HitScene {
    // The order of these members is the order in the hierarchy, and the cases depend on it: with
    // equal sorting orders Back wins because it is made after Front.
    Canvas& front = UiTest::MakeCanvas("Front", 5);
    Canvas& back = UiTest::MakeCanvas("Back", 0);
    Image& f = MakeImage("F", front.transform(),
                         {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .size = {300, 300}});
    Image& low = MakeImage("Low", back.transform(),
                           {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .size = {300, 300}});
    // A covers x 340 to 740 and y 760 to 1160, B covers x 440 to 640 and y 860 to 1060. So (540,
    // 960) lies in both, and (690, 960) in A alone.
    Image& a = MakeImage("A", back.transform(), {.size = {400, 400}});
    // A bare rectangle over the whole canvas. It gives the cases a parent of B to scale, reorder
    // or put a group on without touching A.
    RectTransform& holder =
        MakeRect("Holder", &back.transform(), {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
    Image& b = MakeImage("B", holder, {.size = {200, 200}});
};

std::string HitName(Vector2 point) {
    // The event system is looked up on each call, since each case builds a new world. A miss comes
    // back as null and is turned into an empty name.
    GameObject* hit = EventSystem::current().Raycast(point);
    return hit ? hit->name() : "";
}

TEST(EventSystemTest, HitTestingGoesFrontToBackAndSkipsTransparentTargets) {
    struct Case {
        const char* name;
        // Alters the finished scene before the one raycast at point; an empty body tests the scene
        // as built.
        std::function<void(HitScene&)> change;
        Vector2 point;
        const char* expected;
    };
    const Case cases[] = {
        {"later sibling on top", [](HitScene&) {}, {540, 960}, "B"},
        {"outside the top image", [](HitScene&) {}, {690, 960}, "A"},
        {"higher sorting order beats later hierarchy", [](HitScene&) {}, {100, 100}, "F"},
        {"lower sorting order goes behind",
         [](HitScene& s) { s.front.SetSortingOrder(-1); },
         {100, 100},
         "Low"},
        {"equal sorting order: the later canvas on top",
         [](HitScene& s) { s.front.SetSortingOrder(0); },
         {100, 100},
         "Low"},
        {"nothing there", [](HitScene&) {}, {1000, 1800}, ""},
        {"not a raycast target", [](HitScene& s) { s.b.SetRaycastTarget(false); }, {540, 960}, "A"},
        {"inactive object", [](HitScene& s) { s.b.gameObject().SetActive(false); }, {540, 960}, "A"},
        {"disabled graphic", [](HitScene& s) { s.b.SetEnabled(false); }, {540, 960}, "A"},
        {"group that does not block raycasts",
         [](HitScene& s) { s.holder.gameObject().AddComponent<CanvasGroup>().SetBlocksRaycasts(false); },
         {540, 960},
         "A"},
        {"disabled canvas", [](HitScene& s) { s.front.SetEnabled(false); }, {100, 100}, "Low"},
        {"scaled to zero: not over itself",
         [](HitScene& s) { s.b.transform().SetLocalScale(Vector3::zero); },
         {540, 960},
         "A"},
        {"scaled to zero: nowhere else either",
         [](HitScene& s) { s.b.transform().SetLocalScale(Vector3::zero); },
         {1000, 1800},
         ""},
        {"under a parent scaled to zero",
         [](HitScene& s) { s.holder.SetLocalScale(Vector3::zero); },
         {1000, 1800},
         ""},
        {"flattened to a line",
         [](HitScene& s) {
             // A zero height leaves no area to hit even though the width is kept, so the point
             // falls through to A.
             s.b.transform().SetLocalScale({1, 0, 1});
         },
         {540, 960},
         "A"},
        {"flat in depth is still seen",
         [](HitScene& s) {
             // Depth adds nothing to the area on screen, so a zero there must not be treated like
             // a zero in x or y.
             s.b.transform().SetLocalScale({1, 1, 0});
         },
         {540, 960},
         "B"},
        {"moved to the first sibling", [](HitScene& s) { s.holder.SetAsFirstSibling(); }, {540, 960}, "A"},
        {"blocking overlay hides what lies behind it",
         [](HitScene& s) {
             // Becomes the last child of Back and so covers B and A. In the next case the same
             // overlay still loses to F, because Front has sorting order 5 and Back 0.
             MakeImage("Overlay", s.back.transform(),
                       {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
         },
         {540, 960},
         "Overlay"},
        {"blocking overlay stays below canvases sorted above it",
         [](HitScene& s) {
             MakeImage("Overlay", s.back.transform(),
                       {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
         },
         {100, 100},
         "F"},
        {"nested canvas with its own sorting order",
         [](HitScene& s) {
             RectTransform& popup = MakeRect("Popup", &s.back.transform(),
                                             {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
             Canvas& c = popup.gameObject().AddComponent<Canvas>();
             // Without an order of its own the popup would go with Back at 0, and F would win at
             // (50, 50). Its 10 beats Front's 5.
             c.SetOverrideSorting(true);
             c.SetSortingOrder(10);
             MakeImage("P", popup,
                       {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .size = {100, 100}});
         },
         {50, 50},
         "P"},
        {"world-space canvas through its camera",
         [](HitScene& s) {
             auto& cam = GameObject::Create("Camera").AddComponent<FakeCamera>();
             Canvas& w = UiTest::MakeCanvas("World", 100);
             w.SetRenderMode(RenderMode::WorldSpace);
             w.SetWorldCamera(&cam);
             auto& rt = *w.rectTransform();
             rt.SetSizeDelta({20, 20});
             // At ten pixels a unit the canvas is 200 x 200 pixels around (540, 1460). That is
             // clear of A, whose top edge is at y 1160, so no overlay image is in the way.
             rt.SetPosition({0, 50, 0});
             MakeImage("W", rt, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
             (void)s;
         },
         {540, 1460},
         "W"},
        {"overlays draw above world-space canvases",
         [](HitScene& s) {
             auto& cam = GameObject::Create("Camera").AddComponent<FakeCamera>();
             Canvas& w = UiTest::MakeCanvas("World", 100);
             w.SetRenderMode(RenderMode::WorldSpace);
             w.SetWorldCamera(&cam);
             w.rectTransform()->SetSizeDelta({20, 20});
             // At the origin the canvas covers the same square on screen as B. B wins although its
             // canvas has sorting order 0 against 100, so the render mode counts before the
             // sorting order.
             w.rectTransform()->SetPosition({0, 0, 0});
             MakeImage("W", *w.rectTransform(), {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
             (void)s;
         },
         {540, 960},
         "B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to come before the scene, whose objects are created in it, and outlive the
        // references the scene holds.
        Testkit::TestWorld tw;
        HitScene scene;
        c.change(scene);
        EXPECT_EQ(HitName(c.point), c.expected);
    }
}

// Shared by the recorders and cleared at the start of each case.
std::vector<std::string> journal;

class PointerRecorder : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler {
public:
    void OnPointerDown(PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(PointerEventData& e) override { Note("click", e); }
    void OnBeginDrag(PointerEventData& e) override { Note("begin", e); }
    void OnDrag(PointerEventData& e) override { Note("drag", e); }
    void OnEndDrag(PointerEventData& e) override { Note("end", e); }

private:
    // Writes lines such as "Pad.down#0@540": object name, event, pointer id and x cut to a whole
    // pixel. The y position is left out, so a wrong y would go unnoticed.
    void Note(const char* what, const PointerEventData& e) {
        journal.push_back(gameObject().name() + "." + what + "#" + std::to_string(e.pointerId) + "@" +
                          std::to_string(static_cast<int>(e.position.x)));
    }
};

TEST(EventSystemTest, PointerEventsReachTheNearestHandlerInOrder) {
    struct Case {
        const char* name;
        std::function<void(Testkit::UiDriver&, Testkit::UiDriver&)> play;
        std::vector<std::string> expected;
    };
    // "Pad" (a recorder) holds the image "Face" that is hit; the events go up to the pad.
    const Case cases[] = {
        {"tap",
         [](Testkit::UiDriver& d, Testkit::UiDriver&) {
             d.Tap({540, 960});
         },
         {"Pad.down#0@540", "Pad.up#0@540", "Pad.click#0@540"}},
        {"small move stays a click",
         [](Testkit::UiDriver& d, Testkit::UiDriver&) {
             // Five pixels stay under the drag threshold, so there is no begin or drag, and both
             // up and click carry the release position.
             d.Drag({540, 960}, {545, 960}, 1);
         },
         {"Pad.down#0@540", "Pad.up#0@545", "Pad.click#0@545"}},
        {"a drag past the threshold is no click",
         [](Testkit::UiDriver& d, Testkit::UiDriver&) {
             // Two steps of 20 pixels: the first passes the threshold and sends both begin and
             // drag at 560. On release, up comes before end.
             d.Drag({540, 960}, {580, 960}, 2);
         },
         {"Pad.down#0@540", "Pad.begin#0@560", "Pad.drag#0@560", "Pad.drag#0@580", "Pad.up#0@580",
          "Pad.end#0@580"}},
        {"release elsewhere is no click",
         [](Testkit::UiDriver& d, Testkit::UiDriver&) {
             // The move is about 975 pixels long, so a threshold of 1000 keeps it from becoming a
             // drag. The click is then missing because of the release point alone, while the up
             // still goes to the pad that was pressed.
             EventSystem::current().SetPixelDragThreshold(1000);
             d.Drag({540, 960}, {1000, 100}, 1);
         },
         {"Pad.down#0@540", "Pad.up#0@1000"}},
        {"two fingers are two pointers",
         [](Testkit::UiDriver& d0, Testkit::UiDriver& d1) {
             // Both fingers are down at once, so each release has to be matched with its own press
             // for either click to arrive.
             d0.Press({500, 960});
             d1.Press({600, 960});
             d0.Release();
             d1.Release();
         },
         {"Pad.down#0@500", "Pad.down#1@600", "Pad.up#0@500", "Pad.click#0@500", "Pad.up#1@600",
          "Pad.click#1@600"}},
        {"a miss sends nothing",
         [](Testkit::UiDriver& d, Testkit::UiDriver&) {
             d.Tap({50, 50});
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        Testkit::TestWorld tw;
        Canvas& canvas = UiTest::MakeCanvas();
        RectTransform& pad = MakeRect("Pad", &canvas.transform(), {.size = {400, 400}});
        pad.gameObject().AddComponent<PointerRecorder>();
        MakeImage("Face", pad, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
        // The second argument is the pointer id that appears after the # in the journal.
        Testkit::UiDriver finger0(tw.world(), 0), finger1(tw.world(), 1);
        c.play(finger0, finger1);
        EXPECT_EQ(journal, c.expected);
    }
}

TEST(EventSystemTest, PointerOverUiIsLiveForTouchesAndDesktopMouse) {
    Testkit::TestWorld tw;
    Canvas& canvas = UiTest::MakeCanvas();
    MakeImage("Face", canvas.transform(), {.size = {400, 400}});
    EventSystem& es = EventSystem::current();
    Input::InjectTouchDown(2, {540, 960});
    // This touch is down but misses Face, which covers x 340 to 740 and y 760 to 1160.
    Input::InjectTouchDown(4, {10, 10});
    tw.StepFrames(1);
    EXPECT_TRUE(es.IsPointerOverGameObject(2));
    EXPECT_FALSE(es.IsPointerOverGameObject(4));
    // No touch has id 9; an unknown id gives false.
    EXPECT_FALSE(es.IsPointerOverGameObject(9));
    // Without an id one pointer over the UI is enough, even though touch 4 misses.
    EXPECT_TRUE(es.IsPointerOverGameObject());
    // Handheld: the simulated mouse is no pointer of its own.
    EXPECT_FALSE(es.IsPointerOverGameObject(EventSystem::kMouseLeftId));
    Input::InjectTouchUp(2);
    Input::InjectTouchUp(4);
    tw.StepFrames(2);
    EXPECT_FALSE(es.IsPointerOverGameObject());

    Input::SetDeviceType(DeviceType::Desktop);
    Input::SetSimulateMouseWithTouches(false);
    // No mouse button is pressed: on desktop, hovering over Face is enough.
    Input::InjectMousePosition({600, 1000});
    tw.StepFrames(1);
    EXPECT_TRUE(es.IsPointerOverGameObject(EventSystem::kMouseLeftId));
    EXPECT_TRUE(es.IsPointerOverGameObject());
}

} // namespace
