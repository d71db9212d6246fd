/*
 * Follows remote configuration from the native plug-in, through a worker thread, to the service
 * and its events. One test uses the fixture's plug-in with JSON files, the other a plug-in
 * scripted entry by entry whose reports the test fires itself. In both, a report arrives off the
 * main thread and takes effect when StepFrames runs, so state is checked after the step and, with
 * the fixture's plug-in, before it too. A successful fetch replaces the dictionary as a whole; a
 * failed or unreadable one leaves it untouched.
 */
#include "sdk/services/firebase/AndroidFirebaseRemoteConfigService.h"

#include "engine/threads/MainThread.h"
#include "platform/native/JProxy.h"
#include "platform/native/JavaCollections.h"
#include "tests/sdk/services/firebase/FirebaseFixture.h"

#include <optional>
#include <thread>

namespace FirebaseTests {
namespace {

using Platform::Native::JArgs;
using Platform::Native::JObject;
using Platform::Native::JValue;
using Platform::Plugins::RemoteConfigPlugin;
using Velmora::Firebase::IFirebaseRemoteConfigService;
using Velmora::Firebase::RemoteConfigDictionary;

class AndroidFirebaseRemoteConfigServiceTest : public FirebaseFixture {
protected:
    // What the service raised, and where.
    struct Raised {
        std::string event;
        // Address of the dictionary the event handed over, kept for identity checks. The contents
        // are copied into values at that moment, because later fetches change the dictionary
        // itself.
        const RemoteConfigDictionary* argument = nullptr;
        RemoteConfigDictionary values;
        bool onMainThread = false;
    };

    // Subscribes to the three events and appends each to raised in order of arrival. It has to be
    // called before the frame that delivers the first report, or "initialized" would be missed.
    void Record(IFirebaseRemoteConfigService& service) {
        service.FirebaseRemoteConfigInitializedSuccessful().Add([this] {
            raised.push_back({"initialized", nullptr, {}, Engine::MainThread::IsMainThread()});
        });
        service.RemoteConfigLoadingSucceeded().Add([this](const RemoteConfigDictionary& values) {
            raised.push_back({"succeeded", &values, values, Engine::MainThread::IsMainThread()});
        });
        service.RemoteConfigLoadingFailed().Add([this] {
            raised.push_back({"failed", nullptr, {}, Engine::MainThread::IsMainThread()});
        });
    }

    std::vector<Raised> raised;
};

TEST_F(AndroidFirebaseRemoteConfigServiceTest, KeepsOneDictionaryAndRaisesOnlyOnTheMainThread) {
    ASSERT_TRUE(Start());
    auto service = Service<IFirebaseRemoteConfigService>();
    Record(*service);
    // The listener is set before initialize, so a report from the worker cannot come before there
    // is someone to receive it.
    EXPECT_EQ(natives.journal().Methods(RemoteConfigPlugin::ClassPath),
              (std::vector<std::string>{"getInstance", "setEngineProxyListener", "initialize"}));
    EXPECT_EQ(Calls(RemoteConfigPlugin::ClassPath).back(), "initialize(3600)");

    // Waits until the plug-in's worker has finished. Its report is then waiting for the main
    // thread, which makes the false below certain and not a matter of timing.
    ASSERT_TRUE(remoteConfig->WaitIdle());
    EXPECT_FALSE(service->IsRemoteConfigInitialized()) << "the worker's report waits for the main thread";
    EXPECT_TRUE(raised.empty());
    world.StepFrames(1);
    EXPECT_TRUE(service->IsRemoteConfigInitialized());
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].event, "initialized");
    EXPECT_TRUE(raised[0].onMainThread);
    // Initialized and loaded are separate states: no fetch has delivered anything yet.
    EXPECT_FALSE(service->IsRemoteConfigLoaded());
    EXPECT_TRUE(service->RemoteConfig().empty());

