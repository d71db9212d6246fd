/*
 * Exercises small SDK helpers one at a time: successor ids, a counting lock, list helpers, a
 * queue, the platform file, object pools and the scene waits. Events are checked by lambdas that
 * count or record calls in locals captured by reference. The platform code and the application
 * paths are shared by the whole process, so the test that changes them puts them back at its end.
 * The scene test steps frames by hand, because a load takes several frames to finish.
 */
#include "sdk/core/utility/AsyncOperationYieldInstruction.h"
#include "sdk/core/utility/ExtensionMethods.h"
#include "sdk/core/utility/ManagedQueue.h"
#include "sdk/core/utility/ObjectPool.h"
#include "sdk/core/utility/Platform.h"
#include "sdk/core/utility/Semaphore.h"
#include "sdk/core/utility/SimpleGuid.h"

#include "engine/content/ContentLoader.h"
#include "engine/content/SceneLoads.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Application.h"
#include "engine/math/RandomGenerator.h"
#include "sdk/core/locator/Exceptions.h"
#include "sdk/core/logging/Log.h"
#include "tests/testkit/LogCapture.h"
#include "tests/testkit/TempDir.h"
#include "tests/testkit/TestWorld.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using namespace Velmora;
using Velmora::Utility::SimpleGuid;

TEST(SimpleGuid, SuccessorsSortInTheAlphabetsOrder) {
    struct Case {
        std::string id;
        int maximum;
        std::string next;
    };
    // Digits sort before capitals and capitals before small letters, and a carry works as in
    // addition: in "a9z" the z wraps to 0, the 9 steps to A and the a stays, giving "aA0". When
    // every place wraps, the id grows by one character and starts over, so "zz" is followed by
    // "000", not "100".
    const Case cases[] = {
        {"", -1, "0"}, {"0", -1, "1"}, {"9", -1, "A"}, {"Z", -1, "a"}, {"0z", -1, "10"},
        {"zz", -1, "000"}, {"zz", 0, "000"}, {"a9z", 3, "aA0"}, {"zz", 3, "000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SimpleGuid::NextGuid(c.id, c.maximum), c.next) << c.id;
    // The maximum limits the length of the result, not of the input: "zz" fits in 2 but its
    // successor needs 3. The cases above show that 3 is enough and that 0 and -1 set no limit.
    EXPECT_THROW(SimpleGuid::NextGuid("zz", 2), ArgumentException);
    // A character outside the alphabet is refused even where stepping the last letter would never
    // reach it.
    EXPECT_THROW(SimpleGuid::NextGuid("a-b"), ArgumentException);
    // A shorter id is not padded: "5" at length 3 gives the first id of that length rather than
    // "006".
    EXPECT_EQ(SimpleGuid::NextGuidOfLength("5", 3), "000");
    EXPECT_EQ(SimpleGuid::NextGuidOfLength("", 2), "00");
    EXPECT_EQ(SimpleGuid::NextGuidOfLength("05z", 3), "060");
    EXPECT_EQ(SimpleGuid::FirstGuid(4), "0000");
    const std::string id = SimpleGuid::NewGuid(12);
    EXPECT_EQ(id.size(), 12u);
    EXPECT_EQ(id.find_first_not_of(SimpleGuid::Chars), std::string::npos);
    EXPECT_NE(SimpleGuid::NewGuid(12), id);
}

TEST(Semaphore, RaisesItsEventsAtTheEdges) {
    Testkit::LogCapture log;
    Log::ResetForTests();
    Semaphore semaphore;
    int locked = 0, unlocked = 0;
    // Locked is raised on the step from 0 to 1 and Unlocked on the step from 1 to 0. The second
    // Raise and the first Release move between 1 and 2 and raise neither, so two pairs of calls
    // give one event of each kind.
    semaphore.Locked.Add([&] { ++locked; });
    semaphore.Unlocked.Add([&] { ++unlocked; });
    semaphore.Raise();
    semaphore.Raise();
    EXPECT_EQ(semaphore.Value(), 2);
    semaphore.Release();
    EXPECT_TRUE(semaphore.IsLocked());
    semaphore.Release();
    EXPECT_EQ(locked, 1);
    EXPECT_EQ(unlocked, 1);
    Exceptions::Initialize(nullptr);
    // A release without a matching raise throws and leaves the count at 0 instead of -1.
    EXPECT_THROW(semaphore.Release(), InvalidOperationException);
    EXPECT_EQ(semaphore.Value(), 0);
}

TEST(ExtensionMethods, ShuffleIsFisherYatesOfTheGivenGenerator) {
    std::vector<int> list = {0, 1, 2, 3, 4, 5, 6, 7};
    // Generators with the same seed give the same sequence, so one can replay the expected swaps
    // while Shuffle draws from the other.
    Engine::RandomGenerator expected(42), used(42);
    std::vector<int> reference = list;
    // Works from the end: with 8 items it draws an index below 8 and swaps that item into place 7,
    // then one below 7 for place 6, and stops at n = 1 after seven draws. Another direction or
    // other bounds would change the order that a given seed yields.
    for (int n = static_cast<int>(reference.size()); n > 1; --n)
        std::swap(reference[static_cast<size_t>(expected.Range(0, n))], reference[static_cast<size_t>(n - 1)]);
    ExtensionMethods::Shuffle(list, used);
    EXPECT_EQ(list, reference);
    EXPECT_EQ(used.Range(0, 1000), expected.Range(0, 1000)); // the same number of draws

    std::vector<int> one = {7};
    Engine::RandomGenerator a(3), b(3);
    ExtensionMethods::Shuffle(one, a);
    EXPECT_EQ(one, std::vector<int>{7});
    EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000)); // drew nothing

    // Picking from an empty list gives the element type's default value, whereas Last throws on
    // one.
    EXPECT_EQ(ExtensionMethods::PickRandom(std::vector<int>{}), 0);
    EXPECT_EQ(ExtensionMethods::PickRandom(std::vector<std::string>{}, a), "");
    EXPECT_EQ(ExtensionMethods::PickRandom(std::vector<int>{9}), 9);
    std::vector<int> empty;
    EXPECT_THROW(ExtensionMethods::Last(empty), std::out_of_range);
    EXPECT_EQ(ExtensionMethods::Last(list), list.back());
    std::vector<int> pair = {1, 2};
    ExtensionMethods::Swap(pair, 0, 1);
    // Index 2 is past the end of a list of two, so this call changes nothing and the first swap
    // stands.
    ExtensionMethods::Swap(pair, 0, 2);
    EXPECT_EQ(pair, (std::vector<int>{2, 1}));
    EXPECT_EQ(ExtensionMethods::Yield(5), std::vector<int>{5});
}

