/*
 * Splits consent statuses between two backends: AdvertisingIdentifier goes to a source found among
 * the registered types, and every other type to the store named in the configuration. The
 * constructor creates both and subscribes to the source, whose changes are passed on through
 * ConsentStatusChanged. Either backend may be missing, in which case reads give Unknown and writes
 * are dropped.
 */
#include "sdk/services/privacy/ConsentStatusController.h"

#include "sdk/core/logging/Log.h"
#include "sdk/core/locator/ReflectionUtility.h"

#include <typeindex>

namespace Velmora::Privacy::Data {

using Utility::ReflectionUtility;

namespace {

// Holds neither object while it waits, so a controller that goes ends the wait instead of being kept
// by it.
Engine::Task<> WaitForBoth(Engine::Task<> sourceReady, std::weak_ptr<IConsentStatusData> store) {
    // The store is asked to initialise only after the source has finished, and only if it still
    // exists then.
    co_await sourceReady;
    if (auto data = store.lock()) {
        Engine::Task<> storeReady = data->WaitForInitialization();
        // Released before the wait, so that just the task is held while the store gets ready.
        data.reset();
        co_await storeReady;
    }
}

} // namespace

ConsentStatusController::ConsentStatusController(const std::string& consentStatusDataTypeName) {
    consentStatusData = ReflectionUtility::CreateInstance<IConsentStatusData>(
        ReflectionUtility::GetTypeIncludingFormerNames(consentStatusDataTypeName));
    if (!consentStatusData)
        Log::ErrorFormat(
            "{0} could not create instance of '{1}'. Consent statuses won't be saved. Check '{2}'",
            "ConsentStatusController", consentStatusDataTypeName, "ConsentConfigNode");

    for (const Engine::ClassInfo* type : ReflectionUtility::GetInheritingTypes(
             std::type_index(typeid(IAdvertisingIdentifierStatusData)), false, false)) {
        advertisingIdentifierStatusData =
            ReflectionUtility::CreateInstance<IAdvertisingIdentifierStatusData>(type);
        // Only the first type found is used.
        break;
    }
    if (!advertisingIdentifierStatusData) {
        Log::WarningFormat("{0} could not find implementation of '{1}' for current platform. Status of "
                           "AdvertisingIdentifier consent will stay Unknown.",
                           "ConsentStatusController", "IAdvertisingIdentifierStatusData");
        // With no source there is nothing to subscribe to; the destructor makes the same check
        // before removing the handler.
        return;
    }
    // The handler captures a plain this, so the destructor has to remove it in case the source
    // lives on.
    sourceToken = advertisingIdentifierStatusData->ConsentStatusChanged().Add(
        [this](ConsentStatus status) { AdvertisingIdentifierStatusDataOnConsentStatusChanged(status); });
}

ConsentStatusController::~ConsentStatusController() {
    if (advertisingIdentifierStatusData)
        advertisingIdentifierStatusData->ConsentStatusChanged().Remove(sourceToken);
}

void ConsentStatusController::AdvertisingIdentifierStatusDataOnConsentStatusChanged(
    ConsentStatus consentStatus) {
    ConsentStatusChanged.Raise(ConsentType::AdvertisingIdentifier, consentStatus);
}

// The source's wait starts with this call; a missing source counts as ready at once.
Engine::Task<> ConsentStatusController::WaitForInitialization() {
    return WaitForBoth(advertisingIdentifierStatusData
                           ? advertisingIdentifierStatusData->WaitForInitialization()
                           : Engine::Task<>::CompletedTask(),
                       consentStatusData);
}

ConsentStatus ConsentStatusController::GetConsentStatus(ConsentType consentType) {
    if (consentType == ConsentType::AdvertisingIdentifier)
        return advertisingIdentifierStatusData ? advertisingIdentifierStatusData->GetConsentStatus()
                                               : ConsentStatus::Unknown;
    return consentStatusData ? consentStatusData->GetConsentStatus(consentType) : ConsentStatus::Unknown;
}

void ConsentStatusController::SetConsentStatus(ConsentType consentType, ConsentStatus consentStatus) {
    if (consentType == ConsentType::AdvertisingIdentifier) {
        if (advertisingIdentifierStatusData) advertisingIdentifierStatusData->SetConsentStatus(consentStatus);
        // Returns even without a source, so this type is never written to the store, where
        // GetConsentStatus would not look for it.
        return;
    }
    if (consentStatusData) consentStatusData->SetConsentStatus(consentType, consentStatus);
}

Engine::Task<bool> ConsentStatusController::SaveConsentStatuses() {
    // False tells the caller that nothing was saved because there is no store.
    if (!consentStatusData) return Engine::Task<bool>::FromResult(false);
    return consentStatusData->SaveConsentStatuses();
}

} // namespace Velmora::Privacy::Data
