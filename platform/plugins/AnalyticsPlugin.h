#pragma once

#include "platform/plugins/FakePlugin.h"

#include <optional>
#include <string>

namespace Platform::Plugins {

// The publisher's analytics plug-in. Events are appended as one JSON line each to analytics.jsonl in
// the data directory: {"time": "<UTC>", "name": "<event>", "parameters": {<bundle pairs>}}. After
// setConsent(false) events are not stored, as the plug-in applies the consent it was given.
// getAppInstanceId answers later, through the listener, with AppInstanceIdReceived(id); failing
// (script) means it never answers.
class AnalyticsPlugin final : public FakePlugin {
public:
    static constexpr const char* ClassPath = "com.quarlo.sdk.firebase.core.Analytics";
    static constexpr const char* ListenerInterface = "com.quarlo.sdk.firebase.core.EngineProxyListener";
    static constexpr const char* EventFile = "analytics.jsonl";

    AnalyticsPlugin();
    ~AnalyticsPlugin() override { Stop(); }

    JValue CallStatic(std::string_view method, const JArgs& args) override;

    // The id answered to getAppInstanceId: random, made once, unless a test sets one.
    std::string AppInstanceId();
    void SetAppInstanceId(std::string id);
    // The last consent given; none before the first setConsent.
    std::optional<bool> Consent() const;

protected:
    JValue CallInstance(std::string_view method, const JArgs& args) override;

private:
    void WriteEvent(const std::string& name, const JValue& bundle);

    mutable std::mutex mutex_;
    std::shared_ptr<Native::JProxy> listener_;
    std::string appInstanceId_;
    std::optional<bool> consent_;
};

} // namespace Platform::Plugins
