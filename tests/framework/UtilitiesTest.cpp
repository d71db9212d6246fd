/*
 * Covers small framework helpers: bounded and random access to collections, the command queue, a
 * singleton that outlives scene loads, and the culling of entries outside a viewport. The
 * collection and command tests are plain value checks without a world. The singleton and culling
 * tests use the framework fixture, since what they check happens across scene loads and frames.
 */
#include "tests/framework/FrameworkFixture.h"

#include "engine/math/Random.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "framework/ui/CullComponentUI.h"
#include "framework/utility/BrindleExtensions.h"
#include "framework/utility/CollectionExtensions.h"
#include "framework/utility/CommandProcessor.h"
#include "framework/utility/Singleton.h"

#include <set>

namespace FrameworkTests {
namespace {

using Tavrin::CollectionExtensions;

// The limit is inclusive: with a limit of 3 the third value still fits, and the fourth pushes out
// "a" from the front while the rest keep their order.
TEST(CollectionExtensionsTest, PushKeepsABoundedWindowOfTheNewest) {
    std::vector<std::string> window{"a", "b"};
    CollectionExtensions::Push(window, std::string("c"), 3);
    EXPECT_EQ(window, (std::vector<std::string>{"a", "b", "c"}));
    CollectionExtensions::Push(window, std::string("d"), 3);
    EXPECT_EQ(window, (std::vector<std::string>{"b", "c", "d"}));
}

TEST(CollectionExtensionsTest, GetRandomDrawsFromMinToOneBelowMax) {
    // A fixed seed gives the same draws on each run, and 200 draws over three candidates leave
    // practically no chance of missing one.
    Engine::Random::InitState(7);
    const std::vector<int> five{10, 11, 12, 13, 14};
    std::set<int> drawn;
    for (int i = 0; i < 200; ++i) {
        int index = -1;
        // The chosen position comes back through index. With a minimum of 2, a maximum of 0 does
        // not mean an empty range: the draw runs to the end of the collection, here indexes 2 to
        // 4.
        int value = CollectionExtensions::GetRandom(five, index, 2, 0);
        EXPECT_EQ(value, five[static_cast<size_t>(index)]);
        drawn.insert(index);
    }
    EXPECT_EQ(drawn, (std::set<int>{2, 3, 4}));
    // The upper bound is exclusive, so from 1 to 2 leaves just index 1, which holds 11.
    EXPECT_EQ(CollectionExtensions::GetRandom(five, 1, 2), 11);
    EXPECT_THROW(CollectionExtensions::GetRandom(std::vector<int>{}), std::out_of_range);
}

TEST(CommandProcessorTest, UndoUndoesTheOldestProcessedCommand) {
    std::vector<std::string> done;
    // Each command writes to the test's vector through a reference, so done is declared before the
    // processor that keeps the commands and is destroyed after it.
    struct Named : Tavrin::ICommand {
        Named(std::string n, std::vector<std::string>& d) : name(std::move(n)), done(d) {}
        void Execute() override { done.push_back("do " + name); }
        void Undo() override { done.push_back("undo " + name); }
        std::string name;
        std::vector<std::string>& done;
    };
    Tavrin::CommandProcessor processor(4);
    processor.Process(std::make_shared<Named>("first", done));
    processor.Process(std::make_shared<Named>("second", done));
    processor.Undo();
    processor.Undo();
    // Both commands are already undone, so this third call finds nothing to undo and must add no
    // entry.
    processor.Undo();
    EXPECT_EQ(done, (std::vector<std::string>{"do first", "do second", "undo first", "undo second"}));
}

class Keeper : public Tavrin::DontDestroySingleton<Keeper> {};

class UtilitiesTest : public FrameworkFixture {};

TEST_F(UtilitiesTest, ADontDestroySingletonSurvivesLoadsAndALaterCopyRemovesItself) {
    // Instance is static and outlasts a test, so it is cleared before the first load and again at
    // the end. A leftover value would make the first Keeper look like the later copy.
    Keeper::Instance = nullptr;
    tw.LoadScene([](Engine::Scene&) { Engine::GameObject::Create("Keeper").AddComponent<Keeper>(); });
    Keeper* first = Keeper::Instance.Get();
    ASSERT_TRUE(first);
    tw.LoadScene([](Engine::Scene&) { Engine::GameObject::Create("Keeper").AddComponent<Keeper>(); });
    tw.StepFrames(1);
    EXPECT_EQ(Keeper::Instance.Get(), first);
    EXPECT_EQ(Engine::FindObjectsOfType<Keeper>().size(), 1u);
    EXPECT_EQ(Tavrin::BrindleExtensions::GetName(EGamestate::NoConnection), "NoConnection");
    Keeper::Instance = nullptr;
}

TEST_F(UtilitiesTest, CullingShowsEntriesOverlappingTheViewportAndLeavesSwitchedOffOnes) {
    Engine::Screen::SetResolution(1000, 800);
    OffScreenCullUI* culler = nullptr;
    std::vector<CullComponentUI*> entries;
    tw.LoadScene([&](Engine::Scene&) {
        Engine::GameObject& viewport = Engine::GameObject::CreateWith<Engine::RectTransform>("Viewport");
        auto& rect = dynamic_cast<Engine::RectTransform&>(viewport.transform());
        rect.SetSizeDelta({200, 200});
        rect.SetPosition({500, 400, 0});
        // The second and third entries stand 400 units from a viewport 200 wide, far outside it;
        // the other two lie within it.
        for (float x : {500.f, 900.f, 900.f, 500.f}) {
            Engine::GameObject& entry = Engine::GameObject::CreateWith<Engine::RectTransform>("Entry");
            entry.transform().SetParent(&viewport.transform());
            auto& r = dynamic_cast<Engine::RectTransform&>(entry.transform());
            r.SetSizeDelta({50, 50});
            r.SetPosition({x, 400, 0});
            // Culling switches this first child and not the entry itself, and visible reads the
            // same child. Without it GetChild(0) would have nothing to return.
            Engine::GameObject::CreateWith<Engine::RectTransform>("Content").transform().SetParent(&entry.transform());
            entries.push_back(&entry.AddComponent<CullComponentUI>());
        }
        entries[2]->isEnabled = false;
        entries[3]->gameObject().SetActive(false); // not collected
        // The culler collects its entries when it is created, so it has to come after them and
        // after the fourth one is deactivated, which leaves three of four.
        culler = &Engine::GameObject::Create("Culler").AddComponent<OffScreenCullUI>();
        culler->viewportRectangle = Engine::Ref<Engine::RectTransform>(&rect);
    });
    auto visible = [](CullComponentUI* c) { return c->transform().GetChild(0)->gameObject().activeSelf(); };
    EXPECT_EQ(culler->componentsToCull.size(), 3u) << "the entries active when it was created";
    tw.StepFrames(1);
    EXPECT_TRUE(visible(entries[0]));
    EXPECT_FALSE(visible(entries[1]));
    EXPECT_TRUE(visible(entries[2])) << "switched off: keeps its state";
    entries[1]->transform().SetPosition({550, 400, 0});
    // The destroyed entry was collected earlier, so the next pass meets a component that no longer
    // exists and must still go on to show entries[1].
    Engine::DestroyImmediate(entries[0]->gameObject());
    tw.StepFrames(1);
    EXPECT_TRUE(visible(entries[1])) << "comes back when it overlaps again";
}

} // namespace
} // namespace FrameworkTests
