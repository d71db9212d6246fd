#pragma once

#include "platform/plugins/FakePlugin.h"

#include <optional>
#include <string>

namespace Platform::Plugins {

// The publisher's crash-reporting plug-in: every call is a static one. Each key, message, user id and
// exception becomes one line of crashes.log in the data directory ("<UTC> key level=3",
// "<UTC> message ...", "<UTC> user ...", "<UTC> exception ...", "<UTC> collection enabled"), with
// line breaks and control characters escaped so that one call stays one line. While collection is
// switched off only the switch itself is written. An exception is a text or any object (its
// description).
class CrashReportingPlugin final : public FakePlugin {
public:
    static constexpr const char* ClassPath = "com.quarlo.sdk.firebase.FCrashlytics";
    static constexpr const char* LogFile = "crashes.log";

    CrashReportingPlugin();
    ~CrashReportingPlugin() override { Stop(); }

    JValue CallStatic(std::string_view method, const JArgs& args) override;

    // The last switch received; none before the first.
    std::optional<bool> CollectionEnabled() const;

private:
    void Write(const std::string& what, const std::string& text, bool always = false);

    mutable std::mutex mutex_;
    std::optional<bool> collectionEnabled_;
};

} // namespace Platform::Plugins
