/*
 * Checks how the UI framework shows, finds, fades and measures screens. The UIManager tests first
 * call Build, which loads a scene with a manager, a background image and three screens, then drive
 * the manager through its static functions and read back which screens are active. The fade test
 * builds its own canvas, because it depends on the order of siblings, and advances time to pass
 * through both fades. The overlap test needs no scene load: it fixes the resolution and compares
 * hand-placed rectangles with one viewport.
 */
#include "tests/framework/FrameworkFixture.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "framework/ui/Extensions.h"
#include "framework/ui/FadingScreenUI.h"
#include "framework/ui/UIManager.h"

namespace FrameworkTests {
namespace {

using E = EGamestate;
using Tavrin::UIManager;

// Counts its Subscribe calls, so a test can tell that loading the scene subscribed the screen
// exactly once, neither skipping it nor repeating it.
class MenuScreen : public Tavrin::UIScreen {
public:
    void Subscribe() override { ++subscribed; }
    int subscribed = 0;
};
// Adds nothing to its base on purpose: a lookup that accepted derived classes could return this
// screen for MenuScreen, and the exact-class test would notice.
class BigMenuScreen : public MenuScreen {};

class ScreensTest : public FrameworkFixture {
protected:
    ScreensTest() {
        tw.registry().Class<MenuScreen>("Tests.MenuScreen").Base<Tavrin::UIScreen>();
        tw.registry().Class<BigMenuScreen>("Tests.BigMenuScreen").Base<MenuScreen>();
    }
    // The id serves as type, object name and sprite name, so Gameplay gives a sprite called
    // "bg-Gameplay". The background checks rely on that naming to tell whose sprite is showing.
    template <class T> static T& AddScreen(E id, bool background) {
        Engine::GameObject& go = Engine::GameObject::Create("Screen " + Tavrin::ToString(id));
        T& s = go.AddComponent<T>();
        s.type = id;
        s.useBackground = background;
        s.backgroundSprite = Engine::Sprite("bg-" + Tavrin::ToString(id));
        Engine::GameObject::Create("content").transform().SetParent(&go.transform());
        return s;
    }
    // Must run before a test touches menu, big or plain, which stay null until the load callback
    // fills them. Only the Gameplay screen asks for a background, so switching between ids
    // exercises both settings.
    void Build() {
        tw.LoadScene([this](Engine::Scene&) {
            Engine::GameObject& ui = Engine::GameObject::Create("UI");
            auto& manager = ui.AddComponent<UIManager>();
            Engine::GameObject& bg = Engine::GameObject::CreateWith<Engine::RectTransform>("Background");
            manager.backgroundScreen = Engine::Ref<Engine::Image>(&bg.AddComponent<Engine::Image>());
            menu = &AddScreen<MenuScreen>(E::Gameplay, true);
            big = &AddScreen<BigMenuScreen>(E::Pause, false);
            plain = &AddScreen<Tavrin::UIScreen>(E::Settings, false);
        });
    }
    static bool Open(const Tavrin::UIScreen* s) { return s->screen->activeSelf(); }
    MenuScreen* menu = nullptr;
    BigMenuScreen* big = nullptr;
    Tavrin::UIScreen* plain = nullptr;
};

TEST_F(ScreensTest, OpeningAScreenClosesTheOthersAndSetsTheBackground) {
    Build();
    EXPECT_EQ(menu->subscribed, 1);
    EXPECT_EQ(big->subscribed, 1);
    Engine::GameObject& background = UIManager::background->gameObject();

    UIManager::OpenScreen(E::Gameplay);
    // Opening additionally leaves the Gameplay screen and its background as they were, which is
    // why two screens are open in the next check.
    UIManager::OpenScreenAdditionaly(E::Settings);
    EXPECT_TRUE(Open(menu) && Open(plain) && !Open(big));
    EXPECT_TRUE(background.activeSelf());
    EXPECT_EQ(UIManager::background->sprite().name, "bg-Gameplay");

    UIManager::OpenScreen(E::Pause);
    EXPECT_TRUE(!Open(menu) && !Open(plain) && Open(big));
    EXPECT_FALSE(background.activeSelf()) << "useBackground off hides the background";

    // No screen was built for Boosts. OpenScreen accepts that and closes everything, while the
    // additional variant throws. The sprite found afterwards is "bg-Pause": opening Pause had
    // replaced the sprite even though it hid the background object.
    UIManager::OpenScreen(E::Boosts);
    EXPECT_TRUE(!Open(menu) && !Open(plain) && !Open(big)) << "an id without a screen closes every screen";
    EXPECT_EQ(UIManager::background->sprite().name, "bg-Pause") << "and leaves the background";
    EXPECT_THROW(UIManager::OpenScreenAdditionaly(E::Boosts), std::logic_error);
}

TEST_F(ScreensTest, ScreensAreFoundByTheirExactClass) {
    Build();
    EXPECT_EQ(&UIManager::GetUIScreen<MenuScreen>(), menu);
    EXPECT_EQ(&UIManager::GetUIScreen<BigMenuScreen>(), big);
    // A plain UIScreen can be reached by its id but not by its class, so the class index holds two
    // entries for three screens.
    EXPECT_EQ(&UIManager::GetUIScreen(E::Settings), plain);
    EXPECT_THROW(UIManager::GetUIScreen<Tavrin::UIScreen>(), std::logic_error) << "the plain class is not indexed";
    EXPECT_EQ(UIManager::uiScreens.size(), 2u);
}

TEST_F(ScreensTest, TheOverlayFadesInJustBeneathItsTargetAndOutToItsPlace) {
    FadingScreenUI* fade = nullptr;
    Engine::GameObject* panel = nullptr;
    tw.LoadScene([&](Engine::Scene&) {
        Engine::GameObject& canvas = Engine::GameObject::CreateWith<Engine::RectTransform>("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        Engine::GameObject::Create("UI").AddComponent<UIManager>();
        Engine::GameObject& overlay = Engine::GameObject::CreateWith<Engine::RectTransform>("Fade");
        // The overlay is parented before the other children and so starts at sibling index 0, the
        // value defaultIndex must record for the way back.
        overlay.transform().SetParent(&canvas.transform());
        fade = &overlay.AddComponent<FadingScreenUI>();
        fade->type = E::FadingShared;
        fade->getScreenFromChild = false;
        fade->fadeImage = Engine::Ref<Engine::Image>(&overlay.AddComponent<Engine::Image>());
        fade->fadeColor = Engine::Color(0, 0, 0, 0.6f);
        // The loop variable overwrites panel each time, so it ends on the last child. The canvas
        // order is then Fade 0, A 1, B 2, Panel 3.
        for (const char* name : {"A", "B", "Panel"}) {
            Engine::GameObject& go = Engine::GameObject::CreateWith<Engine::RectTransform>(name);
            go.transform().SetParent(&canvas.transform());
            panel = &go;
        }
    });
    EXPECT_EQ(FadingScreenUI::i.Get(), fade);
    EXPECT_EQ(fade->defaultIndex, 0);
    tw.StepFrames(1);
    EXPECT_FALSE(fade->fadeImage->raycastTarget());
    EXPECT_EQ(fade->transform().localScale().x, 10.f);

    // The move happens at once, before any frame runs: the order becomes A 0, B 1, Fade 2, Panel
    // 3, so the overlay covers A and B but not the panel. Only isFaded and the colour wait for the
    // fade, hence the run of 0.6 s against a duration of 0.5 s.
    fade->FadeIn(0.5f, panel->transform());
    EXPECT_TRUE(fade->fadeImage->raycastTarget()) << "touches behind are caught";
    EXPECT_EQ(fade->transform().GetSiblingIndex() + 1, panel->transform().GetSiblingIndex());
    EXPECT_FALSE(fade->isFaded);
    tw.RunFor(0.6);
    EXPECT_TRUE(fade->isFaded);
    EXPECT_FLOAT_EQ(fade->fadeImage->color().a, 0.6f);

    // Touches are released and the old sibling index restored at the start of the fade out, while
    // the alpha still needs the full duration to reach 0.
    fade->FadeOut(0.5f);
    EXPECT_FALSE(fade->fadeImage->raycastTarget());
    EXPECT_EQ(fade->transform().GetSiblingIndex(), 0);
    tw.RunFor(0.6);
    EXPECT_FALSE(fade->isFaded);
    EXPECT_FLOAT_EQ(fade->fadeImage->color().a, 0.f);
}

TEST_F(ScreensTest, RectanglesOverlapOnlyWhenTheyShareArea) {
    Engine::Screen::SetResolution(1000, 800);
    // The position places the pivot, not the centre, so the same coordinates cover different areas
    // depending on the pivot. Size is multiplied by the scale.
    auto rect = [](float x, float y, float w, float h, Engine::Vector2 pivot, float scale = 1) -> Engine::RectTransform& {
        Engine::GameObject& go = Engine::GameObject::CreateWith<Engine::RectTransform>("R");
        auto& r = dynamic_cast<Engine::RectTransform&>(go.transform());
        r.SetPivot(pivot);
        r.SetSizeDelta({w, h});
        r.SetLocalScale({scale, scale, 1});
        r.SetPosition({x, y, 0});
        return r;
    };
    Engine::RectTransform& viewport = rect(0, 800, 100, 100, {0, 1}); // top-left corner of the screen
    // The result counts y downwards from the top of the screen: the viewport's upper edge at 800
    // on a screen 800 high comes out as 0.
    Engine::Rect screen = Extensions::GetScreenSpaceRect(viewport);
    EXPECT_FLOAT_EQ(screen.x, 0);
    EXPECT_FLOAT_EQ(screen.y, 0);
    struct Row {
        const char* what;
        Engine::RectTransform& other;
        bool overlaps;
    };
    // The viewport covers x 0 to 100 and y 700 to 800. The touching row starts exactly at x 100
    // and shares no area. Scaled by 5, a width of 10 becomes 50, so 120 reaches from 95 to 145.
    // With pivot 1 a width of 60 at 150 covers 90 to 150; with pivot 0 it covers 150 to 210.
    const std::vector<Row> rows = {
        {"inside", rect(50, 750, 10, 10, {0.5f, 0.5f}), true},
        {"outside", rect(300, 300, 10, 10, {0.5f, 0.5f}), false},
        {"touching edges", rect(100, 800, 50, 50, {0, 1}), false},
        {"reaching in when scaled", rect(120, 750, 10, 10, {0.5f, 0.5f}, 5), true},
        {"pivot 1 pulls it left", rect(150, 750, 60, 10, {1, 1}), true},
        {"pivot 0 leaves it right", rect(150, 750, 60, 10, {0, 0}), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(Extensions::IsRectTransformOverlaps_InScreenSpace(row.other, viewport), row.overlaps);
    }
}

} // namespace
} // namespace FrameworkTests
