/*
 * Exercises the remote config plug-in from data file to bridge: a fetch reads the file or the
 * shipped default, reports to a listener proxy from a worker thread, and leaves pairs that are
 * read back one by one. Replies arrive asynchronously, so each step waits for the listener's
 * running total of reports before it looks at results or changes the script, the limits or the
 * file. Failed fetches are checked both on a new plug-in, which has no pairs yet, and after a good
 * fetch, whose pairs must survive.
 */
#include "platform/plugins/RemoteConfigPlugin.h"

#include "tests/platform/plugins/PluginFixture.h"
#include "tests/testkit/LogCapture.h"

#include <optional>

using namespace Platform::Native;
using namespace Platform::Plugins;
using PlatformTests::RecordingProxy;
using Pairs = std::vector<std::pair<std::string, std::string>>;

namespace {

class RemoteConfigPluginTest : public PlatformTests::PluginFixture {
protected:
    // Reads the fetched pairs through the calls the bridge's caller makes.
    static Pairs ReadThroughBridge(const JObject& instance) {
        // The list and each entry are object handles that this function releases itself, each
        // entry before the next one is taken.
        JObject list = instance.Call("getRemoteConfigs").AsObject();
        Pairs pairs;
        int32_t count = list.Call("size").AsInt();
        for (int32_t i = 0; i < count; ++i) {
            JObject entry = list.Call("get", {i}).AsObject();
            pairs.emplace_back(entry.Get("key").AsString(), entry.Get("value").AsString());
            entry.Release();
        }
        list.Release();
        return pairs;
    }
};

TEST_F(RemoteConfigPluginTest, ServesTheDataFileElseTheShippedDefault) {
    // An empty dataFile means that no file is written, which selects the shipped default. The
    // failing cases expect no pairs, as each case installs a new plug-in with no earlier fetch to
    // fall back on.
    struct Case {
        const char* what;
        std::optional<std::string> dataFile;
        bool succeed;
        const char* fetchReport;
        Pairs pairs;
    } cases[] = {
        {"data file", R"({"A": "1", "B": "x"})", true, "OnFetchSucceeded", {{"A", "1"}, {"B", "x"}}},
        {"values that are not texts",
         R"({"n": 3, "on": true, "o": {"k": [1]}})",
         true,
         "OnFetchSucceeded",
         {{"n", "3"}, {"on", "true"}, {"o", R"({"k":[1]})"}}},
        {"shipped default",
         std::nullopt,
         true,
         "OnFetchSucceeded",
         {{"remote_config_source", "default"},
          {"remote_config_version", "1"},
          {"INTERSTITIALS_ACTIVE", "true"},
          {"INTERSTITIAL_TYPE", "0"},
          {"BANNERS_ACTIVE", "true"},
          {"CASH_SAFE_GROWTH", "60"},
          {"GOLD_SAFE_GROWTH", "16"},
          {"SECURITIES_SAFE_GROWTH", "3"},
          {"PRODUCTION_SAFE_GROWTH", "5"},
          {"SELL_PROGRESSION", "25"},
          {"BANK_1_MONEY", "7000"},
          {"BANK_2_MONEY", "400000"},
          {"ROBBERY_COOLDOWN", "240"}}},
        {"broken data file", "{\"A\": ", true, "OnFetchFailed", {}},
        {"not an object", "[1, 2]", true, "OnFetchFailed", {}},
        {"told to fail", R"({"A": "1"})", false, "OnFetchFailed", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Testkit::LogCapture log;
        // The registry and data directory are shared by all the cases, so the journal and the
        // previous case's file must go first; otherwise the default case would read the file left
        // by the one before. Removing a file that is not there is no error.
        registry_.journal().Clear();
        std::filesystem::remove(dataDir_ / RemoteConfigPlugin::DataFile);
        if (c.dataFile) WriteFile(RemoteConfigPlugin::DataFile, *c.dataFile);
        auto plugin =
            Install<RemoteConfigPlugin>({std::chrono::milliseconds(5), c.succeed, ReplyThread::Worker});
        auto listener = std::make_shared<RecordingProxy>(RemoteConfigPlugin::ListenerInterface);

        JObject instance = JClass(RemoteConfigPlugin::ClassPath).CallStatic("getInstance").AsObject();
        instance.Call("setEngineProxyListener", {listener});
        instance.Call("initialize", {3600});
        // Waiting here before calling fetch fixes the order of the two reports. WaitFor takes the
        // total so far, hence 2 and not 1 after the fetch.
        ASSERT_TRUE(listener->WaitFor(1));
        instance.Call("fetch");
        ASSERT_TRUE(listener->WaitFor(2));
        // Initialization succeeds in every case, even when the script says fail; only the fetch
        // report varies.
        EXPECT_EQ(listener->methods(), (std::vector<std::string>{"OnInitializeSucceeded", c.fetchReport}));
        EXPECT_NE(listener->received()[1].thread, std::this_thread::get_id());
        EXPECT_EQ(ReadThroughBridge(instance), c.pairs);
        // The calls on the list and its entries do not appear under the plug-in's class path, so
        // reading the pairs adds just getRemoteConfigs.
        EXPECT_EQ(registry_.journal().Methods(RemoteConfigPlugin::ClassPath),
                  (std::vector<std::string>{"getInstance", "setEngineProxyListener", "initialize", "fetch",
                                            "getRemoteConfigs"}));
    }
}

TEST_F(RemoteConfigPluginTest, FailedFetchKeepsTheLastValues) {
    WriteFile(RemoteConfigPlugin::DataFile, R"({"A": "1"})");
    auto plugin = Install<RemoteConfigPlugin>(Fast());
    auto listener = std::make_shared<RecordingProxy>(RemoteConfigPlugin::ListenerInterface);
    JObject instance = JClass(RemoteConfigPlugin::ClassPath).CallStatic("getInstance").AsObject();
    instance.Call("setEngineProxyListener", {listener});
    // Fetches without initialize, so the first report is already that of the fetch.
    instance.Call("fetch");
    ASSERT_TRUE(listener->WaitFor(1));
    // The first fetch has reported by now, so the new script governs only the second.
    plugin->SetScript({std::chrono::milliseconds(5), false, ReplyThread::Worker});
    instance.Call("fetch");
    ASSERT_TRUE(listener->WaitFor(2));
    EXPECT_EQ(listener->methods(), (std::vector<std::string>{"OnFetchSucceeded", "OnFetchFailed"}));
    EXPECT_EQ(ReadThroughBridge(instance), (Pairs{{"A", "1"}}));
}

// Hostile files fail the fetch with one line and keep the values of the last good one.
TEST_F(RemoteConfigPluginTest, DeepOrOversizedFileIsRefusedAndTheLastValuesStay) {
    // The brackets balance, so the text is well-formed JSON and a plain syntax error cannot
    // explain the refusal.
    const std::string deep = "{\"A\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    struct File {
        const char* name;
        std::string text;
        RemoteConfigPlugin::Limits limits;
    };
    // The limits are bytes, then keys, and the last two files each break just one: 36 bytes pass
    // 1000 but 4 keys exceed 3, while 212 bytes exceed 100 with a single key. Empty braces keep
    // the default limits.
    const File files[] = {
        {"nested 100,000 levels", deep, {}},
        {"more keys than the limit", R"({"k1": 1, "k2": 2, "k3": 3, "k4": 4})", {1000, 3}},
        {"more bytes than the limit", R"({"long": ")" + std::string(200, 'x') + R"("})", {100, 1000}},
    };
    auto plugin = Install<RemoteConfigPlugin>(Fast());
    auto listener = std::make_shared<RecordingProxy>(RemoteConfigPlugin::ListenerInterface);
    JObject instance = JClass(RemoteConfigPlugin::ClassPath).CallStatic("getInstance").AsObject();
    instance.Call("setEngineProxyListener", {listener});
    // A key given twice keeps its first place and its last value, as before.
    WriteFile(RemoteConfigPlugin::DataFile, R"({"A": "1", "B": [1, 2], "A": "3"})");
    instance.Call("fetch");
    ASSERT_TRUE(listener->WaitFor(1));
    // A comes first although its last value stands after B in the file, and the array is served as
    // compact JSON text without the space.
    const Pairs good{{"A", "3"}, {"B", "[1,2]"}};
    ASSERT_EQ(ReadThroughBridge(instance), good);
    size_t replies = 1;
    for (const File& file : files) {
        SCOPED_TRACE(file.name);
        plugin->SetLimits(file.limits);
        WriteFile(RemoteConfigPlugin::DataFile, file.text);
        Testkit::LogCapture log;
        instance.Call("fetch");
        // The total continues from the good fetch, so the three files wait for reports 2, 3 and 4.
        ASSERT_TRUE(listener->WaitFor(++replies));
        EXPECT_EQ(listener->methods().back(), "OnFetchFailed");
        // The capture is made anew for each file, so the count covers this fetch alone.
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.Contains(RemoteConfigPlugin::DataFile));
        EXPECT_EQ(ReadThroughBridge(instance), good);
    }
}

} // namespace
