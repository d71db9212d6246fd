#pragma once

#include "sdk/core/logging/ILoggerOutput.h"

namespace Velmora::FilteredLogger::Output {

// The engine's log, one call per severity. Combined or unknown severities write nothing.
class EngineOutput : public ILoggerOutput {
public:
    void Log(std::string_view message, uint32_t priority, Severity severity,
             const Engine::Object* context) override;
    void Log(std::string_view message, uint32_t priority, Severity severity) override;
};

} // namespace Velmora::FilteredLogger::Output
