/*
 * Forwards the core's messages unchanged to the engine log, one function for each of three
 * severities.
 */
#include "sdk/core/CoreLog.h"

#include "engine/log/Log.h"

namespace Velmora::Internal {

void LogInfo(std::string_view message) {
    Engine::Log::Info(message);
}
void LogWarning(std::string_view message) {
    Engine::Log::Warning(message);
}
void LogError(std::string_view message) {
    Engine::Log::Error(message);
}

} // namespace Velmora::Internal
