#include "sdk/core/locator/AsyncCoreService.h"

#include "sdk/core/logging/CoreLog.h"
#include "sdk/core/locator/ReflectionUtility.h"

#include <typeinfo>

namespace Velmora {

void AsyncCoreService::Initialize() {
    if (isInitialized) {
        Internal::LogWarning("Cannot initialize service of type '" +
                             Utility::ReflectionUtility::FullName(typeid(*this)) +
                             "'. It's already initialized.");
        return;
    }
    willInitialize.Raise();
    OnInitialize([this](bool success) {
        isInitialized = success;
        if (success)
            initializationSucceeded.Raise();
        else
            initializationFailed.Raise();
    });
}

void AsyncCoreService::Deinitialize() {
    if (!isInitialized) {
        Internal::LogWarning("Cannot deinitialize service of type '" +
                             Utility::ReflectionUtility::FullName(typeid(*this)) +
                             "'. It is not initialized.");
        isInitialized = false;
        deinitialized.Raise();
        return;
    }
    willDeinitialize.Raise();
    OnDeinitialize([this] {
        isInitialized = false;
        deinitialized.Raise();
    });
}

} // namespace Velmora
