/*
 * Tests the advertising identifier plug-in through the bridge and directly. The first test lets
 * two requesters register a listener and ask in turn, then checks that each got exactly one reply
 * on another thread and that the identifier stayed out of the log and the journal. The second
 * works on settings files, showing that the identifier is kept per file and that a malformed one
 * is replaced.
 */
#include "platform/plugins/AdvertisingIdPlugin.h"

#include "engine/store/PlayerPrefs.h"
#include "engine/store/SqliteSettingsStore.h"
#include "tests/platform/plugins/PluginFixture.h"
#include "tests/testkit/LogCapture.h"

using namespace Platform::Native;
using namespace Platform::Plugins;
using PlatformTests::RecordingProxy;

namespace {

class AdvertisingIdPluginTest : public PlatformTests::PluginFixture {};

TEST_F(AdvertisingIdPluginTest, EveryListenerRegisteredBeforeTheReplyIsAnswered) {
    // expectedTail holds rendered arguments, so strings carry their quotes. In the unavailable
    // case the limit flag is reported as true although limit is false.
    struct Case {
        const char* what;
        bool succeed;
        bool limit;
        std::vector<std::string> expectedTail; // error text and limit flag
    } cases[] = {
        {"tracking allowed", true, false, {"\"\"", "false"}},
        {"tracking limited", true, true, {"\"\"", "true"}},
        {"unavailable", false, false, {"\"Advertising identifier is not available\"", "true"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Testkit::LogCapture log;
        // registry_ serves all the cases, so calls from the case before would otherwise remain in
        // the list compared below.
        registry_.journal().Clear();
        // The script gives the reply delay, whether the request succeeds and the thread that
        // answers. Installing again under the same class path gives each case a new plug-in.
        auto plugin =
            Install<AdvertisingIdPlugin>({std::chrono::milliseconds(5), c.succeed, ReplyThread::Worker});
        plugin->SetLimitTracking(c.limit);
        auto provider = std::make_shared<RecordingProxy>(AdvertisingIdPlugin::ListenerInterface);
        auto consent = std::make_shared<RecordingProxy>(AdvertisingIdPlugin::ListenerInterface);

        // Two requesters, close together, each with its own listener.
        for (const auto& listener : {provider, consent}) {
            // Both rounds ask for the instance anew, as independent callers would. The second
            // registration must add a listener and not displace the first, or the provider would
            // miss its reply.
            JObject instance = JClass(AdvertisingIdPlugin::ClassPath).CallStatic("getInstance").AsObject();
            instance.Call("setEngineProxyListener", {listener});
            instance.Call("determineAdvertisingInfo");
        }
        ASSERT_TRUE(plugin->WaitIdle());
        const std::string id = c.succeed ? plugin->Identifier() : "";
        for (const auto& listener : {provider, consent}) {
            auto received = listener->received();
            ASSERT_EQ(received.size(), 1u);
            EXPECT_EQ(received[0].method, "onAdvertisingIdentifierStatusReceived");
            EXPECT_NE(received[0].thread, std::this_thread::get_id());
            EXPECT_EQ(received[0].values.at(0).AsString(), id);
            // Leaves out argument 0, the identifier, which differs between runs and was compared
            // by value above.
            EXPECT_EQ(std::vector<std::string>(received[0].args.begin() + 1, received[0].args.end()),
                      c.expectedTail);
        }
        if (c.succeed) {
            EXPECT_TRUE(AdvertisingIdPlugin::IsWellFormed(id)) << id;
        }
        EXPECT_EQ(
            registry_.journal().Methods(AdvertisingIdPlugin::ClassPath),
            (std::vector<std::string>{"getInstance", "setEngineProxyListener", "determineAdvertisingInfo",
                                      "getInstance", "setEngineProxyListener", "determineAdvertisingInfo"}));
        // The identifier appears nowhere: not in the log, not in the journal.
        if (c.succeed) {
            EXPECT_FALSE(log.Contains(id));
            for (const NativeCall& call : registry_.journal().Entries())
                EXPECT_EQ(call.Text().find(id), std::string::npos) << call.Text();
        }
    }
}

TEST_F(AdvertisingIdPluginTest, IdentifierIsStableAcrossRestartsAndDiffersAcrossStores) {
    const auto first = dataDir_ / "first.db";
    const auto second = dataDir_ / "second.db";
    // Acts out one run of the program: open the file as the settings store, let a new plug-in read
    // or create its identifier, then detach the store. The next call therefore has to get the
    // identifier from the file and not from memory.
    auto identifierWith = [](const std::filesystem::path& file) {
        Engine::PlayerPrefs::SetStore(std::make_shared<Engine::SqliteSettingsStore>(file));
        auto plugin = std::make_shared<AdvertisingIdPlugin>();
        std::string id = plugin->Identifier();
        Engine::PlayerPrefs::SetStore(nullptr); // the "process" ends
        return id;
    };
    const std::string id = identifierWith(first);
    EXPECT_TRUE(AdvertisingIdPlugin::IsWellFormed(id));
    // Index 14 is the first character of the third group: 8 digits, a hyphen, 4 digits and a
    // hyphen come before it. That digit is the UUID version.
    EXPECT_EQ(id[14], '4') << "a version-4 UUID";
    EXPECT_EQ(identifierWith(first), id);
    // Another file has no identifier yet, so a new one is generated.
    EXPECT_NE(identifierWith(second), id);

    // A malformed stored value is replaced, not served.
    Engine::PlayerPrefs::SetStore(std::make_shared<Engine::SqliteSettingsStore>(first));
    Engine::PlayerPrefs::SetString(AdvertisingIdPlugin::StoreKey, "not-a-uuid");
    // Detaches the store that wrote the bad value before identifierWith opens the same file again.
    Engine::PlayerPrefs::SetStore(nullptr);
    // Capture starts only now, so the "malformed" line must come from the read that follows.
    Testkit::LogCapture log;
    const std::string replaced = identifierWith(first);
    EXPECT_TRUE(AdvertisingIdPlugin::IsWellFormed(replaced));
    EXPECT_TRUE(log.Contains("malformed"));
}

} // namespace
