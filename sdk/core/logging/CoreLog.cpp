/*
 * Hands each line to the matching Log form together with the location it was given, so categories
 * come from the original call site, not from these wrappers.
 */
#include "sdk/core/logging/CoreLog.h"

#include <string>

#include "sdk/core/logging/Log.h"

namespace Velmora::Internal {

void LogInfo(std::string_view message, std::source_location caller) {
    Velmora::Log::Info(std::string(message), caller);
}
void LogWarning(std::string_view message, std::source_location caller) {
    Velmora::Log::Warning(std::string(message), caller);
}
void LogError(std::string_view message, std::source_location caller) {
    Velmora::Log::Error(std::string(message), caller);
}

} // namespace Velmora::Internal
