#pragma once

#include "sdk/core/logging/ILoggerOutput.h"

namespace Velmora::FilteredLogger::Output {

// Standard output, one line per message of a single severity; the context is ignored.
class ConsoleOutput : public ILoggerOutput {
public:
    void Log(std::string_view message, uint32_t priority, Severity severity,
             const Engine::Object* context) override;
    void Log(std::string_view message, uint32_t priority, Severity severity) override;
};

} // namespace Velmora::FilteredLogger::Output
