#include "sdk/core/logging/EngineOutput.h"

#include "engine/log/Log.h"

namespace Velmora::FilteredLogger::Output {

void EngineOutput::Log(std::string_view message, uint32_t priority, Severity severity,
                       const Engine::Object* context) {
    // The engine log has no object links, so the context changes nothing; an absent one must not
    // make the entry appear twice.
    (void)context;
    Log(message, priority, severity);
}

void EngineOutput::Log(std::string_view message, uint32_t priority, Severity severity) {
    (void)priority;
    switch (severity) {
    case Severity::Error:
        Engine::Log::Error(message);
        break;
    case Severity::Warning:
        Engine::Log::Warning(message);
        break;
    case Severity::Info:
        Engine::Log::Info(message);
        break;
    default:
        break;
    }
}

} // namespace Velmora::FilteredLogger::Output
