#pragma once

#include "sdk/core/logging/Severity.h"

#include <cstdint>
#include <string_view>

namespace Engine {
class Object;
}

namespace Velmora::FilteredLogger::Output {

// Where accepted messages go. Outputs are called from any thread.
class ILoggerOutput {
public:
    virtual ~ILoggerOutput() = default;
    // The context links the entry to an engine object where the output can show that.
    virtual void Log(std::string_view message, uint32_t priority, Severity severity,
                     const Engine::Object* context) = 0;
    virtual void Log(std::string_view message, uint32_t priority, Severity severity) = 0;
};

} // namespace Velmora::FilteredLogger::Output
