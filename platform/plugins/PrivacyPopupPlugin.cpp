/*
 * Records what the game asks the privacy popup to show and answers with a closed message, as if
 * the player had acknowledged it. CallStatic stores the request under the mutex and then,
 * depending on the script, sends the message from the worker, posts it to the main thread or sends
 * nothing. The accessors return copies taken under the same mutex.
 */
#include "platform/plugins/PrivacyPopupPlugin.h"

#include "engine/threads/MainThread.h"
#include "platform/native/NativeMessages.h"

namespace Platform::Plugins {

namespace {

// Uses constants alone and captures no plug-in, so a posted call does not depend on the plug-in's
// lifetime.
void SendClosed() {
    Native::NativeMessages::Send(PrivacyPopupPlugin::ProxyObjectName, PrivacyPopupPlugin::ClosedMessage,
                                 PrivacyPopupPlugin::ClosedText);
}

} // namespace

// The popup is only shown by the call; it closes no earlier than the next frame.
PrivacyPopupPlugin::PrivacyPopupPlugin()
    : FakePlugin(ClassPath, PluginScript{std::chrono::milliseconds(0)}) {}

JValue PrivacyPopupPlugin::CallStatic(std::string_view method, const JArgs& args) {
    if (method == "ConfigureTosAndPrivacyPolicyPopup" && ArgsMatch(args, {JType::Bool})) {
        std::lock_guard lock(mutex_);
        pause_ = args[0].AsBool();
        return {};
    }
    if (method == "ShowTosAndPrivacyPolicyPopup" &&
        ArgsMatch(args, {JType::String, JType::String, JType::String, JType::String, JType::String,
                         JType::String, JType::String, JType::String})) {
        {
            std::lock_guard lock(mutex_);
            // The order must match the fields of Showing; all eight are strings, so a swap would
            // still compile. The showing is recorded even when the script then fails.
            showings_.push_back({args[0].AsString(), args[1].AsString(), args[2].AsString(),
                                 args[3].AsString(), args[4].AsString(), args[5].AsString(),
                                 args[6].AsString(), args[7].AsString()});
        }
        PluginScript s = script();
        if (!s.succeed) return {};
        if (s.replyDelay.count() > 0)
            Later(SendClosed);
        else
            // Posting the send makes the message wait for the drain after this one: the next frame.
            Engine::MainThread::Post(SendClosed);
        return {};
    }
    return FakePlugin::CallStatic(method, args);
}

std::vector<PrivacyPopupPlugin::Showing> PrivacyPopupPlugin::Showings() const {
    std::lock_guard lock(mutex_);
    return showings_;
}

// Empty until the first configure call.
std::optional<bool> PrivacyPopupPlugin::PauseFlag() const {
    std::lock_guard lock(mutex_);
    return pause_;
}

} // namespace Platform::Plugins
