/*
 * Exercises the object pools: a template is registered with InitPool, instances are taken with
 * GetObject and go back through Pool, through a timer or through Clear. Pools are static and
 * looked up by the template's name, so the tests read their free and busy counts by that name. The
 * last InitPool argument is the delay in seconds of the timed return, and 0 leaves returning to
 * the caller.
 */
#include "tests/framework/FrameworkFixture.h"

#include "engine/core/Time.h"
#include "framework/pooling/PoolingSystem.h"

namespace FrameworkTests {
namespace {

using Tavrin::Pooling::PoolingSystem;

class PoolTest : public FrameworkFixture {
protected:
    Engine::GameObject& Template(const std::string& name) {
        Engine::GameObject& t = Engine::GameObject::Create(name);
        t.SetActive(false);
        return t;
    }
};

TEST_F(PoolTest, AnEmptyPoolGrowsAndKeepsTheReturnedInstance) {
    Engine::GameObject& coin = Template("Coin");
    PoolingSystem::InitPool(coin, 1, false, 0);
    Engine::GameObject& a = PoolingSystem::GetObject(coin);
    EXPECT_EQ(PoolingSystem::FreeCount("Coin"), 0u);
    // The pool was made with one instance and it is already out, so this take has to create
    // another.
    Engine::GameObject& b = PoolingSystem::GetObject(coin);
    EXPECT_NE(&a, &b);
    EXPECT_TRUE(b.activeSelf());
    EXPECT_EQ(b.name(), "Coin");
    EXPECT_EQ(b.transform().parent(), nullptr);
    PoolingSystem::Pool(b);
    EXPECT_EQ(PoolingSystem::FreeCount("Coin"), 1u);
    EXPECT_FALSE(b.activeSelf());
    PoolingSystem::Pool(b);
    EXPECT_EQ(PoolingSystem::FreeCount("Coin"), 1u) << "a second return is ignored";
    EXPECT_TRUE(log.Contains("is not taken from its pool"));
    // This is a different object with the same name, and the name decides. The five instances
    // asked for are not added: the count stays at 1.
    PoolingSystem::InitPool(Template("Coin"), 5, true, 0);
    EXPECT_TRUE(log.Contains("defined twice"));
    EXPECT_EQ(PoolingSystem::FreeCount("Coin"), 1u) << "the first definition stays";
    EXPECT_THROW(PoolingSystem::GetObject(Template("Unknown")), std::logic_error);
}

TEST_F(PoolTest, ATimedReturnRunsOnRealTimeAndBelongsToItsTake) {
    Engine::GameObject& text = Template("Text");
    PoolingSystem::InitPool(text, 1, false, 2);
    // With game time stopped, only a timer on real time can still bring the instance back.
    Engine::Time::SetTimeScale(0);
    Engine::GameObject& a = PoolingSystem::GetObject(text);
    tw.RunFor(1.9);
    EXPECT_TRUE(a.activeSelf());
    tw.RunFor(0.2);
    EXPECT_FALSE(a.activeSelf()) << "returned after 2 s of real time at time scale 0";

    // A return by hand, then a new take: the first take's timer does nothing.
    Engine::GameObject& b = PoolingSystem::GetObject(text);
    // The stale timer matters only if the same instance is taken again, which a pool of one
    // ensures.
    ASSERT_EQ(&a, &b);
    tw.RunFor(1);
    PoolingSystem::Pool(b);
    PoolingSystem::GetObject(text);
    // Counted from the take of b, the first timer is due at 2 s and this run ends at 2.5 s, well
    // past it. The second take is then 1.5 s old, so its own timer is due only within the next 0.6
    // s.
    tw.RunFor(1.5);
    EXPECT_TRUE(b.activeSelf()) << "the stale return left the new take alone";
    tw.RunFor(0.6);
    EXPECT_FALSE(b.activeSelf());
    Engine::Time::SetTimeScale(1);
}

TEST_F(PoolTest, ClearForgetsPoolsOfTheSceneAndFreesTheSurvivingOnes) {
    Engine::GameObject& kept = Template("Kept");
    Engine::GameObject& local = Template("Local");
    PoolingSystem::Init({}, 3);
    // A size of 0 falls back to the base capacity of 3 given to Init. The true marks a pool that
    // survives Clear.
    PoolingSystem::InitPool(kept, 0, true, 0);
    PoolingSystem::InitPool(local, 2, false, 0);
    EXPECT_EQ(PoolingSystem::FreeCount("Kept"), 3u) << "the base capacity";
    PoolingSystem::GetObject(kept);
    PoolingSystem::GetObject(kept);
    PoolingSystem::GetObject(local);
    PoolingSystem::Clear();
    // Both instances still out are taken back by Clear: 1 free and 2 busy become 3 free and 0
    // busy.
    EXPECT_EQ(PoolingSystem::FreeCount("Kept"), 3u);
    EXPECT_EQ(PoolingSystem::BusyCount("Kept"), 0u);
    EXPECT_FALSE(PoolingSystem::HasPool("Local"));
    EXPECT_TRUE(PoolingSystem::HasPool("Kept"));
}

TEST_F(PoolTest, ADestroyedFreeInstanceIsNeverHandedOut) {
    Engine::GameObject& gem = Template("Gem");
    PoolingSystem::InitPool(gem, 2, false, 0);
    Engine::GameObject* oldest = PoolingSystem::poolDictionary["Gem"].front().gameObject.Get();
    Engine::DestroyImmediate(*oldest);
    Engine::GameObject& taken = PoolingSystem::GetObject(gem);
    EXPECT_NE(&taken, oldest);
    EXPECT_TRUE(taken.IsAlive());
    // The destroyed instance is dropped from the queue as well as skipped, so none of the two
    // remains free.
    EXPECT_EQ(PoolingSystem::FreeCount("Gem"), 0u);
}

} // namespace
} // namespace FrameworkTests
