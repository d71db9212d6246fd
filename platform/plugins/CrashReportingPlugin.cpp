/*
 * Maps each static call to a kind word and a text, and hands both to Write, which appends a
 * timestamped line to the log. The collection switch is the only state; it is guarded by the mutex
 * and consulted by Write for each ordinary line. Calls that match no known name and argument types
 * fall through to the base class.
 */
#include "platform/plugins/CrashReportingPlugin.h"

#include "engine/log/Log.h"
#include "platform/native/NativeInstance.h"
#include "platform/plugins/PluginFiles.h"

#include <cstdio>

namespace Platform::Plugins {

namespace {

// A custom key's value as written: the text itself, or the number or flag.
std::string ValueText(const JValue& value) {
    switch (value.type()) {
    case JType::String:
        return value.AsString();
    case JType::Int32:
        return std::to_string(value.AsInt());
    case JType::Bool:
        return value.AsBool() ? "true" : "false";
    default: {
        // Of the types setCustomKey accepts only a float gets here, and its rendering ends in a
        // type letter: "1.5F" becomes "1.5". A type rendered without such a letter would lose its
        // last character.
        std::string rendered = value.Render(); // 1.5F
        return rendered.substr(0, rendered.size() - 1);
    }
    }
}

} // namespace

CrashReportingPlugin::CrashReportingPlugin() : FakePlugin(ClassPath, PluginScript{}) {}

JValue CrashReportingPlugin::CallStatic(std::string_view method, const JArgs& args) {
    if (method == "setCustomKey") {
        // Tries the four overloads in turn; "level" with 3 is written as "level=3".
        for (JType type : {JType::String, JType::Int32, JType::Float, JType::Bool})
            if (ArgsMatch(args, {JType::String, type})) {
                Write("key", args[0].AsString() + "=" + ValueText(args[1]));
                return {};
            }
    }
    if (method == "logMessage" && ArgsMatch(args, {JType::String})) {
        Write("message", args[0].AsString());
        return {};
    }
    if (method == "setUserId" && ArgsMatch(args, {JType::String})) {
        Write("user", args[0].AsString());
        return {};
    }
    if (method == "logException" && (ArgsMatch(args, {JType::String}) || ArgsMatch(args, {JType::Object}))) {
        Write("exception", args[0].type() == JType::Object ? args[0].AsObject().instance()->Describe()
                                                           : args[0].AsString());
        return {};
    }
    if (method == "setCrashlyticsCollectionEnabled" && ArgsMatch(args, {JType::Bool})) {
        {
            std::lock_guard lock(mutex_);
            collectionEnabled_ = args[0].AsBool();
        }
        // The switch is already stored, so without the last argument the "disabled" line would be
        // dropped by Write.
        Write("collection", args[0].AsBool() ? "enabled" : "disabled", true);
        return {};
    }
    return FakePlugin::CallStatic(method, args);
}

std::optional<bool> CrashReportingPlugin::CollectionEnabled() const {
    std::lock_guard lock(mutex_);
    return collectionEnabled_;
}

void CrashReportingPlugin::Write(const std::string& what, const std::string& text, bool always) {
    // Before the first switch the optional is empty and not equal to false, so lines are written.
    if (!always && CollectionEnabled() == false) return;
    PluginFiles::AppendLine(LogFile,
                            PluginFiles::UtcTimestamp() + " " + what + " " + Engine::Log::Escape(text));
}

} // namespace Platform::Plugins
