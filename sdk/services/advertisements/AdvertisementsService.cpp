#include "sdk/services/advertisements/AdvertisementsService.h"

#include "sdk/core/logging/Log.h"
#include "sdk/core/locator/ReflectionUtility.h"

#include <typeindex>

namespace Velmora::Advertisements {

using Utility::ReflectionUtility;

AdvertisementsService::AdvertisementsService() {
    auto types = ReflectionUtility::GetInheritingTypes(
        std::type_index(typeid(AdvertisingIdentifierStatusProvider)), false, false);
    if (types.empty()) {
        Log::Error("Unable to create AdvertisingIdentifierStatusProvider. Implementation not found.");
        return;
    }
    advertisingIdentifierStatusProvider =
        ReflectionUtility::CreateInstance<AdvertisingIdentifierStatusProvider>(types[0]);
    if (!advertisingIdentifierStatusProvider)
        Log::ErrorFormat(
            "Failed to create AdvertisingIdentifierStatusProvider. Could not create instance of type {0}.",
            types[0]->fullName());
}

Engine::Task<std::shared_ptr<IAdvertisingIdentifierStatus>>
AdvertisementsService::GetAdvertisingIdentifierStatusAsync() {
    if (!advertisingIdentifierStatusProvider) {
        Log::Error("Cannot perform GetAdvertisingIdentifierStatusAsync. Advertising identifier status "
                   "provider does not "
                   "exist.");
        return Engine::Task<std::shared_ptr<IAdvertisingIdentifierStatus>>::FromResult(nullptr);
    }
    return advertisingIdentifierStatusProvider->GetAdvertisingIdentifierStatus();
}

} // namespace Velmora::Advertisements
