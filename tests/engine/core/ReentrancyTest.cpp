// Hooks that change the object model while the engine walks it: destroying, deactivating,
// re-parenting and creating from inside Awake / OnEnable / OnDestroy, and objects made during a load.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "tests/testkit/LogCapture.h"
#include "tests/testkit/TestWorld.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// One list for all probes, because the tests compare the order of hooks across objects and not
// just per object.
std::vector<std::string> journal;

// Records its hooks as "<tag>.<Hook>" and runs an optional action in each.
class Probe : public Component {
public:
    using Action = std::function<void(Probe&)>;
    std::string tag = "?";
    // Keyed by the bare hook name, such as "OnDestroy", without the tag. A hook that has no entry
    // is only recorded.
    std::map<std::string, Action> actions;

    void Awake() override { Hook("Awake"); }
    void OnEnable() override { Hook("OnEnable"); }
    void Start() override { Hook("Start"); }
    void Update() override { Hook("Update"); }
    void OnDisable() override { Hook("OnDisable"); }
    void OnDestroy() override { Hook("OnDestroy"); }

private:
    // The entry is written before the action runs, so hooks set off by the action appear after the
    // hook that caused them: an Awake that destroys its object gives "a.Awake", then
    // "a.OnDestroy".
    void Hook(const char* name) {
        journal.push_back(tag + "." + name);
        auto it = actions.find(name);
        if (it == actions.end()) return;
        Action act = it->second; // the action may free this component, and with it the map
        // This has to stay the last statement: once the action has destroyed the component,
        // touching any member here would read freed memory.
        act(*this);
    }
};

// Attaches a probe without waking it, so its tag and actions are in place for Awake.
Probe& AddProbe(GameObject& go, std::string tag, std::map<std::string, Probe::Action> actions = {}) {
    // The probe is filled in before the object takes ownership of it. On an active object outside
    // a load, attaching runs Awake and OnEnable before this function returns, so a caller whose
    // action destroys the object there must not use the returned reference.
    auto p = std::make_unique<Probe>();
    p->tag = std::move(tag);
    p->actions = std::move(actions);
    return static_cast<Probe&>(go.AttachComponent(std::move(p)));
}

// Remembers the last activation state that the modules were told, per object.
class ActiveWatch : public WorldModule {
public:
    using WorldModule::WorldModule;
    // Each call overwrites the entry, so what remains is the last state reported. The key is the
    // instance ID, which can be held after the object is gone without pointing at freed memory.
    std::map<uint64_t, bool> last;
    void OnObjectActiveChanged(GameObject& go, bool active) override { last[go.GetInstanceID()] = active; }
};

using Journal = std::vector<std::string>;

class LifecycleReentry : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    Testkit::TestWorld tw;
};

// Destroying the own object from Awake or OnEnable, whichever way the object wakes.
TEST_F(LifecycleReentry, SelfDestroyWhileWaking) {
    enum class Via { AddComponent, SetActive, SceneLoad };
    struct Case {
        const char* hook;
        Via via;
        Journal expected;
    };
    // OnDisable pairs with OnEnable: a component destroyed in Awake was never enabled and goes
    // straight to OnDestroy, while one destroyed in OnEnable gets OnDisable first.
    const Journal awake = {"a.Awake", "a.OnDestroy"};
    const Journal enable = {"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"};
    const std::vector<Case> cases = {
        {"Awake", Via::AddComponent, awake}, {"OnEnable", Via::AddComponent, enable},
        {"Awake", Via::SetActive, awake},    {"OnEnable", Via::SetActive, enable},
        {"Awake", Via::SceneLoad, awake},    {"OnEnable", Via::SceneLoad, enable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hook) + " via " + std::to_string(static_cast<int>(c.via)));
        journal.clear();
        Ref<GameObject> ref;
        // With Via::AddComponent the object is already destroyed when build returns, so the
        // pointer it hands back is used only in the SetActive case, where nothing has woken yet.
        auto build = [&](bool startInactive) {
            GameObject& go = GameObject::Create("self");
            ref = &go;
            if (startInactive) go.SetActive(false);
            GameObject& child = GameObject::Create("child");
            child.transform().SetParent(&go.transform());
            // "kid" and "b" are bystanders that the waking pass would come to after "a". Neither
            // is in the expected journals, which shows that the pass stops for the whole object
            // and its child once they are destroyed. With AddComponent they would wake on being
            // attached, or be attached to a dead object, so they are left out.
            if (c.via != Via::AddComponent) AddProbe(child, "kid");
            AddProbe(go, "a", {{c.hook, [](Probe& p) { DestroyImmediate(p.gameObject()); }}});
            if (c.via != Via::AddComponent) AddProbe(go, "b");
            return &go;
        };
        if (c.via == Via::SceneLoad) {
            tw.LoadScene([&](Scene&) { build(false); });
        } else {
            GameObject* go = build(c.via == Via::SetActive);
            if (c.via == Via::SetActive) go->SetActive(true);
        }
        EXPECT_FALSE(ref);
        EXPECT_EQ(journal, c.expected);
        // A further frame must add nothing: no Start or Update may still be queued for the
        // destroyed probes.
        tw.StepFrames(1);
        EXPECT_EQ(journal, c.expected);
    }
}