    struct Fetch {
        const char* file; // null: the plug-in fails the fetch
        const char* event;
        RemoteConfigDictionary values;
    };
    // The rows build on each other. The second drops B, which shows replacement and not merging;
    // the failure keeps A = 2 from the row before; "{}" is a success that empties the dictionary.
    const std::vector<Fetch> fetches = {
        {R"({"A": "1", "B": "x"})", "succeeded", {{"A", "1"}, {"B", "x"}}},
        {R"({"A": "2"})", "succeeded", {{"A", "2"}}},
        {nullptr, "failed", {{"A", "2"}}},
        {"{}", "succeeded", {}},
    };
    // Taken once before the first fetch: the service has to update this same object, so that a
    // reference handed out earlier stays valid.
    const RemoteConfigDictionary* kept = &service->RemoteConfig();
    for (const Fetch& fetch : fetches) {
        SCOPED_TRACE(fetch.file ? fetch.file : "failure");
        raised.clear();
        remoteConfig->SetScript({std::chrono::milliseconds(5), fetch.file != nullptr});
        // Written before the fetch that reads it. In the failing row the file of the previous row
        // stays in place.
        if (fetch.file) root.Write(std::filesystem::path("data") / RemoteConfigPlugin::DataFile, fetch.file);
        // A copy, since a reference would change together with the dictionary and the comparison
        // below would prove nothing.
        const RemoteConfigDictionary before = service->RemoteConfig();

        service->FetchRemoteConfig();
        ASSERT_TRUE(remoteConfig->WaitIdle());
        EXPECT_TRUE(raised.empty());
        EXPECT_EQ(service->RemoteConfig(), before) << "nothing changes before the main thread runs";
        world.StepFrames(1);

        ASSERT_EQ(raised.size(), 1u);
        EXPECT_EQ(raised[0].event, fetch.event);
        EXPECT_TRUE(raised[0].onMainThread);
        // Null for "failed", which carries no dictionary.
        if (raised[0].argument) {
            EXPECT_EQ(raised[0].argument, kept) << "the event hands over the kept dictionary";
            EXPECT_EQ(raised[0].values, fetch.values);
        }
        EXPECT_EQ(&service->RemoteConfig(), kept);
        EXPECT_EQ(service->RemoteConfig(), fetch.values);
        // Loaded follows the contents, not the last result: it stays true after the failed fetch,
        // which keeps A = 2, and turns false after the successful "{}".
        EXPECT_EQ(service->IsRemoteConfigLoaded(), !fetch.values.empty());
    }
}

// A plug-in whose fetched list is scripted entry by entry; its listener is called by the test.
class ScriptedRemoteConfig final : public Platform::Native::NativeClass {
public:
    // The instance keeps a reference back to this class, through which it reads entries and stores
    // the listener, so it must not be used after the class is gone.
    ScriptedRemoteConfig()
        : NativeClass(RemoteConfigPlugin::ClassPath), object(std::make_shared<Object>(*this)) {}

    JValue CallStatic(std::string_view method, const JArgs& args) override {
        // Hands out the same instance each time; other static calls go to the base class.
        if (method == "getInstance") return JObject(object);
        return NativeClass::CallStatic(method, args);
    }

    // Null: an entry that cannot be read.
    std::vector<std::optional<std::pair<std::string, std::string>>> entries;
    std::shared_ptr<Platform::Native::JProxy> listener;

