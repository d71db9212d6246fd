/*
 * Turns the diagnostics setting into the flag that the header's Throw template reads, and handles
 * failures that are not thrown. Initialize subscribes to the property, and from then on each
 * change runs through Apply, which rewrites the flag. Deinitialize ends the subscription but
 * leaves the flag at its last value.
 */
#include "sdk/core/locator/Exceptions.h"

#include "engine/log/Log.h"
#include "sdk/core/json/PropertyTree.h"

#include <algorithm>
#include <cctype>

namespace Velmora {

void Exceptions::Initialize(const std::shared_ptr<PropertyTree>& diagnostics) {
    // Drops an earlier subscription first, so repeated calls never leave two handlers behind.
    Deinitialize();
    throwExceptionsProperty = diagnostics ? diagnostics->GetProperty("throwExceptions", "true")
                                          : std::make_shared<SmartProperty<std::string>>("true");
    followToken = throwExceptionsProperty->ValueChanged.Add([](const std::string& value) { Apply(value); });
    // The subscription covers later changes, so the current value is applied by hand.
    Apply(throwExceptionsProperty->Value());
}

void Exceptions::Deinitialize() {
    if (throwExceptionsProperty) throwExceptionsProperty->ValueChanged.Remove(followToken);
    followToken = {};
    throwExceptionsProperty.reset();
}

void Exceptions::Report(const std::exception& exception) {
    WouldThrow.Raise(exception);
    Engine::Log::Error(std::string("Exception has not been thrown! ") + exception.what());
}

void Exceptions::Apply(const std::string& value) {
    std::string lower = value;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    // Case is ignored, but only the word itself counts: "True" turns throwing on, while "1", "yes"
    // or an empty value turn it off.
    throwExceptions.store(lower == "true", std::memory_order_relaxed);
}

} // namespace Velmora
