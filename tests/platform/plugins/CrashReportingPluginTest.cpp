/*
 * Tests the crash reporting plug-in by making each kind of call over the bridge and reading back
 * the log file it writes. Collection is switched on first and off near the end, and both switches
 * leave a line of their own. The file is compared as a whole, so an extra, missing or reordered
 * line fails the test.
 */
#include "platform/plugins/CrashReportingPlugin.h"

#include "platform/native/JavaException.h"
#include "tests/platform/plugins/PluginFixture.h"

using namespace Platform::Native;
using namespace Platform::Plugins;

namespace {

class CrashReportingPluginTest : public PlatformTests::PluginFixture {
protected:
    // The lines of crashes.log without their time stamps.
    std::vector<std::string> Entries() const {
        std::vector<std::string> out;
        // The stamp ends at the first space, so "<stamp> key level=3" becomes "key level=3". In a
        // line without a space, find gives npos, npos + 1 wraps to 0 and the whole line is kept.
        for (const std::string& line : ReadLines(CrashReportingPlugin::LogFile))
            out.push_back(line.substr(line.find(' ') + 1));
        return out;
    }
};

TEST_F(CrashReportingPluginTest, EveryCallIsOneLineWhileCollectionIsOn) {
    auto plugin = Install<CrashReportingPlugin>(Fast());
    JClass crashes(CrashReportingPlugin::ClassPath);
    crashes.CallStatic("setCrashlyticsCollectionEnabled", {true});
    crashes.CallStatic("setCustomKey", {"mode", "arcade"});
    crashes.CallStatic("setCustomKey", {"level", 3});
    crashes.CallStatic("setCustomKey", {"ratio", 0.5f});
    crashes.CallStatic("setCustomKey", {"vip", false});
    // A raw newline would split the entry in two. It is written as a backslash and an n, and a
    // real backslash is doubled so the two stay distinguishable.
    crashes.CallStatic("logMessage", {"two\nlines \\ here"});
    crashes.CallStatic("setUserId", {"user-1"});
    crashes.CallStatic("logException", {"std::runtime_error: boom"});
    crashes.CallStatic("setCrashlyticsCollectionEnabled", {false});
    crashes.CallStatic("logMessage", {"not collected"});

    EXPECT_EQ(Entries(), (std::vector<std::string>{
                             "collection enabled", "key mode=arcade", "key level=3", "key ratio=0.5",
                             "key vip=false", "message two\\nlines \\\\ here", "user user-1",
                             "exception std::runtime_error: boom", "collection disabled"}));
    EXPECT_EQ(plugin->CollectionEnabled(), false);
    // The integer key crossed the bridge as an int, not as a text.
    auto calls = registry_.journal().Entries(CrashReportingPlugin::ClassPath);
    // Index 2 is the third call, after the collection switch and the "mode" key.
    EXPECT_EQ(calls.at(2).Text(), "com.quarlo.sdk.firebase.FCrashlytics.setCustomKey(\"level\", 3)");
    // String, int, float and boolean values were accepted above; a long is refused instead of
    // being narrowed to int.
    EXPECT_THROW(crashes.CallStatic("setCustomKey", {"big", int64_t{3}}), JavaException);
}

} // namespace
