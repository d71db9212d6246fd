/*
 * Turns analytics calls into lines of a JSON file and answers the app instance id through a
 * listener. Static calls reach WriteEvent, which checks the bundle, then the consent, then builds
 * and appends the line. The id request goes through the instance object and replies from a worker
 * job. The listener, the id and the consent share one mutex, which the methods hold only briefly
 * and never while calling another method that locks it.
 */
#include "platform/plugins/AnalyticsPlugin.h"

#include "platform/native/Bundle.h"
#include "platform/native/JavaException.h"
#include "platform/plugins/PluginFiles.h"

#include <charconv>
#include <nlohmann/json.hpp>

namespace Platform::Plugins {

using Native::JavaException;

namespace {

// A float as the decimal its shortest text names (0.1F is written 0.1, not 0.10000000149011612).
double FloatAsWritten(float value) {
    // The shortest text of a float fits easily: the longest need about 15 characters.
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    // Starts as the plain widened value, which from_chars leaves in place if it cannot parse the
    // text.
    double written = value;
    std::from_chars(text, end, written); // culture-invariant, unlike strtod
    return written;
}

} // namespace

AnalyticsPlugin::AnalyticsPlugin() : FakePlugin(ClassPath, PluginScript{}) {}

JValue AnalyticsPlugin::CallStatic(std::string_view method, const JArgs& args) {
    if (method == "getInstance" && args.empty()) return Instance();
    if (method == "logEvent" &&
        (ArgsMatch(args, {JType::String}) || ArgsMatch(args, {JType::String, JType::Object}))) {
        if (args[0].IsNull()) throw JavaException("java.lang.IllegalArgumentException", "event name is null");
        // Without a bundle argument an empty value is passed, and the event gets an empty
        // parameters object.
        WriteEvent(args[0].AsString(), args.size() > 1 ? args[1] : JValue());
        return {};
    }
    if (method == "setConsent" && ArgsMatch(args, {JType::Bool})) {
        std::lock_guard lock(mutex_);
        consent_ = args[0].AsBool();
        return {};
    }
    // Kept by the journal only: nothing here reads them back.
    if (method == "setUserId" && ArgsMatch(args, {JType::String})) return {};
    if (method == "setUserProperty" && ArgsMatch(args, {JType::String, JType::String})) return {};
    return FakePlugin::CallStatic(method, args);
}

JValue AnalyticsPlugin::CallInstance(std::string_view method, const JArgs& args) {
    if (method == "setEngineProxyListener" && ArgsMatch(args, {JType::Proxy})) {
        auto listener = ListenerArgument(args, ListenerInterface);
        std::lock_guard lock(mutex_);
        listener_ = std::move(listener);
        return {};
    }
    if (method == "getAppInstanceId" && args.empty()) {
        // Returns before anything is scheduled, so a request that will not be answered leaves no
        // pending job behind.
        if (!script().succeed) return {};
        Later([this] {
            // The listener is looked up when the job runs, so one set after the request still gets
            // the reply. The lock must end before AppInstanceId, which takes the same mutex.
            std::shared_ptr<Native::JProxy> listener;
            {
                std::lock_guard lock(mutex_);
                listener = listener_;
            }
            Reply(listener, "AppInstanceIdReceived", {AppInstanceId()});
        });
        return {};
    }
    return FakePlugin::CallInstance(method, args);
}

// Sixteen random bytes give 32 hex digits, high half first: 0x3f adds "3f". An empty id counts as
// not made yet, so setting an empty one leads to a new random id on the next call.
std::string AnalyticsPlugin::AppInstanceId() {
    std::lock_guard lock(mutex_);
    if (appInstanceId_.empty()) {
        static const char* digits = "0123456789abcdef";
        for (unsigned char b : RandomBytes(16)) {
            appInstanceId_ += digits[b >> 4];
            appInstanceId_ += digits[b & 15];
        }
    }
    return appInstanceId_;
}

void AnalyticsPlugin::SetAppInstanceId(std::string id) {
    std::lock_guard lock(mutex_);
    appInstanceId_ = std::move(id);
}

std::optional<bool> AnalyticsPlugin::Consent() const {
    std::lock_guard lock(mutex_);
    return consent_;
}

// The bundle's type is checked before the consent, so a wrong object raises even while events are
// not being stored.
void AnalyticsPlugin::WriteEvent(const std::string& name, const JValue& bundleValue) {
    std::shared_ptr<Native::Bundle> bundle;
    if (!bundleValue.IsNull()) {
        bundle = bundleValue.AsObject().As<Native::Bundle>();
        if (!bundle)
            throw JavaException("java.lang.ClassCastException",
                                bundleValue.AsObject().classPath() + " cannot be cast to android.os.Bundle");
    }
    // Compares an optional with false: before the first setConsent it is empty, which is not equal
    // to false, so the event is stored.
    if (Consent() == false) return;

    // Created as an object so that an event without parameters is written with {} and not null.
    // The ordered type keeps the pairs in the order the bundle lists them.
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    if (bundle) {
        for (const auto& [key, value] : bundle->Entries()) {
            switch (value.type()) {
            case JType::String:
                parameters[key] = value.AsString();
                break;
            case JType::Int32:
            case JType::Int64:
                parameters[key] = value.AsLong();
                break;
            case JType::Float: // not finite: written as null, as JSON has no such numbers
                parameters[key] = FloatAsWritten(value.AsFloat());
                break;
            case JType::Double:
                parameters[key] = value.AsDouble();
                break;
            case JType::Bool:
                parameters[key] = value.AsBool();
                break;
            // A value of another type is left out together with its key; the rest of the event is
            // still written.
            default:
                break;
            }
        }
    }
    nlohmann::ordered_json line = {
        {"time", PluginFiles::UtcTimestamp()}, {"name", name}, {"parameters", parameters}};
    // Texts from the game may hold broken UTF-8; the line must stay valid JSON.
    PluginFiles::AppendLine(EventFile,
                            line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

} // namespace Platform::Plugins