    // Reports from a thread of the plug-in's own.
    void Report(const char* method) {
        // Joining means the callback has returned by the time Report does. What is left to happen
        // waits for the next frame on the main thread.
        std::thread([this, method] { Platform::Native::JProxy::Callback(listener, method, {}); }).join();
    }

private:
    class Entry final : public Platform::Native::NativeInstance {
    public:
        Entry(std::string key, std::string value)
            : NativeInstance(RemoteConfigPlugin::EntryClass), key(std::move(key)), value(std::move(value)) {}
        JValue Get(std::string_view field) override { return field == "key" ? key : value; }
        std::string key, value;
    };
    class Object final : public Platform::Native::NativeInstance {
    public:
        explicit Object(ScriptedRemoteConfig& owner)
            : NativeInstance(RemoteConfigPlugin::ClassPath), owner(owner) {}
        JValue Call(std::string_view method, const JArgs& args) override {
            // Keeps the listener the service passes in, for Report to call later.
            if (method == "setEngineProxyListener") owner.listener = args.at(0).AsProxy();
            if (method == "getRemoteConfigs") {
                auto list = std::make_shared<Platform::Native::JavaArrayList>();
                // An empty optional becomes an empty JValue, which the service meets in the middle
                // of the list as an entry it cannot read.
                for (const auto& entry : owner.entries)
                    list->Add(entry ? JValue(JObject(std::make_shared<Entry>(entry->first, entry->second)))
                                    : JValue());
                return JObject(list);
            }
            // Other calls, such as initialize, are accepted and answered with an empty value.
            return {};
        }
        ScriptedRemoteConfig& owner;
    };
    std::shared_ptr<Object> object;
};

TEST_F(AndroidFirebaseRemoteConfigServiceTest, AFetchIsTakenWholeOrNotAtAll) {
    auto plugin = std::make_shared<ScriptedRemoteConfig>();
    // Has to precede Start, where the service asks for the plug-in's instance and registers its
    // listener.
    natives.Install(plugin);
    ASSERT_TRUE(Start());
    auto service = Service<IFirebaseRemoteConfigService>();
    Record(*service);
    plugin->Report("OnInitializeSucceeded");
    world.StepFrames(1);

    struct Fetch {
        const char* what;
        std::vector<std::optional<std::pair<std::string, std::string>>> entries;
        bool raised;
        RemoteConfigDictionary values;
        bool warned;
    };
    // The first row gives A as 1 and then 2, so 2 wins and a warning is logged. In the second, C
    // is readable but the next entry is not: C must not show up, no event is raised, and the
    // result of the first row stays.
    const std::vector<Fetch> fetches = {
        {"a repeated key keeps its last value",
         {{{"A", "1"}}, {{"A", "2"}}, {{"B", "x"}}},
         true,
         {{"A", "2"}, {"B", "x"}},
         true},
        {"a broken entry keeps the last complete fetch",
         {{{"C", "3"}}, std::nullopt},
         false,
         {{"A", "2"}, {"B", "x"}},
         false},
    };
    for (const Fetch& fetch : fetches) {
        SCOPED_TRACE(fetch.what);
        raised.clear();
        log.Clear();
        // Cleared for each row so that the release checked below belongs to this fetch.
        natives.journal().Clear();
        plugin->entries = fetch.entries;

        plugin->Report("OnFetchSucceeded");
        world.StepFrames(1);

        EXPECT_EQ(raised.size(), fetch.raised ? 1u : 0u);
        EXPECT_EQ(service->RemoteConfig(), fetch.values);
        EXPECT_EQ(log.Contains("key 'A' was reported more than once"), fetch.warned);
        auto listCalls = natives.journal().Entries(Platform::Native::JavaArrayList::ClassPath);
        EXPECT_TRUE(!listCalls.empty() && listCalls.back().kind == Platform::Native::NativeCallKind::Release)
            << "the list is released however the reading ends";
    }

    // A report that arrives after the service has stopped finds nothing to change.
    raised.clear();
    // The plug-in still holds the listener after this, so its reports can reach a service that has
    // stopped.
    Velmora::Core::Deinitialize();
    natives.journal().Clear();
    plugin->entries = {{{"D", "4"}}};
    plugin->Report("OnFetchSucceeded");
    plugin->Report("OnInitializeSucceeded");
    world.StepFrames(1);
    EXPECT_TRUE(raised.empty());
    // No native call at all: the stopped service does not even ask for the new list.
    EXPECT_EQ(Calls(RemoteConfigPlugin::ClassPath), std::vector<std::string>{});
    EXPECT_FALSE(service->IsRemoteConfigInitialized());
}

} // namespace
} // namespace FirebaseTests
