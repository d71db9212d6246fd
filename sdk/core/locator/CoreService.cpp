/*
 * Wraps a service's start and stop hooks in a state check, so that a repeated call only logs a
 * warning.
 */
#include "sdk/core/locator/CoreService.h"

#include "sdk/core/logging/CoreLog.h"
#include "sdk/core/locator/ReflectionUtility.h"

#include <typeinfo>

namespace Velmora {

void CoreService::Initialize() {
    if (isInitialized) {
        Internal::LogWarning("Cannot initialize service of type '" +
                             Utility::ReflectionUtility::FullName(typeid(*this)) +
                             "'. It's already initialized.");
        return;
    }
    // The flag changes only after the hook returns. If the hook throws, the service still counts
    // as uninitialized and can be tried again; `Deinitialize` mirrors this.
    OnInitialize();
    isInitialized = true;
}

void CoreService::Deinitialize() {
    if (!isInitialized) {
        Internal::LogWarning("Cannot deinitialize service of type '" +
                             Utility::ReflectionUtility::FullName(typeid(*this)) +
                             "'. It is not initialized.");
        return;
    }
    OnDeinitialize();
    isInitialized = false;
}

} // namespace Velmora
