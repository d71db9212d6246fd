/*
 * Tests the default locale class and the set of plug-ins installed by default. The locale test
 * sets the process's locale variables case by case and reads language, country and text back
 * through the bridge. The other test checks that the default class paths resolve, then uninstalls
 * a plug-in while its reply is still pending.
 */
#include "platform/native/JavaException.h"
#include "platform/plugins/AnalyticsPlugin.h"
#include "platform/plugins/DefaultPlugins.h"
#include "platform/plugins/LocaleClass.h"
#include "tests/platform/plugins/PluginFixture.h"

#include <cstdlib>
#include <map>
#include <optional>

using namespace Platform::Native;
using namespace Platform::Plugins;
using PlatformTests::RecordingProxy;

namespace {

class LocaleAndDefaultsTest : public PlatformTests::PluginFixture {};

// Sets locale variables for one case and puts them back afterwards.
class LocaleEnv {
public:
    LocaleEnv(const char* lcAll, const char* lcMessages, const char* lang) {
        Set("LC_ALL", lcAll);
        Set("LC_MESSAGES", lcMessages);
        Set("LANG", lang);
    }
    ~LocaleEnv() {
        // Variables that were set get their old value back, and those that were absent are removed
        // again, so later tests see the environment as it was.
        for (const auto& [name, value] : saved_)
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    }

private:
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        // The old value is copied before setenv runs, because the pointer from getenv may no
        // longer be valid once the variable changes.
        saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST_F(LocaleAndDefaultsTest, DefaultLocaleFollowsTheProcessLocale) {
    registry_.Install(std::make_shared<LocaleClass>());
    // LC_ALL wins over LC_MESSAGES, which wins over LANG; a null leaves that variable unset. An
    // encoding suffix is dropped, "pt-br" is normalised to pt_BR, and a region may be digits, as
    // in es_419. "C" and a fully unset environment both fall back to "en".
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* language;
        const char* country;
        const char* text;
    } cases[] = {
        {nullptr, nullptr, "de_AT.UTF-8", "de", "AT", "de_AT"},
        {nullptr, "pl_PL", "de_AT", "pl", "PL", "pl_PL"},
        {"fr", "pl_PL", "de_AT", "fr", "", "fr"},
        {"pt-br", nullptr, nullptr, "pt", "BR", "pt_BR"},
        {"es_419", nullptr, nullptr, "es", "419", "es_419"},
        {"C.UTF-8", nullptr, nullptr, "en", "", "en"},
        {nullptr, nullptr, nullptr, "en", "", "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Built before the locale is asked for and destroyed at the end of each round, so the
        // variables of one case do not reach the next.
        LocaleEnv env(c.lcAll, c.lcMessages, c.lang);
        JObject locale = JClass(LocaleClass::ClassPath).CallStatic("getDefault").AsObject();
        EXPECT_EQ(locale.Call("getLanguage").AsString(), c.language);
        EXPECT_EQ(locale.Call("getCountry").AsString(), c.country);
        EXPECT_EQ(locale.Call("toString").AsString(), c.text);
        locale.Release();
    }
}

TEST_F(LocaleAndDefaultsTest, DefaultPluginsAreInstalledAndStopCleanly) {
    InstallDefaultPlugins(registry_);
    // The check below builds the handle with braces because the statement JClass(path); would
    // declare a variable named path instead of looking up the class.
    for (const char* path : {"com.quarlo.sdk.firebase.core.Analytics",
                             "com.quarlo.sdk.firebaseremoteconfig.NativeFirebaseRemoteConfig",
                             "com.quarlo.sdk.firebase.FCrashlytics", "com.quarlo.privacy.PrivacyPopup",
                             "com.velmora.advertisements.NativeAdvertisements", "java.util.Locale"})
        EXPECT_NO_THROW(JClass{path}) << path;

    // A reply still pending when the plug-in goes is never made, and the handle the caller kept
    // fails as a Java call does.
    auto listener = std::make_shared<RecordingProxy>(AnalyticsPlugin::ListenerInterface);
    // Delays the reply by 200 ms, which leaves time to uninstall the plug-in first.
    registry_.Find<AnalyticsPlugin>(AnalyticsPlugin::ClassPath)
        ->SetScript({std::chrono::milliseconds(200), true, ReplyThread::Worker});
    JObject instance = JClass(AnalyticsPlugin::ClassPath).CallStatic("getInstance").AsObject();
    instance.Call("setEngineProxyListener", {listener});
    instance.Call("getAppInstanceId");
    EXPECT_TRUE(registry_.Uninstall(AnalyticsPlugin::ClassPath));
    // Sleeps past the 200 ms at which the reply was due, so an empty list means it was dropped and
    // not merely late.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(listener->received().empty());
    EXPECT_THROW(instance.Call("getAppInstanceId"), JavaException);
}

} // namespace
