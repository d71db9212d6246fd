/*
 * Checks that the world carries on when user code misbehaves in the middle of a walk: a module
 * that throws, a scene load started inside another load, and a message handler that destroys a
 * sibling component. Small module and component types provoke these cases, and the tests then read
 * counters, object lookups or captured log text. Each test builds its own TestWorld, so nothing it
 * creates there is meant for the next one.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "tests/testkit/LogCapture.h"
#include "tests/testkit/TestWorld.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

struct ThrowingModule : WorldModule {
    using WorldModule::WorldModule;
    void AfterUpdate() override { throw std::runtime_error("module broke"); }
};
struct CountingModule : WorldModule {
    using WorldModule::WorldModule;
    int updates = 0;
    void AfterUpdate() override { ++updates; }
};

TEST(WorldGuardTest, AThrowingModuleIsLoggedAndTheOthersAndTheFrameGoOn) {
    Testkit::LogCapture log;
    Testkit::TestWorld tw;
    tw.world().Module<ThrowingModule>();
    auto& counting = tw.world().Module<CountingModule>();
    tw.StepFrames(3);
    EXPECT_EQ(counting.updates, 3);
    EXPECT_EQ(tw.world().clock().frameCount, 3);
    EXPECT_TRUE(log.Contains("module broke"));
}

// An object whose OnDestroy asks for another scene while the current one unloads.
struct LoadsOnDestroy : Component {
    void OnDestroy() override {
        World::Current().LoadScene("Nested", [](Scene&) { GameObject::Create("nested"); });
    }
};

TEST(WorldGuardTest, ASceneLoadFromInsideALoadIsRefused) {
    Testkit::LogCapture log;
    Testkit::TestWorld tw;
    tw.LoadScene([](Scene&) { GameObject::Create("first").AddComponent<LoadsOnDestroy>(); }, "First");
    // Unloading "First" runs LoadsOnDestroy::OnDestroy inside this call, so the nested request
    // arrives while "Second" is still loading.
    tw.LoadScene([](Scene&) { GameObject::Create("second"); }, "Second");
    EXPECT_EQ(tw.world().activeScene().name(), "Second");
    EXPECT_NE(GameObject::Find("second"), nullptr);
    EXPECT_EQ(GameObject::Find("nested"), nullptr);
    EXPECT_TRUE(log.Contains("cannot load while another scene is loading"));
}

struct DestroysSibling : Component {
    Component* victim = nullptr;
    bool OnMessage(std::string_view, std::string_view) override {
        if (victim) DestroyImmediate(*victim);
        // Cleared after the destroy, so a second message does not go through a dangling pointer.
        victim = nullptr;
        return true;
    }
};
struct CountsMessages : Component {
    int received = 0;
    bool OnMessage(std::string_view, std::string_view) override {
        ++received;
        return true;
    }
};

TEST(WorldGuardTest, AMessageHandlerThatDestroysASiblingSkipsNoOtherReceiver) {
    Testkit::TestWorld tw;
    GameObject& go = tw.Create("receiver");
    // The victim comes before the handler that destroys it, so the list shifts under the walk.
    auto& victim = go.AddComponent<CountsMessages>();
    auto& killer = go.AddComponent<DestroysSibling>();
    auto& last = go.AddComponent<CountsMessages>();
    killer.victim = &victim;
    EXPECT_TRUE(go.SendMessage("Ping", "x"));
    // The receivers are victim, killer, last. Once index 0 is gone, last moves from index 2 to 1,
    // and a walk going on to index 2 would leave this at 0.
    EXPECT_EQ(last.received, 1);
    EXPECT_EQ(go.GetComponents<CountsMessages>().size(), 1u);
}

} // namespace
