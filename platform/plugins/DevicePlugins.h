#pragma once

#include "platform/plugins/FakePlugin.h"

#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Platform::Plugins {

// The publisher's native utility plug-in: storefront check, system properties and the device country
// (ISO 3166-1 alpha-3). "getInstance" gives its object.
class NativeUtilsPlugin final : public FakePlugin {
public:
    static constexpr const char* ClassPath = "com.quarlo.sdk.utils.NativeUtils";

    struct Script {
        bool hmsOnly = false;
        // None: the country cannot be read (the call raises).
        std::optional<std::string> isoCountry = std::string("USA");
        std::map<std::string, std::string> properties;
    };

    NativeUtilsPlugin();
    ~NativeUtilsPlugin() override { Stop(); }
    void SetDevice(Script script);

    JValue CallStatic(std::string_view method, const JArgs& args) override;

protected:
    JValue CallInstance(std::string_view method, const JArgs& args) override;

private:
    mutable std::mutex mutex_;
    Script device_;
};

// The social network's advertising settings class, reached through the bridge by the mediation adapter.
class AdSettingsClass final : public Native::NativeClass {
public:
    static constexpr const char* ClassPath = "com.facebook.ads.AdSettings";
    AdSettingsClass() : NativeClass(ClassPath) {}
    // Makes every call raise, as a missing native library would.
    void SetBroken(bool broken);
    JValue CallStatic(std::string_view method, const JArgs& args) override;

private:
    std::atomic<bool> broken_{false};
};

// The current activity of the application: its display metrics and the screens it starts.
// "currentActivity" (static field) is the activity; "android.content.Intent" makes intents.
class CurrentActivityClass final : public Native::NativeClass {
public:
    static constexpr const char* ClassPath = "com.quarlo.platform.Player";

    // A phone of 5.5 inches by default. Missing: the metrics cannot be read.
    struct Metrics {
        int widthPixels = 1080;
        int heightPixels = 1920;
        float xdpi = 400.5f;
        float ydpi = 400.5f;
    };

    CurrentActivityClass();
    void SetMetrics(std::optional<Metrics> metrics);
    // The intent actions started so far.
    std::vector<std::string> StartedActions() const;

    JValue GetStatic(std::string_view field) override;

private:
    class Activity;
    std::shared_ptr<Activity> activity_;
};

class IntentClass final : public Native::NativeClass {
public:
    static constexpr const char* ClassPath = "android.content.Intent";
    IntentClass() : NativeClass(ClassPath) {}
    Native::JObject NewInstance(const JArgs& args) override;
};

} // namespace Platform::Plugins
