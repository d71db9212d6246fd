/*
 * Forwards event text to Log at priority 0.
 */
#include "sdk/core/logging/LogEvents.h"

#include "sdk/core/logging/Log.h"

namespace Velmora::FilteredLogger {

void LogEvents::Info(std::string_view text) {
    // Unsigned on purpose: 0u matches the priority overload exactly, while plain 0 would be
    // ambiguous.
    Log::Info(text, 0u);
}
void LogEvents::Warning(std::string_view text) {
    Log::Warning(text, 0u);
}
void LogEvents::Error(std::string_view text) {
    Log::Error(text, 0u);
}

} // namespace Velmora::FilteredLogger
