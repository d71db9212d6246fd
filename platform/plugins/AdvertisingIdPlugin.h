#pragma once

#include "platform/plugins/FakePlugin.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform::Plugins {

// The publisher's advertising-identifier plug-in. The identifier is a random UUID made on first use
// and kept in the settings store under StoreKey, so it is stable across runs with one store; it is
// never logged, and the journal shows it as "<hidden>". "determineAdvertisingInfo" answers
// onAdvertisingIdentifierStatusReceived(identifier, error text, limit-tracking flag) after the
// scripted delay: ("<uuid>", "", false) unless told to limit tracking; failing (script) answers
// ("", "Advertising identifier is not available", true).
//
// The plug-in keeps one listener, but requests made close together may register different ones: each
// request answers every listener registered since the previous request, or the current one when none
// was, so no pending requester is left without a reply.
class AdvertisingIdPlugin final : public FakePlugin {
public:
    static constexpr const char* ClassPath = "com.velmora.advertisements.NativeAdvertisements";
    static constexpr const char* ListenerInterface = "com.velmora.advertisements.EngineProxyListener";
    static constexpr const char* ReplyMethod = "onAdvertisingIdentifierStatusReceived";
    static constexpr const char* StoreKey = "platform.advertising_identifier";
    static constexpr const char* UnavailableError = "Advertising identifier is not available";

    AdvertisingIdPlugin();
    ~AdvertisingIdPlugin() override { Stop(); }

    JValue CallStatic(std::string_view method, const JArgs& args) override;

    void SetLimitTracking(bool limit);
    // The identifier of the current settings store, made and stored when it has none (or a malformed
    // one).
    std::string Identifier();

    static bool IsWellFormed(std::string_view identifier);

protected:
    JValue CallInstance(std::string_view method, const JArgs& args) override;

private:
    mutable std::mutex mutex_;
    std::shared_ptr<Native::JProxy> listener_;
    std::vector<std::shared_ptr<Native::JProxy>> registeredSinceRequest_;
    bool limitTracking_ = false;
};

} // namespace Platform::Plugins
