/*
 * Starts the attribution SDK and turns its one important answer, where the install came from, into
 * user properties and a stored setting. Initialize registers the callbacks, starts the SDK and
 * sets a timeout. Success, failure and timeout all end in Answered, which sets the flag and raises
 * ReceivedConversionData, so code waiting for the answer goes on in each case. The link and
 * app-open callbacks only write to the log.
 */
#include "sdk/ads/AppsFlyerProvider.h"

#include "engine/core/Ref.h"
#include "engine/log/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/threads/MainThread.h"
#include "platform/vendors/Vendors.h"
#include "sdk/core/locator/Core.h"
#include "sdk/services/firebase/IFirebaseService.h"

#include <exception>

namespace Quarlo::VarozIrivez {

using Velmora::Core;
using Velmora::Firebase::IFirebaseService;

namespace {

// The SDK answers on its own thread; the provider lives on the main one.
std::function<void(std::string)> OnMain(AppsFlyerProvider& provider, void (AppsFlyerProvider::*handler)(const std::string&)) {
    // The Ref is tested when the handler runs, so an answer that comes after the provider was
    // destroyed is dropped.
    Engine::Ref<AppsFlyerProvider> self(provider);
    return [self, handler](std::string text) {
        auto run = [self, handler, text] {
            if (self) (self.Get()->*handler)(text);
        };
        if (Engine::MainThread::IsMainThread())
            run();
        else
            Engine::MainThread::Post(run);
    };
}

} // namespace

void AppsFlyerProvider::Initialize(const std::string& appId, const std::string& devKey) {
    Engine::Log::Info("START APPS FLYER INITIALIZE ");
    auto& sdk = Platform::Vendors::Sdks::Attribution();
    Platform::Vendors::ConversionListener listener;
    listener.onConversionDataSuccess = OnMain(*this, &AppsFlyerProvider::onConversionDataSuccess);
    listener.onConversionDataFail = OnMain(*this, &AppsFlyerProvider::onConversionDataFail);
    listener.onAppOpenAttribution = OnMain(*this, &AppsFlyerProvider::onAppOpenAttribution);
    listener.onAppOpenAttributionFailure = OnMain(*this, &AppsFlyerProvider::onAppOpenAttributionFailure);
    // The listener is handed over before StartSdk, so the callbacks are in place when the SDK
    // begins to work.
    sdk.InitSdk(devKey, appId, std::move(listener));
    if (auto analytics = Core::GetService<IFirebaseService>()) {
        auto id = analytics->AppInstanceId();
        // Set between InitSdk and StartSdk so that the id is known when the SDK starts. A missing
        // or empty id is skipped.
        if (id && !id->empty()) sdk.SetCustomerUserId(*id);
    }
    sdk.StartSdk();
    // Treats silence as a failure after ten real-time seconds. An answer that comes later is still
    // processed: it can replace "unknown" and raises ReceivedConversionData again.
    InvokeRealtime(
        [this] {
            if (!hasConversionData_) onConversionDataFail("timeout");
        },
        ConversionTimeoutSeconds);
    Engine::Log::Info("END APPS FLYER INITIALIZE ");
}

void AppsFlyerProvider::onConversionDataSuccess(const std::string& conversionData) {
    // Data that cannot be read costs only a warning. Answered stands after the catch so that
    // waiting code is released even then.
    try {
        auto data = Platform::Vendors::Sdks::Attribution().ConversionDataToDictionary(conversionData);
        auto analytics = Core::GetService<IFirebaseService>();
        auto status = data.find("af_status");
        // Without a status the source is unknown, so both the user property and the stored setting
        // keep their earlier values.
        if (status != data.end() && !status->second.empty()) {
            auto source = data.find("media_source");
            std::string network = "organic";
            // "Non-organic" with media_source "partner" gives "partner". Any other status, or a
            // missing or empty source, leaves "organic".
            if (status->second == "Non-organic" && source != data.end() && !source->second.empty())
                network = source->second;
            if (analytics) analytics->SetUserPropertyString("ad_network", network);
            // Stored even when there is no analytics service.
            Engine::PlayerPrefs::SetString(AdSourceKey, network);
        }
        // Independent of the status, but sent only to analytics and not stored.
        auto campaign = data.find("campaign");
        if (campaign != data.end() && !campaign->second.empty() && analytics)
            analytics->SetUserPropertyString("campaign", campaign->second);
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string("AppsFlyerProvider :: onConversionDataSuccess :: ") + e.what());
    }
    Answered();
}

// Also called by the timeout in Initialize. It leaves the stored ad source alone, so a value from
// an earlier run survives.
void AppsFlyerProvider::onConversionDataFail(const std::string& error) {
    (void)error;
    if (auto analytics = Core::GetService<IFirebaseService>()) analytics->SetUserPropertyString("ad_network", "unknown");
    Answered();
}

void AppsFlyerProvider::Answered() {
    // Set before the event so that a listener asking HasConversionData already gets true.
    hasConversionData_ = true;
    ReceivedConversionData.Raise();
}

// The text is logged as received, whether or not it can be parsed.
void AppsFlyerProvider::onAppOpenAttribution(const std::string& attributionData) {
    try {
        (void)Platform::Vendors::Sdks::Attribution().ConversionDataToDictionary(attributionData);
    } catch (const std::exception&) {
        // the data is only logged
    }
    Engine::Log::Info("onAppOpenAttribution: " + attributionData);
}

void AppsFlyerProvider::onAppOpenAttributionFailure(const std::string& error) {
    Engine::Log::Info("onAppOpenAttributionFailure: " + error);
}

void AppsFlyerProvider::onInviteLinkGenerated(const std::string& link) {
    Engine::Log::Info("onInviteLinkGenerated: " + link);
}

void AppsFlyerProvider::onInviteLinkGeneratedFailure(const std::string& error) {
    Engine::Log::Info("onInviteLinkGeneratedFailure: " + error);
}

void AppsFlyerProvider::onOpenStoreLinkGenerated(const std::string& link) {
    Engine::Log::Info("onOpenStoreLinkGenerated: " + link);
}

void AppsFlyerProvider::AttributeAndOpenStore(const std::string& appId, const std::string& campaign,
                                              const std::map<std::string, std::string>& parameters) {
    Platform::Vendors::Sdks::Attribution().AttributeAndOpenStore(appId, campaign, parameters);
}

void AppsFlyerProvider::SetUninstallToken(const std::string& token) {
    Platform::Vendors::Sdks::Attribution().UpdateServerUninstallToken(token);
}

} // namespace Quarlo::VarozIrivez
