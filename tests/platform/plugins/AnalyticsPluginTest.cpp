/*
 * Tests the analytics plug-in from both ends: the calls the engine makes over the bridge and the
 * event file they produce. The protocol test registers a listener, asks for the instance id and
 * checks the reply on the worker thread and on the main thread, along with the order of the
 * journaled calls. The other test logs events with awkward parameter values and parses the stored
 * lines back as JSON.
 */
#include "platform/plugins/AnalyticsPlugin.h"

#include "platform/native/JavaException.h"
#include "tests/platform/plugins/PluginFixture.h"

#include <nlohmann/json.hpp>

using namespace Platform::Native;
using namespace Platform::Plugins;
using PlatformTests::RecordingProxy;

namespace {

class AnalyticsPluginTest : public PlatformTests::PluginFixture {};

TEST_F(AnalyticsPluginTest, BridgeProtocolWithTheReplyOnEitherThread) {
    // The same calls run once for each reply thread; what differs is when the listener is called
    // and on which thread.
    for (ReplyThread thread : {ReplyThread::Worker, ReplyThread::Main}) {
        SCOPED_TRACE(thread == ReplyThread::Worker ? "worker" : "main");
        registry_.journal().Clear();
        auto plugin = Install<AnalyticsPlugin>(Fast(thread));
        auto listener = std::make_shared<RecordingProxy>(AnalyticsPlugin::ListenerInterface);

        JClass analytics(AnalyticsPlugin::ClassPath);
        JObject instance = analytics.CallStatic("getInstance").AsObject();
        // The listener is registered before the id is requested, so there is someone to answer
        // when the reply is due.
        instance.Call("setEngineProxyListener", {listener});
        instance.Call("getAppInstanceId");
        analytics.CallStatic("setConsent", {true});
        analytics.CallStatic("logEvent", {"start"});
        JObject bundle = NewObject("android.os.Bundle");
        bundle.Call("putString", {"name", "x"});
        bundle.Call("putInt", {"level", 3});
        analytics.CallStatic("logEvent", {"level_up", bundle});
        analytics.CallStatic("setUserId", {"user-1"});
        analytics.CallStatic("setUserProperty", {"tier", "gold"});

        ASSERT_TRUE(plugin->WaitIdle());
        // The worker is idle by now, but a reply meant for the main thread is only queued.
        // Stepping one frame runs the queue on this thread.
        if (thread == ReplyThread::Main) {
            EXPECT_TRUE(listener->received().empty()) << "main-thread replies wait for the drain";
            world_.StepFrames(1);
        }
        ASSERT_TRUE(listener->WaitFor(1));
        auto reply = listener->received().at(0);
        EXPECT_EQ(reply.method, "AppInstanceIdReceived");
        EXPECT_EQ(reply.values.at(0).AsString(), plugin->AppInstanceId());
        // Compares two truths: for Main both sides must be true, for Worker both must be false.
        EXPECT_EQ(reply.thread == std::this_thread::get_id(), thread == ReplyThread::Main);
        EXPECT_EQ(plugin->Consent(), true);

        // Static and instance calls share the class path and so appear in one list. The putString
        // and putInt calls belong to the bundle's class and are absent.
        EXPECT_EQ(
            registry_.journal().Methods(AnalyticsPlugin::ClassPath),
            (std::vector<std::string>{"getInstance", "setEngineProxyListener", "getAppInstanceId",
                                      "setConsent", "logEvent", "logEvent", "setUserId", "setUserProperty"}));
        // The rejected calls come after the journal check, so they cannot disturb the list
        // compared above.
        EXPECT_THROW(analytics.CallStatic("logEvent", {"x", 3}), JavaException) << "a bundle or nothing";
        // A listener is accepted by its interface name: a proxy for another interface is refused
        // even though it is the same C++ type.
        EXPECT_THROW(
            instance.Call("setEngineProxyListener", {std::make_shared<RecordingProxy>("other.Listener")}),
            JavaException);
    }
}

TEST_F(AnalyticsPluginTest, EventLinesAreValidJsonWithEscapedParameters) {
    Install<AnalyticsPlugin>(Fast());
    JClass analytics(AnalyticsPlugin::ClassPath);
    // expected is the JSON form of value. The float 0.1f must be stored as 0.1, not as its widened
    // double 0.10000000149..., and NaN, which JSON cannot express, becomes null. The byte 0xff is
    // never valid UTF-8 and turns into U+FFFD, the bytes ef bf bd.
    struct Param {
        const char* put;
        const char* key;
        JValue value;
        nlohmann::json expected;
    } params[] = {
        {"putString", "quote", "say \"hi\"\\", "say \"hi\"\\"},
        {"putString", "lines", "a\nb\t\x01", "a\nb\t\x01"},
        {"putString", "utf8", "caf\xc3\xa9", "caf\xc3\xa9"},
        {"putString", "broken", "bad\xff", "bad\xef\xbf\xbd"}, // replaced, the line stays JSON
        {"putInt", "count", 3, 3},
        {"putLong", "big", int64_t{1} << 40, int64_t{1} << 40},
        {"putFloat", "ratio", 0.1f, 0.1},
        {"putDouble", "nan", std::nan(""), nullptr},
        {"putBoolean", "flag", true, true},
    };
    JObject bundle = NewObject("android.os.Bundle");
    for (const Param& p : params)
        bundle.Call(p.put, {p.key, p.value});
    analytics.CallStatic("logEvent", {"tricky \"name\"", bundle});
    analytics.CallStatic("logEvent", {"plain"});
    // The two events above were logged before this test set any consent, and they are stored.
    // Denial stops later events but leaves those lines in the file.
    analytics.CallStatic("setConsent", {false});
    analytics.CallStatic("logEvent", {"after_denial"});

    auto lines = ReadLines(AnalyticsPlugin::EventFile);
    ASSERT_EQ(lines.size(), 2u) << "nothing is stored once consent is denied";
    auto first = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(first["name"], "tricky \"name\"");
    EXPECT_TRUE(first["time"].is_string());
    for (const Param& p : params)
        EXPECT_EQ(first["parameters"][p.key], p.expected) << p.key;
    auto second = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(second["name"], "plain");
    // An event logged without a bundle still has a parameters object, so a reader of the file need
    // not handle its absence.
    EXPECT_EQ(second["parameters"], nlohmann::json::object());
}

} // namespace
