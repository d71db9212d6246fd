/*
 * Turns the platform's limit-tracking flag into a Granted or Denied status and caches it in the
 * player preferences. WaitForInitialization and an uncached GetConsentStatus both send a request
 * through one shared receiver; AdvertisingIdentifierStatusReceived then stores the status, raises
 * the change event and ends the pending wait. That wait lives in isInitializing and
 * initTaskCompletionSource, which are set and cleared together.
 */
#include "sdk/services/privacy/AndroidAdvertisingIdentifierStatusData.h"

#include "engine/store/PlayerPrefs.h"
#include "sdk/core/logging/Log.h"
#include "sdk/services/advertisements/AdvertisingIdentifierNativeListener.h"
#include "sdk/services/privacy/AdvertisingIdentifierNativeProxy.h"
#include "sdk/services/privacy/ConsentStatusDataUtility.h"

#include <exception>

namespace Velmora::Privacy {

std::string AndroidAdvertisingIdentifierStatusData::ConsentStatusPrefKey() {
    return Data::ConsentStatusDataUtility::GetConsentStatusPrefKey(ConsentType::AdvertisingIdentifier);
}

ConsentStatus AndroidAdvertisingIdentifierStatusData::CachedConsentStatus() {
    // A missing key reads as 0, the same as Unknown; IsConsentStatusCached tells the two apart.
    return static_cast<ConsentStatus>(Engine::PlayerPrefs::GetInt(ConsentStatusPrefKey(), 0));
}

bool AndroidAdvertisingIdentifierStatusData::IsConsentStatusCached() {
    return Engine::PlayerPrefs::HasKey(ConsentStatusPrefKey());
}

void AndroidAdvertisingIdentifierStatusData::RequestAdvertisingIdentifier() {
    // One receiver for all requests, so a request made while one is pending adds no second one.
    if (!replyReceiver) replyReceiver = std::make_shared<AdvertisingIdentifierNativeProxy>(weak_from_this());
    Advertisements::AdvertisingIdentifierNativeListener::Request(replyReceiver);
}

AndroidAdvertisingIdentifierStatusData::~AndroidAdvertisingIdentifierStatusData() {
    // No reply reaches a gone source: its waiters must not wait (and be kept) for ever.
    if (initTaskCompletionSource) initTaskCompletionSource->TrySetResult();
}

Engine::Task<> AndroidAdvertisingIdentifierStatusData::WaitForInitialization() {
    if (isInitializing && initTaskCompletionSource) return initTaskCompletionSource->GetTask();
    isInitializing = true;
    initTaskCompletionSource.emplace();
    // Taken before the request, because the member may already be reset when this method returns.
    Engine::Task<> pending = initTaskCompletionSource->GetTask();
    try {
        RequestAdvertisingIdentifier();
    } catch (...) {
        // No reply will end this wait: fail it, and let the next wait ask again.
        Engine::TaskCompletionSource<> failed = std::move(*initTaskCompletionSource);
        // The state is cleared before the failure is published, or a caller resumed by it would
        // get this same failed task instead of a new request.
        initTaskCompletionSource.reset();
        isInitializing = false;
        failed.TrySetException(std::current_exception());
    }
    return pending;
}

ConsentStatus AndroidAdvertisingIdentifierStatusData::GetConsentStatus() {
    if (IsConsentStatusCached()) return CachedConsentStatus();
    try {
        RequestAdvertisingIdentifier();
    } catch (const std::exception& e) {
        Log::Warning(std::string("AndroidAdvertisingIdentifierStatusData could not ask the platform for the "
                                 "advertising identifier status: ") +
                     e.what());
    }
    return ConsentStatus::Unknown;
}

void AndroidAdvertisingIdentifierStatusData::SetConsentStatus(ConsentStatus) {
    Log::Warning(
        "You can't set advertising identifier consent status on Android. This action will have no effect!");
}

void AndroidAdvertisingIdentifierStatusData::AdvertisingIdentifierStatusReceived(bool limitTracking) {
    const ConsentStatus status = limitTracking ? ConsentStatus::Denied : ConsentStatus::Granted;
    // With nothing stored, limitTracking true gives Denied (2) against the default 0, so it is
    // stored and raised; a second true compares 2 with 2 and does neither.
    if (static_cast<int>(status) != Engine::PlayerPrefs::GetInt(ConsentStatusPrefKey(), 0)) {
        // Stored before the event, so a handler that calls GetConsentStatus reads the new value.
        Engine::PlayerPrefs::SetInt(ConsentStatusPrefKey(), static_cast<int>(status));
        consentStatusChanged.Raise(status);
    }
    // A reply to a request made by GetConsentStatus may find nobody waiting.
    if (!isInitializing || !initTaskCompletionSource) return;
    // Cleared first, so a caller resumed by the completion asks the platform again.
    Engine::TaskCompletionSource<> completed = std::move(*initTaskCompletionSource);
    initTaskCompletionSource.reset();
    isInitializing = false;
    completed.TrySetResult();
}

} // namespace Velmora::Privacy
