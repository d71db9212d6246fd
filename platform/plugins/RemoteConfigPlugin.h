#pragma once

#include "platform/plugins/FakePlugin.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Platform::Plugins {

// The publisher's remote-configuration plug-in. "initialize" reports OnInitializeSucceeded after the
// scripted delay; "fetch" reads the JSON object of remote-config.json in the data directory, or else
// the shipped Android/remote-config-default resource, and reports OnFetchSucceeded, or OnFetchFailed
// when the file is not a JSON object or the script says fail. Values that are not texts are served as
// their JSON text. "getRemoteConfigs" answers a java.util.ArrayList of entries with the text fields
// "key" and "value", in the file's order. A configuration larger than its limits (bytes of the file,
// keys of the object) fails the fetch with one error, and the values of the last good fetch stay.
class RemoteConfigPlugin final : public FakePlugin {
public:
    struct Limits {
        size_t maxBytes = 16u << 20;
        size_t maxKeys = 100000;
    };

    static constexpr const char* ClassPath = "com.quarlo.sdk.firebaseremoteconfig.NativeFirebaseRemoteConfig";
    static constexpr const char* ListenerInterface =
        "com.quarlo.sdk.firebaseremoteconfig.EngineProxyListener";
    static constexpr const char* EntryClass = "com.quarlo.sdk.firebaseremoteconfig.RemoteConfigEntry";
    static constexpr const char* DataFile = "remote-config.json";
    static constexpr const char* DefaultResource = "Android/remote-config-default";

    RemoteConfigPlugin();
    ~RemoteConfigPlugin() override { Stop(); }

    JValue CallStatic(std::string_view method, const JArgs& args) override;

    // The pairs of the last successful fetch.
    std::vector<std::pair<std::string, std::string>> Values() const;
    void SetLimits(Limits limits);

    // The pairs of a configuration text; none (and one error naming `source`) when it is not a JSON
    // object of keys within the limits.
    static std::optional<std::vector<std::pair<std::string, std::string>>>
    Parse(std::string_view text, const std::string& source, const Limits& limits);

protected:
    JValue CallInstance(std::string_view method, const JArgs& args) override;

private:
    std::shared_ptr<Native::JProxy> Listener() const;
    std::optional<std::vector<std::pair<std::string, std::string>>> Load() const;

    mutable std::mutex mutex_;
    std::shared_ptr<Native::JProxy> listener_;
    std::vector<std::pair<std::string, std::string>> values_;
    Limits limits_;
};

} // namespace Platform::Plugins
