/*
 * Plays the Java side of the remote config plug-in: getInstance hands out an object whose calls
 * come back to CallInstance, which answers from the pairs and flags the test has set. Results
 * travel the other way through Report, which calls the listener registered by
 * setEngineProxyListener. Until there is a listener, reports are dropped. The mutex guards the
 * scripted state and is released before the listener is called.
 */
#include "tests/testkit/ScriptedRemoteConfig.h"

#include "engine/threads/MainThread.h"
#include "platform/native/JObject.h"
#include "platform/native/JavaCollections.h"
#include "platform/native/JavaException.h"
#include "platform/plugins/RemoteConfigEntry.h"
#include "platform/plugins/RemoteConfigPlugin.h"

namespace Testkit {

using Platform::Native::JArgs;
using Platform::Native::JType;
using Platform::Native::JValue;
using Platform::Plugins::RemoteConfigPlugin;

class ScriptedRemoteConfig::Instance final : public Platform::Native::NativeInstance {
public:
    explicit Instance(ScriptedRemoteConfig& owner)
        : NativeInstance(RemoteConfigPlugin::ClassPath), owner_(owner) {}
    JValue Call(std::string_view method, const JArgs& args) override {
        return owner_.CallInstance(method, args);
    }

private:
    ScriptedRemoteConfig& owner_; // the class outlives the objects it hands out in a test
};

ScriptedRemoteConfig::ScriptedRemoteConfig() : NativeClass(RemoteConfigPlugin::ClassPath) {}

JValue ScriptedRemoteConfig::CallStatic(std::string_view method, const JArgs& args) {
    if (method == "getInstance" && args.empty()) {
        std::lock_guard lock(mutex_);
        // Made on the first request and kept, so all callers get the same object.
        if (!instance_) instance_ = std::make_shared<Instance>(*this);
        return Platform::Native::JObject(instance_);
    }
    return NativeClass::CallStatic(method, args);
}

JValue ScriptedRemoteConfig::CallInstance(std::string_view method, const JArgs& args) {
    if (method == "setEngineProxyListener" && ArgsMatch(args, {JType::Proxy})) {
        std::lock_guard lock(mutex_);
        listener_ = args[0].AsProxy();
        return {};
    }
    if (method == "initialize" && ArgsMatch(args, {JType::Int32})) {
        // The service takes the report only once its start call has returned.
        Engine::MainThread::Post([this] { Report("OnInitializeSucceeded"); });
        return {};
    }
    if (method == "fetch" && args.empty()) {
        {
            // The lock ends with this block because Report takes the same mutex. A held fetch is
            // still counted but gets no report; the test sends one later with Load or Fail.
            std::lock_guard lock(mutex_);
            ++fetches_;
            if (holdFetches_) return {};
        }
        // Reported from inside the call, so the listener runs before fetch returns, unlike the
        // posted report of initialize.
        Report("OnFetchSucceeded");
        return {};
    }
    if (method == "getRemoteConfigs" && args.empty()) {
        // A new list for each call, so a later Serve does not alter one already handed out.
        auto list = std::make_shared<Platform::Native::JavaArrayList>();
        std::lock_guard lock(mutex_);
        for (const auto& [key, value] : pairs_)
            list->Add(Platform::Native::JObject(std::make_shared<Platform::Plugins::RemoteConfigEntry>(key, value)));
        return Platform::Native::JObject(list);
    }
    Platform::Native::JavaException::NoSuchMethod(classPath(), method, args);
}

void ScriptedRemoteConfig::Serve(Pairs pairs) {
    std::lock_guard lock(mutex_);
    pairs_ = std::move(pairs);
}

void ScriptedRemoteConfig::Load(Pairs pairs) {
    // Stored before the report, so a listener that asks for the configs while handling it gets the
    // new pairs.
    Serve(std::move(pairs));
    Report("OnFetchSucceeded");
}

void ScriptedRemoteConfig::Fail() {
    Report("OnFetchFailed");
}

void ScriptedRemoteConfig::HoldFetches(bool hold) {
    std::lock_guard lock(mutex_);
    // Lifting the hold affects later fetches only; those already held stay unanswered until a
    // report is sent.
    holdFetches_ = hold;
}

int ScriptedRemoteConfig::FetchCount() const {
    std::lock_guard lock(mutex_);
    return fetches_;
}

bool ScriptedRemoteConfig::HasListener() const {
    std::lock_guard lock(mutex_);
    return listener_ != nullptr;
}

void ScriptedRemoteConfig::Report(const char* method) {
    std::shared_ptr<Platform::Native::JProxy> listener;
    {
        std::lock_guard lock(mutex_);
        // Copied so that the call below runs unlocked: the listener may call back into
        // getRemoteConfigs or fetch, which lock this mutex. The copy also keeps it alive if
        // another is registered meanwhile.
        listener = listener_;
    }
    if (listener) Platform::Native::JProxy::Callback(listener, method, {});
}

} // namespace Testkit
