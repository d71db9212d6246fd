/*
 * Builds small scenes out of recording components, steps a test world frame by frame and compares
 * the exact order of the hook calls with the expected one. The recorders append to one list shared
 * by the file's fixture tests; the fixture empties it before a test, and some tests empty it again
 * midway to look at a single step. Components added to an active object wake at once, while those
 * made inside a scene load's builder wake after the builder returns, so expectations depend on
 * where an object was made. The last test has its own world and counts hooks on a transform
 * subclass instead.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "tests/testkit/TestWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;

namespace {

std::vector<std::string> journal;

// Records every hook as "<tag>.<Hook>".
class Recorder : public Component {
public:
    Recorder(std::string t, int p) : tag(std::move(t)), priority(p) {}
    std::string tag;
    int priority = 0;
    int StartPriority() const override { return priority; }
    void Awake() override { journal.push_back(tag + ".Awake"); }
    void OnEnable() override { journal.push_back(tag + ".OnEnable"); }
    void Start() override { journal.push_back(tag + ".Start"); }
    void Update() override { journal.push_back(tag + ".Update"); }
    void OnDisable() override { journal.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(tag + ".OnDestroy"); }
};

Recorder& Add(GameObject& go, std::string tag, int priority = 0) {
    // AddComponent on an active object wakes the component at once, so it gets its name first.
    return go.AddComponent<Recorder>(std::move(tag), priority);
}

class LifecycleTest : public ::testing::Test {
protected:
    // The journal outlives a test while googletest builds the world anew with each fixture, so
    // without this clear the hooks of the previous test, including those run as its world was torn
    // down, would show up here.
    void SetUp() override { journal.clear(); }
    Testkit::TestWorld tw;
};

TEST_F(LifecycleTest, SceneLoadRunsCreationPassThenStartPassByPriority) {
    tw.LoadScene([](Scene&) {
        // Fields are set before any hook runs: the creation pass comes after every object exists.
        Add(GameObject::Create("a"), "a", 1000);
        Add(GameObject::Create("b"), "b", 10);
        Add(GameObject::Create("c"), "c", 500);
        Add(GameObject::Create("d"), "d", 10);
    });
    // Awake and OnEnable come in pairs per object in creation order and ignore the priority. Start
    // is a second pass sorted by ascending priority: b and d tie at 10 and keep their creation
    // order, then c at 500 and a at 1000.
    std::vector<std::string> expected = {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable",
                                         "c.Awake", "c.OnEnable", "d.Awake", "d.OnEnable",
                                         "b.Start", "d.Start",    "c.Start", "a.Start"};
    EXPECT_EQ(journal, expected);
    journal.clear();
    tw.StepFrames(1);
    // Priority sorts only the starts: a has the highest number, yet it updates first because it
    // was created first.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Update", "b.Update", "c.Update", "d.Update"}));
}

TEST_F(LifecycleTest, PerFrameHooksRunWhereverInTheClassChainTheyAreOverridden) {
    struct LateOnly : Component {
        void LateUpdate() override { journal.push_back("late.LateUpdate"); }
    };
    struct Inherits : Recorder {
        Inherits() : Recorder("inherits", 0) {}
    };
    constexpr uint8_t all = kFixedUpdateHook | kUpdateHook | kLateUpdateHook | kOnGUIHook;
    static_assert(EmptyFrameHooksOf<Component>() == all);
    // A set bit means that the class leaves that hook as the empty one of Component, so overriding
    // LateUpdate takes exactly that bit out of the mask.
    static_assert(EmptyFrameHooksOf<LateOnly>() == (all & ~kLateUpdateHook));
    // Inherits overrides nothing itself; its Update bit is clear because Recorder, one step up the
    // chain, overrides Update.
    static_assert(EmptyFrameHooksOf<Inherits>() == (all & ~kUpdateHook));
    GameObject& go = tw.Create("go");
    go.AddComponent<Inherits>();
    go.AddComponent<LateOnly>();
    // Made elsewhere and attached, its class unknown to the engine: every hook is called.
    go.AttachComponent(std::make_unique<Recorder>("attached", 0));
    tw.StepFrames(1); // their starts
    journal.clear();
    tw.StepFrames(1);
    // LateUpdate comes after every Update of the frame, so "late" is last although it was added
    // before "attached".
    EXPECT_EQ(journal, (std::vector<std::string>{"inherits.Update", "attached.Update", "late.LateUpdate"}));
}

// The lookup remembers where a class keeps the asked-for base: one that lies past the component's
// own part must be found right in every object of the class, the first time and after.
TEST_F(LifecycleTest, LookupsByASecondBaseFindItInEveryObjectOfTheClass) {
    struct Named {
        virtual ~Named() = default;
        virtual std::string Tag() const = 0;
    };
    // Named is the second base, so a Named pointer to a Tagged differs from the Component pointer
    // to the same object, and a lookup that merely reinterpreted the component's address would
    // fail the comparisons below.
    struct Tagged : Component, Named {
        explicit Tagged(std::string t) : tag(std::move(t)) {}
        std::string tag;
        std::string Tag() const override { return tag; }
    };
    struct Plain : Component {};
    GameObject& a = tw.Create("a");
    GameObject& b = tw.Create("b");
    // Only a gets a Plain, placed ahead of its Tagged: the search for Named must pass over it
    // there, and the search for Plain in b must come back null.
    a.AddComponent<Plain>();
    Tagged& first = a.AddComponent<Tagged>("first");
    Tagged& second = b.AddComponent<Tagged>("second");
    // The second round repeats the same lookups once the classes have been seen, so a remembered
    // answer is checked as well as a fresh one.
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(a.GetComponent<Named>(), static_cast<Named*>(&first));
        ASSERT_EQ(b.GetComponent<Named>(), static_cast<Named*>(&second));
        EXPECT_EQ(b.GetComponent<Named>()->Tag(), "second");
        EXPECT_EQ(a.GetComponents<Named>().size(), 1u);
        EXPECT_EQ(b.GetComponent<Plain>(), nullptr);
    }
}

TEST_F(LifecycleTest, InactiveAtLoadWakesWhenFirstShown) {
    GameObject* hidden = nullptr;
    tw.LoadScene([&](Scene&) {
        GameObject& parent = GameObject::Create("parent");
        hidden = &GameObject::Create("hidden");
        hidden->transform().SetParent(&parent.transform());
        Add(*hidden, "h");
        // The builder is still running, so "h" has not woken yet; hiding the object now means that
        // the creation pass finds it inactive and leaves out Awake as well as OnEnable.
        hidden->SetActive(false);
    });
    tw.StepFrames(3);
    EXPECT_TRUE(journal.empty());

    hidden->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"h.Awake", "h.OnEnable"}));
    tw.StepFrames(1);
    // The journal was not cleared, so this list continues the one above: showing the object woke
    // it at once, but Start waited for the next frame, where it ran just before the first Update.
    EXPECT_EQ(journal, (std::vector<std::string>{"h.Awake", "h.OnEnable", "h.Start", "h.Update"}));

    // Later activation changes repeat only OnEnable / OnDisable.
    journal.clear();
    hidden->SetActive(false);
    hidden->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"h.OnDisable", "h.OnEnable"}));
}

TEST_F(LifecycleTest, ParentDeactivationReachesChildrenAndDisabledComponentsSkipUpdate) {
    GameObject& parent = tw.Create("p");
    GameObject& child = tw.Create("c");
    child.transform().SetParent(&parent.transform());
    Add(parent, "p");
    Recorder& c = Add(child, "c");
    tw.StepFrames(1);
    journal.clear();

    parent.SetActive(false);
    // Hiding the parent changes only the child's effective state; its own flag stays set, which is
    // why showing the parent again brings the child back.
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    EXPECT_EQ(journal, (std::vector<std::string>{"p.OnDisable", "c.OnDisable"}));
    parent.SetActive(true);
    journal.clear();

    c.SetEnabled(false);
    tw.StepFrames(1);
    // SetEnabled calls OnDisable at once, before the frame is stepped, so it precedes p.Update.
    // The object c stays active; only its component is skipped.
    EXPECT_EQ(journal, (std::vector<std::string>{"c.OnDisable", "p.Update"}));
}

TEST_F(LifecycleTest, StartRunsOnceBeforeFirstUpdateEvenWhenEnabledLater) {
    GameObject& go = tw.Create("x");
    Recorder& r = Add(go, "x");
    // Add has already run Awake and OnEnable, but no frame has passed, so Start is still owed; it
    // must stay pending through the two frames spent disabled.
    r.SetEnabled(false);
    tw.StepFrames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"x.Awake", "x.OnEnable", "x.OnDisable"}));
    journal.clear();
    r.SetEnabled(true);
    tw.StepFrames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"x.OnEnable", "x.Start", "x.Update", "x.Update"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndNullsRefs) {
    GameObject& parent = tw.Create("p");
    GameObject& child = tw.Create("c");
    child.transform().SetParent(&parent.transform());
    Recorder& r = Add(child, "c");
    tw.StepFrames(1);
    journal.clear();

    // Refs turn false when their target is destroyed, whereas the plain references parent, child
    // and r must not be used after the step below.
    Ref<GameObject> parentRef(parent);
    Ref<Recorder> childRef(r);
    Destroy(parent);
    EXPECT_TRUE(parentRef) << "still alive until the frame ends";
    EXPECT_TRUE(journal.empty());
    tw.StepFrames(1);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    // The doomed child still gets the Update of this frame; its OnDisable and OnDestroy follow at
    // the end, brought on by the destruction of its parent.
    EXPECT_EQ(journal, (std::vector<std::string>{"c.Update", "c.OnDisable", "c.OnDestroy"}));
    EXPECT_EQ(GameObject::Find("c"), nullptr);
}

TEST_F(LifecycleTest, TimedDestroyUsesTheScaledClock) {
    GameObject& go = tw.Create("t");
    Ref<GameObject> ref(go);
    Destroy(go, 1.0f);
    // At scale 0 the game clock stands still, so running for 2 uses up none of the delay of 1.
    // Back at scale 1, running for 1.05 passes it with a small margin.
    Time::SetTimeScale(0);
    tw.RunFor(2);
    EXPECT_TRUE(ref);
    Time::SetTimeScale(1);
    tw.RunFor(1.05);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ExceptionsInHooksAreContainedAndOthersStillRun) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    // The thrower is created first, so its Update runs ahead of the recorder's and an exception
    // that escaped would keep "g.Update" out of the journal.
    tw.Create("bad").AddComponent<Thrower>();
    Add(tw.Create("good"), "g");
    tw.StepFrames(1);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "g.Update"), journal.end());
}

TEST_F(LifecycleTest, KeptObjectsSurviveASceneLoad) {
    tw.LoadScene([](Scene&) {
        DontDestroyOnLoad(GameObject::Create("kept"));
        GameObject::Create("scene-only");
    });
    tw.LoadScene([](Scene&) {});
    EXPECT_NE(GameObject::Find("kept"), nullptr);
    EXPECT_EQ(GameObject::Find("scene-only"), nullptr);
}

TEST_F(LifecycleTest, FindsByNamePathAndTagAmongActiveObjects) {
    GameObject& a = tw.Create("A");
    GameObject& b = tw.Create("B");
    b.transform().SetParent(&a.transform());
    b.SetTag("Player");
    GameObject& off = tw.Create("Off");
    off.SetActive(false);
    EXPECT_EQ(GameObject::Find("A/B"), &b);
    EXPECT_EQ(GameObject::Find("B"), &b);
    EXPECT_EQ(GameObject::FindWithTag("Player"), &b);
    EXPECT_EQ(GameObject::Find("Off"), nullptr);
    EXPECT_EQ(a.transform().Find("B"), &b.transform());
    // Passing true counts inactive objects too: the transforms of A, B and Off make 3, although
    // Find above does not see Off.
    EXPECT_EQ(FindObjectsOfType<Transform>(true).size(), 3u);
}

TEST_F(LifecycleTest, SetParentKeepsWorldPositionWhenAsked) {
    GameObject& parent = tw.Create("p");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    GameObject& child = tw.Create("c");
    child.transform().SetPosition({12, 0, 0});
    // Keeping the world position makes the local one (12 - 10) / 2 = 1 on x, from the parent's
    // position 10 and scale 2.
    child.transform().SetParent(&parent.transform(), true);
    EXPECT_TRUE(child.transform().position() == Vector3(12, 0, 0));
    EXPECT_TRUE(child.transform().localPosition() == Vector3(1, 0, 0));
    GameObject& other = tw.Create("o");
    other.transform().SetPosition({1, 0, 0});
    // Without keeping it, the old numbers become local ones: x = 1 ends up at 10 + 1 * 2 = 12 in
    // the world.
    other.transform().SetParent(&parent.transform(), false);
    EXPECT_TRUE(other.transform().position() == Vector3(12, 0, 0));
    EXPECT_EQ(other.transform().GetSiblingIndex(), 1);
    other.transform().SetAsFirstSibling();
    EXPECT_EQ(parent.transform().GetChild(0), &other.transform());
}

} // namespace

namespace {

// A transform class that records its own hooks, as the UI's transform relies on OnEnable.
class RecordingTransform : public Engine::Transform {
public:
    int awakes = 0;
    int enables = 0;
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
};

TEST(TransformLifecycleTest, TransformsOfObjectsMadeAtRunTimeWakeOnce) {
    Testkit::TestWorld tw;
    Engine::GameObject& go = Engine::GameObject::CreateWith<RecordingTransform>("ui");
    auto& t = static_cast<RecordingTransform&>(go.transform());
    // No load is in progress, so the transform has already woken by the time CreateWith returns.
    EXPECT_EQ(t.awakes, 1);
    EXPECT_EQ(t.enables, 1);
    go.SetActive(false);
    go.SetActive(true);
    EXPECT_EQ(t.awakes, 1);
    EXPECT_EQ(t.enables, 2);

    RecordingTransform* loaded = nullptr;
    tw.LoadScene([&](Engine::Scene&) {
        loaded = &static_cast<RecordingTransform&>(
            Engine::GameObject::CreateWith<RecordingTransform>("loaded").transform());
        EXPECT_EQ(loaded->awakes, 0) << "a load wakes its objects once they are all made";
    });
    EXPECT_EQ(loaded->awakes, 1);
    EXPECT_EQ(loaded->enables, 1);
}

} // namespace
