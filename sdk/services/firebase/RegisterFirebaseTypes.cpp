/*
 * Adds three service contracts and the Android classes that implement them to the type registry.
 * Each contract is registered as an interface, marked as a service-identifying type and given the
 * fatal start setting; each class then names the contract it implements and one service it
 * requires. The requirements form a chain: consent, then analytics, then remote configuration and
 * crash reporting, which do not require each other.
 */
#include "sdk/services/firebase/RegisterFirebaseTypes.h"

#include "sdk/core/locator/CoreService.h"
#include "sdk/core/locator/ServiceAttributes.h"
#include "sdk/services/firebase/AndroidFirebaseCrashlyticsService.h"
#include "sdk/services/firebase/AndroidFirebaseRemoteConfigService.h"
#include "sdk/services/firebase/AndroidFirebaseService.h"

namespace Velmora::Firebase {

void RegisterFirebaseTypes(Engine::TypeRegistry& registry) {
    using Initialization::ServiceIdentifyingTypeAttribute;
    // A bridge that cannot start fails the whole start of the service core.
    using Fatal = Initialization::ServiceInitializationConfigurationAttribute;

    registry.Class<IFirebaseService>("Velmora.Firebase.IFirebaseService")
        .Interface<ICoreService>()
        .AsInterface()
        .Attribute(ServiceIdentifyingTypeAttribute{})
        .Attribute(Fatal{true});
    registry.Class<IFirebaseRemoteConfigService>("Velmora.Firebase.IFirebaseRemoteConfigService")
        .Interface<ICoreService>()
        .AsInterface()
        .Attribute(ServiceIdentifyingTypeAttribute{})
        .Attribute(Fatal{true});
    registry.Class<IFirebaseCrashlyticsService>("Velmora.Firebase.IFirebaseCrashlyticsService")
        .Interface<ICoreService>()
        .AsInterface()
        .Attribute(ServiceIdentifyingTypeAttribute{})
        .Attribute(Fatal{true});

    // The requirement is plain text, so the compiler cannot tie it to a contract. The consent
    // service is not registered in this function and has to come from elsewhere.
    registry.Class<Android::AndroidFirebaseService>("Velmora.Firebase.Android.AndroidFirebaseService")
        .Base<CoreService>()
        .Interface<IFirebaseService>()
        .Attribute(RequiredServicesAttribute{"Velmora.Privacy.IConsentService"});
    // This text must match the name IFirebaseService is registered under above; renaming one means
    // changing the other, here and in the crash-report entry below.
    registry
        .Class<Android::AndroidFirebaseRemoteConfigService>(
            "Velmora.Firebase.Android.AndroidFirebaseRemoteConfigService")
        .Base<CoreService>()
        .Interface<IFirebaseRemoteConfigService>()
        .Attribute(RequiredServicesAttribute{"Velmora.Firebase.IFirebaseService"});
    registry
        .Class<Android::AndroidFirebaseCrashlyticsService>(
            "Velmora.Firebase.Android.AndroidFirebaseCrashlyticsService")
        .Base<CoreService>()
        .Interface<IFirebaseCrashlyticsService>()
        .Attribute(RequiredServicesAttribute{"Velmora.Firebase.IFirebaseService"});
}

} // namespace Velmora::Firebase
