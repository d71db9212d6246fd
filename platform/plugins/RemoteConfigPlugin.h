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
// "key" and "value", in the file's order.
class RemoteConfigPlugin final : public FakePlugin {
public:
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

protected:
    JValue CallInstance(std::string_view method, const JArgs& args) override;

private:
    std::shared_ptr<Native::JProxy> Listener() const;
    static std::optional<std::vector<std::pair<std::string, std::string>>> Load();

    mutable std::mutex mutex_;
    std::shared_ptr<Native::JProxy> listener_;
    std::vector<std::pair<std::string, std::string>> values_;
};

} // namespace Platform::Plugins