TEST(ExtensionMethods, DistinctByReadsOnlyWhatIsAskedFor) {
    std::vector<int> source = {1, 11, 2, 21, 3, 1};
    int keys = 0;
    // The keys are the last digits 1, 1, 2, 1, 3, 1, so the first holder of each key stays and 11,
    // 21 and the final 1 drop out. The counter shows when the selector runs: not when the range is
    // made, and once to reach the first element.
    auto distinct = ExtensionMethods::DistinctBy(source, [&](int v) {
        ++keys;
        return v % 10;
    });
    EXPECT_EQ(keys, 0);
    auto it = distinct.begin();
    EXPECT_EQ(*it, 1);
    EXPECT_EQ(keys, 1);
    std::vector<int> all;
    // This starts a new pass. It yields 1 again, so keys seen through the iterator above do not
    // carry over.
    for (int v : distinct)
        all.push_back(v);
    EXPECT_EQ(all, (std::vector<int>{1, 2, 3}));
}

TEST(ManagedQueue, RemovesFromAnywhere) {
    ManagedQueue<int> queue;
    for (int i : {1, 2, 3, 2, 4})
        queue.Enqueue(i);
    // Takes out the first 2 only, leaving 1, 3, 2, 4; the predicate then drops the 4 and reports
    // one removal.
    EXPECT_TRUE(queue.Remove(2));
    EXPECT_EQ(queue.RemoveAllMatching([](int v) { return v > 3; }), 1u);
    EXPECT_EQ(std::vector<int>(queue.begin(), queue.end()), (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(queue.Dequeue(), 1);
    EXPECT_EQ(queue.Peek(), 3);
    EXPECT_TRUE(queue.Contains(2));
    queue.Clear();
    EXPECT_EQ(queue.Count(), 0u);
}

TEST(Platform, TheFileNamesTheBuildPlatform) {
    Testkit::TempDir root;
    Engine::Application::Configure({root / "content", root / "data"});
    struct Case {
        std::optional<std::string> file;
        int code;
        std::string name;
    };
    // White space around the number is ignored, so " 12\n" reads as 12, while text that is not a
    // number gives Unknown. A missing file has a code of its own, -2, but shares the name
    // "Unknown" with code 0.
    const Case cases[] = {
        {std::nullopt, Velmora::Platform::MissingPlatformFile, "Unknown"},
        {"3", Velmora::Platform::Android, "Android"},
        {" 12\n", Velmora::Platform::Switch, "Nintendo Switch"},
        {"android", Velmora::Platform::Unknown, "Unknown"},
        {"5", Velmora::Platform::WSAPlayer, "WSAPlayer"},
    };
    std::vector<int> changes;
    auto token = Velmora::Platform::platformChanged.Add([&](int code) { changes.push_back(code); });
    Velmora::Platform::ResetForTests();
    for (const Case& c : cases) {
        // Without this the file of the previous case would still be there for a case that has
        // none.
        std::filesystem::remove(root / "content/resources/Core/BuildDefines/platformInfo");
        if (c.file) root.Write("content/resources/Core/BuildDefines/platformInfo", *c.file);
        Velmora::Platform::ReloadCurrentPlatformFile();
        EXPECT_EQ(Velmora::Platform::Current(), c.code) << c.file.value_or("<missing>");
        EXPECT_EQ(Velmora::Platform::CurrentPlatformName(), c.name);
    }
    EXPECT_EQ(changes, (std::vector<int>{-2, 3, 12, 0, 5}));
    EXPECT_EQ(Velmora::Platform::GetPlatformName(6), "Unknown");
    EXPECT_EQ(Velmora::Platform::GetPlatformName(7), "macOS");
    // The event outlives this test and the handler refers to a local vector, so it has to be
    // removed before the vector goes.
    Velmora::Platform::platformChanged.Remove(token);
    Velmora::Platform::ResetForTests();
    Engine::Application::Configure({});
}

class Marker : public Engine::Component {};

TEST(ObjectPools, KeepReleasedObjectsAndDestroyTheSurplus) {
    Testkit::TestWorld world;
    Engine::GameObject& prototype = world.Create("Template");
    prototype.AddComponent<Marker>();
    prototype.transform().SetLocalScale({2, 2, 2});
    world.registry().Class<Marker>("Tests.Marker").Base<Engine::Component>();
    Engine::GameObject& parent = world.Create("Parent");

    TemplateObjectPool pool(&prototype, &parent.transform(), true);
    pool.SetMaximumInactiveElements(1);
    int created = 0, destroyed = 0, taken = 0, returned = 0;
    pool.objectCreated.Add([&](Engine::GameObject&) { ++created; });
    pool.willDestroyObject.Add([&](Engine::GameObject&) { ++destroyed; });
    pool.objectTaken.Add([&](Engine::GameObject&) { ++taken; });
    pool.objectReturned.Add([&](Engine::GameObject&) { ++returned; });
    auto a = pool.Get();
    auto b = pool.Get();
    EXPECT_EQ(a->transform().parent(), &parent.transform());
    EXPECT_EQ(a->transform().localScale(), Engine::Vector3(2, 2, 2));
    // One inactive object may be kept. Releasing a fills that place and raises objectReturned; b
    // then finds it taken and is destroyed, which raises willDestroyObject and not objectReturned.
    pool.Release(a);
    pool.Release(b); // beyond the one kept
    pool.Release(b); // not in use any more: ignored
    pool.Release(Engine::Ref<Engine::GameObject>(prototype)); // foreign: ignored
    EXPECT_EQ(created, 2);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(taken, 2);
    EXPECT_EQ(returned, 1);
    EXPECT_EQ(pool.Get(), a); // reused
    EXPECT_EQ(pool.Count(), 1);

    TypedTemplateObjectPool<Marker> typed(&prototype);
    EXPECT_NE(typed.Get(), nullptr);
    EXPECT_THROW(TemplateObjectPool{nullptr}, ArgumentNullException);
    Engine::GameObject* plain = &parent;
    // This check relies on the parent having no Marker yet, so it must stay ahead of Populate,
    // which puts two on that same object.
    EXPECT_THROW(TypedTemplateObjectPool<Marker>{plain}, ArgumentException);

    ComponentObjectPool<Marker> components(parent);
    components.Populate(2);
    EXPECT_EQ(components.Inactive(), 2);
    EXPECT_EQ(parent.GetComponents<Marker>().size(), 2u);
}

TEST(SceneWaits, ProgressIsReportedUntilTheSceneIsIn) {
    Testkit::TempDir root;
    root.Write("content/scenes/First.json", R"({"objects": [{"id": 1, "name": "One"}]})");
    root.Write("content/scenes/Second.json", R"({"objects": [{"id": 1, "name": "Two"}]})");
    root.Write("content/scenes.json", R"({"scenes": ["First", "Second"]})");
    Testkit::TestWorld world;
    Engine::ContentLoader::Of(world.world()).Configure(world.registry(), root.path() / "content");

    // The index is the position in scenes.json counted from 0, so 1 means Second.
    WaitForSceneLoad load(1);
    std::vector<float> progress;
    load.ProgressChangedTo.Add([&](float p) { progress.push_back(p); });
    int frames = 0;
    // The frame cap turns a wait that never ends into a failed expectation instead of a hang.
    while (load.keepWaiting() && frames < 10) {
        world.StepFrames(1);
        ++frames;
    }
    EXPECT_GE(frames, 2);
    // Exactly two reports are allowed; a value repeated on a later frame would lengthen the list
    // and fail here.
    EXPECT_EQ(progress, (std::vector<float>{0.9f, 1.f}));
    EXPECT_EQ(world.world().activeScene().name(), "Second");
    EXPECT_NE(Engine::GameObject::Find("Two"), nullptr);

    WaitForSceneUnload unload("Second");
    // The frame counter is not reset, so at least 10 of the 20 steps remain for the unload.
    while (unload.keepWaiting() && frames < 20) {
        world.StepFrames(1);
        ++frames;
    }
    EXPECT_EQ(Engine::GameObject::Find("Two"), nullptr);

    Testkit::LogCapture log;
    // Bad arguments fail in the constructor instead of leaving a wait that cannot end: a name and
    // an index that are not listed, a listed scene that was never loaded here, and a null
    // operation.
    EXPECT_THROW(WaitForSceneLoad("Nowhere"), ArgumentException);
    EXPECT_THROW(WaitForSceneLoad(7), ArgumentException);
    EXPECT_THROW(WaitForSceneUnload("First"), ArgumentException);
    EXPECT_THROW(AsyncOperationYieldInstruction(nullptr), ArgumentException);
}

} // namespace
