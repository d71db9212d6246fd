/*
 * Simulates remote configuration: a fetch loads JSON text on the worker thread, turns it into key
 * and value strings and tells the listener how it went. Load picks the source and Parse checks and
 * converts it; only a complete result replaces the stored values. The mutex guards listener,
 * values and limits, and is held just long enough to copy or replace them, not during file access
 * or replies.
 */
#include "platform/plugins/RemoteConfigPlugin.h"

#include "engine/io/Application.h"
#include "engine/io/FileSystem.h"
#include "engine/io/JsonReader.h"
#include "engine/io/Resources.h"
#include "engine/log/Log.h"
#include "platform/native/JavaCollections.h"
#include "platform/native/JavaException.h"
#include "platform/plugins/RemoteConfigEntry.h"

#include <filesystem>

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
        // The listener is looked up when the job runs, so one set during the delay still gets the
        // reply. The integer argument and the script's succeed flag play no part here.
        Later([this] { Reply(Listener(), "OnInitializeSucceeded", {}); });
        return {};
    }
    if (method == "fetch" && args.empty()) {
        // Read at the time of the call: changing the script during the delay does not alter the
        // outcome of this fetch.
        bool succeed = script().succeed;
        Later([this, succeed] {
            auto loaded = succeed ? Load() : std::nullopt;
            if (!loaded) {
                Reply(Listener(), "OnFetchFailed", {});
                return;
            }
            {
                // The values are stored before the reply, so a listener that asks for them at once
                // gets the new ones. The lock must end before Listener() below, which takes the
                // same non-recursive mutex.
                std::lock_guard lock(mutex_);
                values_ = std::move(*loaded);
            }
            Reply(Listener(), "OnFetchSucceeded", {});
        });
        return {};
    }
    if (method == "getRemoteConfigs" && args.empty()) {
        auto list = std::make_shared<Native::JavaArrayList>();
        // Iterates over a copy, so a later fetch does not change a list already handed out. Before
        // the first successful fetch the list is empty.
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

void RemoteConfigPlugin::SetLimits(Limits limits) {
    std::lock_guard lock(mutex_);
    limits_ = limits;
}

// An existing data file decides the outcome alone: when it is too large, unreadable or malformed
// the fetch fails, without falling back to the shipped resource.
std::optional<std::vector<std::pair<std::string, std::string>>> RemoteConfigPlugin::Load() const {
    Limits limits;
    {
        // Copying the limits keeps the mutex free while the file is read.
        std::lock_guard lock(mutex_);
        limits = limits_;
    }
    const auto file = std::filesystem::path(Engine::Application::persistentDataPath()) / DataFile;
    std::optional<std::string> text;
    std::string source;
    if (Engine::FileSystem::Exists(file)) {
        source = file.string();
        std::error_code ec;
        const auto size = std::filesystem::file_size(file, ec);
        // Refuses a large file before it is read into memory. The limit itself is allowed: with
        // the default, 16777216 bytes pass and 16777217 do not. If the size cannot be read, the
        // check in Parse still applies.
        if (!ec && size > limits.maxBytes) {
            Engine::Log::Error("Remote configuration: " + source + " is larger than " +
                               std::to_string(limits.maxBytes) + " bytes; the last values are kept");
            return std::nullopt;
        }
        text = Engine::FileSystem::ReadFile(file);
    } else {
        text = Engine::Resources::LoadText(DefaultResource);
        source = std::string("resource ") + DefaultResource;
    }
    if (!text) {
        Engine::Log::Warning("Remote configuration: cannot read " + source);
        return std::nullopt;
    }
    return Parse(*text, source, limits);
}

std::optional<std::vector<std::pair<std::string, std::string>>>
RemoteConfigPlugin::Parse(std::string_view text, const std::string& source, const Limits& limits) {
    // Checked again on the text: the file may have grown since its size was read.
    if (text.size() > limits.maxBytes) {
        Engine::Log::Error("Remote configuration: " + source + " is larger than " +
                           std::to_string(limits.maxBytes) + " bytes; the last values are kept");
        return std::nullopt;
    }
    Engine::JsonReader::Result read = Engine::JsonReader::Parse(text);
    if (!read.ok()) {
        Engine::Log::Warning("Remote configuration: " + source + ": " + read.error);
        return std::nullopt;
    }
    // Arrays and plain values are valid JSON too, but get_ref to an object below would throw on
    // them.
    if (!read.value.is_object()) {
        Engine::Log::Warning("Remote configuration: " + source + " is not a JSON object of keys");
        return std::nullopt;
    }
    if (read.value.size() > limits.maxKeys) {
        Engine::Log::Error("Remote configuration: " + source + " has more than " +
                           std::to_string(limits.maxKeys) + " keys; the last values are kept");
        return std::nullopt;
    }
    std::vector<std::pair<std::string, std::string>> values;
    values.reserve(read.value.size());
    // Texts are moved out of the parsed tree, which is not used afterwards; dump would put quotes
    // around them. Other values become compact JSON: true gives "true" and [1, 2] gives "[1,2]".
    // The replace handler substitutes invalid UTF-8 where the default one would throw.
    for (auto& [key, value] : read.value.get_ref<Engine::JsonReader::Json::object_t&>())
        values.emplace_back(
            key, value.is_string()
                     ? std::move(value.get_ref<std::string&>())
                     : value.dump(-1, ' ', false, Engine::JsonReader::Json::error_handler_t::replace));
    return values;
}

} // namespace Platform::Plugins
