#include "platform/plugins/RemoteConfigPlugin.h"

#include "engine/io/Application.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Resources.h"
#include "engine/log/Log.h"
#include "platform/native/JavaCollections.h"
#include "platform/native/JavaException.h"
#include "platform/plugins/RemoteConfigEntry.h"

#include <filesystem>
#include <nlohmann/json.hpp>

namespace Platform::Plugins {

RemoteConfigPlugin::RemoteConfigPlugin()
    : FakePlugin(ClassPath, PluginScript{std::chrono::milliseconds(150)}) {}

JValue RemoteConfigPlugin::CallStatic(std::string_view method, const JArgs& args) {
    if (method == "getInstance" && args.empty()) return Instance();
    return FakePlugin::CallStatic(method, args);
}

JValue RemoteConfigPlugin::CallInstance(std::string_view method, const JArgs& args) {
    if (method == "setEngineProxyListener" && ArgsMatch(args, {JType::Proxy})) {
        auto listener = ListenerArgument(args, ListenerInterface);
        std::lock_guard lock(mutex_);
        listener_ = std::move(listener);
        return {};
    }
    if (method == "initialize" && ArgsMatch(args, {JType::Int32})) {
        Later([this] { Reply(Listener(), "OnInitializeSucceeded", {}); });
        return {};
    }
    if (method == "fetch" && args.empty()) {
        bool succeed = script().succeed;
        Later([this, succeed] {
            auto loaded = succeed ? Load() : std::nullopt;
            if (!loaded) {
                Reply(Listener(), "OnFetchFailed", {});
                return;
            }
            {
                std::lock_guard lock(mutex_);
                values_ = std::move(*loaded);
            }
            Reply(Listener(), "OnFetchSucceeded", {});
        });
        return {};
    }
    if (method == "getRemoteConfigs" && args.empty()) {
        auto list = std::make_shared<Native::JavaArrayList>();
        for (auto& [key, value] : Values())
            list->Add(Native::JObject(std::make_shared<RemoteConfigEntry>(key, value)));
        return Native::JObject(list);
    }
    return FakePlugin::CallInstance(method, args);
}

std::vector<std::pair<std::string, std::string>> RemoteConfigPlugin::Values() const {
    std::lock_guard lock(mutex_);
    return values_;
}

std::shared_ptr<Native::JProxy> RemoteConfigPlugin::Listener() const {
    std::lock_guard lock(mutex_);
    return listener_;
}

std::optional<std::vector<std::pair<std::string, std::string>>> RemoteConfigPlugin::Load() {
    const auto file = std::filesystem::path(Engine::Application::persistentDataPath()) / DataFile;
    std::optional<std::string> text;
    std::string source;
    if (Engine::FileSystem::Exists(file)) {
        text = Engine::FileSystem::ReadFile(file);
        source = file.string();
    } else {
        text = Engine::Resources::LoadText(DefaultResource);
        source = std::string("resource ") + DefaultResource;
    }
    if (!text) {
        Engine::Log::Warning("Remote configuration: cannot read " + source);
        return std::nullopt;
    }
    auto json = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (!json.is_object()) {
        Engine::Log::Warning("Remote configuration: " + source + " is not a JSON object of keys");
        return std::nullopt;
    }
    std::vector<std::pair<std::string, std::string>> values;
    for (const auto& [key, value] : json.items())
        values.emplace_back(key, value.is_string() ? value.get<std::string>() : value.dump());
    return values;
}

} // namespace Platform::Plugins