TEST_F(LifecycleReentry, ChildOnEnableDeactivatingItsParentLeavesBothInactive) {
    auto& watch = tw.world().Module<ActiveWatch>();
    GameObject& parent = tw.Create("p");
    parent.SetActive(false);
    GameObject& child = tw.Create("c");
    child.transform().SetParent(&parent.transform());
    // Lets the same probe hide the parent during the first activation and leave it alone during
    // the second; the action reads the flag by reference.
    bool hideParent = true;
    AddProbe(parent, "p");
    AddProbe(child, "c", {{"OnEnable", [&](Probe&) {
                               if (hideParent) parent.SetActive(false);
                           }}});
    // The child's OnEnable calls SetActive(false) on the parent while this SetActive(true) is
    // still on the stack. The inner call disables both probes, and the outer one must not report
    // or restore an active state when it resumes.
    parent.SetActive(true);
    EXPECT_FALSE(parent.activeInHierarchy());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_FALSE(watch.last[parent.GetInstanceID()]);
    EXPECT_FALSE(watch.last[child.GetInstanceID()]) << "modules must see the final state";
    tw.StepFrames(2);
    // There is no Start even after two frames, because both probes were disabled again before one
    // began.
    EXPECT_EQ(journal,
              (Journal{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable", "p.OnDisable", "c.OnDisable"}));

    journal.clear();
    hideParent = false;
    parent.SetActive(true);
    tw.StepFrames(1);
    // Awake is not repeated, but the Start that was still owed now runs, and both starts come
    // before either Update.
    EXPECT_EQ(journal, (Journal{"p.OnEnable", "c.OnEnable", "p.Start", "c.Start", "p.Update", "c.Update"}));
    EXPECT_TRUE(watch.last[child.GetInstanceID()]);
}

// Awake hiding its own object: no OnEnable now, the full start-up once the object is shown.
TEST_F(LifecycleReentry, AwakeThatHidesItsOwnObject) {
    for (bool viaSetActive : {false, true}) {
        SCOPED_TRACE(viaSetActive ? "woken by SetActive" : "woken by AddComponent");
        journal.clear();
        GameObject& go = tw.Create("shy");
        if (viaSetActive) go.SetActive(false);
        // In the first round the object is active, so Awake runs inside AddProbe; in the second it
        // runs inside the SetActive(true) below, which therefore ends with the object hidden
        // again.
        AddProbe(go, "a", {{"Awake", [](Probe& p) { p.gameObject().SetActive(false); }}});
        if (viaSetActive) go.SetActive(true);
        tw.StepFrames(1);
        EXPECT_EQ(journal, (Journal{"a.Awake"}));
        journal.clear();
        go.SetActive(true);
        tw.StepFrames(1);
        EXPECT_EQ(journal, (Journal{"a.OnEnable", "a.Start", "a.Update"}));
        // Removes this round's object, whose updates would otherwise land in the journal of the
        // next round. Its own OnDisable and OnDestroy are dropped by the clear at the top of the
        // loop.
        Destroy(go);
        tw.StepFrames(1);
    }
}

TEST_F(LifecycleReentry, SiblingDestroyedDuringTheActivationWalk) {
    GameObject& parent = tw.Create("p");
    parent.SetActive(false);
    GameObject& first = tw.Create("first");
    GameObject& second = tw.Create("second");
    first.transform().SetParent(&parent.transform());
    second.transform().SetParent(&parent.transform());
    // The walk over the parent's children is at first when second disappears. As second never
    // woke, it leaves no entry at all, not even OnDestroy.
    AddProbe(first, "first", {{"OnEnable", [&](Probe&) { DestroyImmediate(second); }}});
    AddProbe(second, "second");
    parent.SetActive(true);
    EXPECT_EQ(journal, (Journal{"first.Awake", "first.OnEnable"}));
    EXPECT_EQ(parent.transform().childCount(), 1);
}

// OnDestroy hooks that destroy, re-parent or create while their object is being torn down.
TEST_F(LifecycleReentry, DestructionHooksThatChangeTheHierarchy) {
    struct Case {
        const char* name;
        std::function<void()> run;
        Journal expected;
    };
    const std::vector<Case> cases = {
        {"sibling component destroyed from OnDestroy of the object",
         [] {
             GameObject& go = GameObject::Create("go");
             Probe& b = AddProbe(go, "b");
             // All components are disabled before any is destroyed, and b, added first, has had
             // its OnDestroy by the time this action runs. Destroying it again must not call the
             // hook twice.
             AddProbe(go, "a", {{"OnDestroy", [&b](Probe&) { DestroyImmediate(b); }}});
             journal.clear();
             DestroyImmediate(go);
         },
         {"b.OnDisable", "a.OnDisable", "b.OnDestroy", "a.OnDestroy"}},
        {"sibling component destroyed from OnDestroy of a component",
         [] {
             GameObject& go = GameObject::Create("go");
             Probe& b = AddProbe(go, "b");
             // Here only a is being destroyed, so b is still enabled when the action runs and goes
             // through its own OnDisable and OnDestroy inside a's.
             Probe& a = AddProbe(go, "a", {{"OnDestroy", [&b](Probe&) { DestroyImmediate(b); }}});
             journal.clear();
             DestroyImmediate(a);
             // Both probes are gone; what is left is the object's transform, which is a component
             // too.
             EXPECT_EQ(go.components().size(), 1u);
         },
         {"a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy"}},
        {"child destroys its parent at once from OnDestroy",
         [] {
             GameObject& parent = GameObject::Create("parent");
             GameObject& child = GameObject::Create("child");
             child.transform().SetParent(&parent.transform());
             AddProbe(parent, "p");
             // Destroying the parent would normally take the child with it, but the child is
             // already in its own teardown, so its hooks must appear once only.
             AddProbe(child, "c", {{"OnDestroy", [&parent](Probe&) { DestroyImmediate(parent); }}});
             journal.clear();
             DestroyImmediate(child);
         },
         {"c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"}},
        {"OnDestroy moves a child out of the dying object",
         [] {
             GameObject& parent = GameObject::Create("parent");
             GameObject& child = GameObject::Create("child");
             child.transform().SetParent(&parent.transform());
             AddProbe(child, "c");
             AddProbe(parent, "p",
                      {{"OnDestroy", [&child](Probe&) { child.transform().SetParent(nullptr); }}});
             journal.clear();
             // Destroy is deferred, so the hooks run in the frame stepped by the loop below, after
             // this function has returned. Moving the child to the root at that point does not
             // save it: c.OnDestroy still follows.
             Destroy(parent);
         },
         {"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}},
        {"OnDestroy hangs a new object under the dying object",
         [] {
             GameObject& parent = GameObject::Create("parent");
             AddProbe(parent, "p", {{"OnDestroy", [&parent](Probe&) {
                                         // The spawn joins the hierarchy after the destruction has
                                         // begun. It wakes, is not destroyed along with the
                                         // parent, and ends up as a root, which the loop below
                                         // checks.
                                         GameObject& spawn = GameObject::Create("spawn");
                                         spawn.transform().SetParent(&parent.transform());
                                         AddProbe(spawn, "s");
                                     }}});
             journal.clear();
             Destroy(parent);
         },
         {"p.OnDisable", "p.OnDestroy", "s.Awake", "s.OnEnable"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Testkit::LogCapture log;
        journal.clear();
        c.run();
        // Carries out the deferred destructions; the cases that use DestroyImmediate are already
        // finished by now.
        tw.StepFrames(1);
        // The frame also starts and updates whatever is still alive, such as p before its deferred
        // destruction. Those entries are dropped so that the expected lists hold only waking and
        // teardown.
        journal.erase(std::remove_if(journal.begin(), journal.end(),
                                     [](const std::string& s) {
                                         return s.ends_with(".Start") || s.ends_with(".Update");
                                     }),
                      journal.end());
        EXPECT_EQ(journal, c.expected);
        EXPECT_EQ(GameObject::Find("parent"), nullptr);
        EXPECT_EQ(GameObject::Find("child"), nullptr);
        // Only the last case leaves a spawn behind.
        if (GameObject* spawn = GameObject::Find("spawn")) {
            EXPECT_EQ(spawn->transform().parent(), nullptr);
            DestroyImmediate(*spawn);
        }
    }
}

TEST_F(LifecycleReentry, SceneUnloadWithOnDestroyThatDestroysAndSpawns) {
    tw.LoadScene([](Scene&) {
        GameObject& a = GameObject::Create("a");
        GameObject& b = GameObject::Create("b");
        AddProbe(b, "b");
        // This runs while the old scene is being unloaded: b is destroyed before the unload
        // reaches it and must not be visited again.
        AddProbe(a, "a", {{"OnDestroy", [&b](Probe&) {
                               DestroyImmediate(b);
                               // Spawned into the scene that is going away.
                               AddProbe(GameObject::Create("spawn"), "s");
                           }}});
    });
    journal.clear();
    tw.LoadScene([](Scene&) {});
    tw.StepFrames(2);
    // The spawn is made by a hook and not by the builder, so it wakes at once; the same unload
    // then has to take it down too, or it would outlive its scene.
    EXPECT_EQ(journal, (Journal{"a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy", "s.Awake",
                                "s.OnEnable", "s.OnDisable", "s.OnDestroy"}));
    EXPECT_EQ(GameObject::Find("spawn"), nullptr);
    EXPECT_EQ(tw.world().activeScene().ObjectCount(), 0u);
}

TEST(LifecycleTeardown, WorldDestructionRunsEveryOnDestroyEvenOfObjectsSpawnedByIt) {
    // There is no fixture here: the world must die inside the inner scope, ahead of the checks, so
    // the journal is cleared by hand.
    journal.clear();
    {
        Testkit::TestWorld tw;
        GameObject& kept = tw.Create("kept");
        DontDestroyOnLoad(kept);
        AddProbe(kept, "k");
        // A Ref copied into the action, since the order of the teardown decides whether the kept
        // object still exists when a's OnDestroy runs.
        Ref<GameObject> keptRef(kept);
        AddProbe(tw.Create("a"), "a", {{"OnDestroy", [keptRef](Probe&) {
                                            if (GameObject* k = keptRef.Get()) AddProbe(*k, "late");
                                            AddProbe(GameObject::Create("spawn"), "s");
                                        }}});
        int ticks = 0;
        // This coroutine never returns, so it is still suspended on NextFrame when the world is
        // destroyed.
        auto forever = [&ticks]() -> Routine {
            for (;;) {
                ++ticks;
                co_await NextFrame();
            }
        };
        kept.GetComponent<Probe>()->StartCoroutine(forever());
        tw.StepFrames(2);
        journal.clear();
    }
    // Counts entries instead of comparing the sequence: what matters is that each probe is
    // destroyed exactly once, in whatever order the scenes go.
    auto has = [](const char* s) { return std::count(journal.begin(), journal.end(), std::string(s)); };
    EXPECT_EQ(has("a.OnDestroy"), 1);
    EXPECT_EQ(has("k.OnDestroy"), 1);
    EXPECT_EQ(has("s.OnDestroy"), 1);
    EXPECT_EQ(has("late.OnDestroy"), 1);
}

// Objects that a load makes, moves or wakes outside the loading scene still get their hooks.
TEST_F(LifecycleReentry, LoadWakesObjectsItPutInThePersistentScene) {
    GameObject& keeper = tw.Create("keeper");
    DontDestroyOnLoad(keeper);
    AddProbe(keeper, "keeper");
    GameObject& toggled = tw.Create("toggled");
    DontDestroyOnLoad(toggled);
    AddProbe(toggled, "toggled");
    // Lets keeper and toggled finish waking and starting, so that hooks seen after the clear come
    // from the load or the frame that follows it.
    tw.StepFrames(1);
    journal.clear();
    tw.LoadScene([&](Scene&) {
        GameObject& kept = GameObject::Create("kept");
        AddProbe(kept, "kept");
        DontDestroyOnLoad(kept);
        GameObject& under = GameObject::Create("under");
        AddProbe(under, "under");
        // Moves a new object out of the loading scene before it has woken, so a creation pass that
        // looked only at that scene's objects would miss it.
        under.transform().SetParent(&keeper.transform());
        // The object is already awake here and only this new component is not, so the load has to
        // wake single components as well as whole objects.
        AddProbe(keeper, "added");
        toggled.SetActive(false);
        toggled.SetActive(true);
    });
    tw.StepFrames(1);
    auto count = [](const std::string& s) { return std::count(journal.begin(), journal.end(), s); };
    for (const char* tag : {"kept", "under", "added"}) {
        SCOPED_TRACE(tag);
        // Exactly one of each: a zero would mean that the load lost the object, a two that it was
        // woken both by the load and by its new scene.
        for (const char* hook : {".Awake", ".OnEnable", ".Start", ".Update"})
            EXPECT_EQ(count(std::string(tag) + hook), 1) << hook;
    }
    EXPECT_EQ(count("toggled.OnDisable"), 1);
    EXPECT_EQ(count("toggled.OnEnable"), 1);
    EXPECT_EQ(count("toggled.Update"), 1);
}

// Objects move between scenes with their root; a scene's lists never name an object of another.
TEST_F(LifecycleReentry, ReparentingAcrossScenesAndLoads) {
    World& w = tw.world();
    auto sceneOf = [](GameObject* go) { return go ? &go->scene() : nullptr; };
    // Checks both directions of the bookkeeping in every loaded scene: each listed root names that
    // scene and has no parent, and each listed object names that scene.
    auto rootsAreConsistent = [&w] {
        for (Scene* s : w.LoadedScenes()) {
            for (GameObject* root : s->GetRootGameObjects()) {
                EXPECT_EQ(&root->scene(), s) << root->name();
                EXPECT_EQ(root->transform().parent(), nullptr) << root->name();
            }
            for (GameObject* go : s->AllObjects())
                EXPECT_EQ(&go->scene(), s) << go->name();
        }
    };
    GameObject& keeper = tw.Create("keeper");
    DontDestroyOnLoad(keeper);
    GameObject& parent = tw.Create("parent");
    GameObject& child = tw.Create("child");
    GameObject& grandchild = tw.Create("grandchild");
    child.transform().SetParent(&parent.transform());
    grandchild.transform().SetParent(&child.transform());

    // Into the kept scene and back, with the subtree.
    child.transform().SetParent(&keeper.transform());
    EXPECT_EQ(sceneOf(&grandchild), &w.persistentScene());
    rootsAreConsistent();
    child.transform().SetParent(nullptr);
    EXPECT_EQ(sceneOf(&child), &w.persistentScene()) << "unparented, it stays where its parent was";
    child.transform().SetParent(&parent.transform());
    EXPECT_EQ(sceneOf(&grandchild), &w.activeScene());
    rootsAreConsistent();

    // Keeping a child keeps its whole tree.
    DontDestroyOnLoad(grandchild);
    rootsAreConsistent();
    tw.LoadScene([](Scene&) {});
    // Only grandchild was asked to be kept, yet the full path is still found after the load, so
    // its ancestors moved with it.
    EXPECT_NE(GameObject::Find("parent/child/grandchild"), nullptr);
    rootsAreConsistent();

    // Moved back into the new scene, it goes at the next load.
    GameObject& anchor = tw.Create("anchor");
    // Child leaves the kept tree and takes grandchild along. Parent stays in the persistent scene,
    // so the next load removes the first two and not parent.
    child.transform().SetParent(&anchor.transform());
    EXPECT_EQ(sceneOf(&child), &w.activeScene());
    rootsAreConsistent();
    tw.LoadScene([](Scene&) {});
    EXPECT_EQ(GameObject::Find("child"), nullptr);
    EXPECT_EQ(GameObject::Find("grandchild"), nullptr);
    EXPECT_NE(GameObject::Find("parent"), nullptr);
    rootsAreConsistent();
}

TEST_F(LifecycleReentry, EnablingDuringALoadWaitsForAwake) {
    tw.LoadScene([](Scene&) {
        Probe& p = AddProbe(GameObject::Create("x"), "x");
        // The probe has not woken yet, so neither call may run OnDisable or OnEnable now, and the
        // pair must not lead to a second OnEnable later.
        p.SetEnabled(false);
        p.SetEnabled(true);
    });
    // No frame was stepped: Start is part of the load itself.
    EXPECT_EQ(journal, (Journal{"x.Awake", "x.OnEnable", "x.Start"}));
}

// The engine's own bookkeeping must survive what a hook does before it throws.
TEST_F(LifecycleReentry, HookThatThrowsAfterDestroyingItsObject) {
    Testkit::LogCapture log;
    AddProbe(tw.Create("bad"), "bad", {{"Update", [](Probe& p) {
                                            // The exception leaves a hook whose component no
                                            // longer exists, so the code that catches it cannot go
                                            // back to that component.
                                            DestroyImmediate(p.gameObject());
                                            throw std::runtime_error("after destroy");
                                        }}});
    AddProbe(tw.Create("good"), "good");
    tw.StepFrames(2);
    EXPECT_TRUE(log.Contains("after destroy"));
    // "good" was created after "bad", so a count of 2 means that it was updated in the frame of
    // the exception as well as in the next.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "good.Update"), 2);
}

TEST_F(LifecycleReentry, AfterLoadHooksThatThrowAnythingOrAddHooks) {
    Testkit::LogCapture log;
    int late = 0;
    World& w = tw.world();
    // Throws an int, which a handler for std::exception alone would let through.
    w.AddAfterSceneLoadHook([](Scene&) { throw 42; });
    // Enough hooks added from inside a hook to move the list in memory.
    w.AddAfterSceneLoadHook([&w, &late](Scene&) {
        // The list may reallocate while one of its own entries is running, so the loop that calls
        // the hooks cannot rely on references into it.
        for (int i = 0; i < 64; ++i)
            w.AddAfterSceneLoadHook([&late](Scene&) { ++late; });
    });
    EXPECT_NO_THROW(tw.LoadScene([](Scene&) { AddProbe(GameObject::Create("x"), "x"); }));
    // The object of the loaded scene is woken and started in full in spite of the hook that
    // throws.
    EXPECT_EQ(journal, (Journal{"x.Awake", "x.OnEnable", "x.Start"}));
    EXPECT_EQ(late, 0) << "hooks added during a load run from the next load on";
    EXPECT_TRUE(log.Contains("after-scene-load hook"));
}

} // namespace
