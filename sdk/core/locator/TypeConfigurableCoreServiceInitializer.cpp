/*
 * Picks the implementation class of a contract from configuration. The contract's attribute gives
 * the path to read and a default class name; the resolved class then supplies the dependency
 * lists. When nothing resolves, the service type stays null and CanCreateInstance returns false.
 */
#include "sdk/core/locator/TypeConfigurableCoreServiceInitializer.h"

#include "sdk/core/config/Config.h"
#include "sdk/core/logging/CoreLog.h"
#include "sdk/core/locator/Exceptions.h"
#include "sdk/core/locator/ReflectionUtility.h"
#include "sdk/core/locator/ServiceAttributes.h"

namespace Velmora::Initialization {

using Utility::ReflectionUtility;

TypeConfigurableCoreServiceInitializer::TypeConfigurableCoreServiceInitializer(
    const Engine::ClassInfo* identifyingType, std::shared_ptr<Config::Config> configuration)
    : serviceIdentifyingType(identifyingType), config(std::move(configuration)) {
    // Thrown directly, not through the switchable throw point, because Initialize dereferences
    // this pointer.
    if (!serviceIdentifyingType) throw ArgumentNullException("serviceIdentifyingType");
}

void TypeConfigurableCoreServiceInitializer::Initialize() {
    // Cleared first, so that a repeated call which fails does not keep the class found earlier.
    serviceType = nullptr;
    const auto* key = serviceIdentifyingType->GetAttribute<ServiceTypeKeyAttribute>();
    if (!key) {
        Internal::LogError("Cannot Initialize Service of type " + serviceIdentifyingType->fullName() +
                           ". No 'ServiceTypeKeyAttribute' found on it.");
        return;
    }
    // Reading with a default leaves an empty entry at the path, as the configuration's editor expects.
    std::string configured =
        config ? config->GetProperty(key->TypeKey, std::string())->Value() : std::string();
    // The default applies only to an empty value. With default "A.B", an empty value gives A.B,
    // but an unknown "X.Y" is logged and gives null, not A.B.
    if (!configured.empty()) {
        serviceType = ReflectionUtility::GetType(configured);
        if (!serviceType)
            Internal::LogError(
                "The reflected type " + configured +
                " was not found in Assembly. This might have happened because of namespace change. "
                "Please verify your 'Services Facade Config'");
    } else if (!key->DefaultType.empty()) {
        serviceType = ReflectionUtility::GetType(key->DefaultType);
    }
    if (serviceType) ReadDependencyLists(*serviceType);
}

} // namespace Velmora::Initialization
