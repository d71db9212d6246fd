#pragma once

#include "sdk/core/logging/CategoryConfig.h"
#include "sdk/core/logging/OutputClass.h"
#include "sdk/core/logging/Severity.h"

#include <vector>

namespace Velmora::FilteredLogger::Config {

// What an output configuration tells the logger. A configuration is identified by its object.
class ILoggerOutputConfig {
public:
    virtual ~ILoggerOutputConfig() = default;
    // The category rules; null when the configuration has none.
    virtual const std::vector<CategoryConfig>* Categories() = 0;
    virtual Severity TypeFilter() = 0;
    virtual OutputClass OutputProviderType() = 0;
    // True to take the place of the built-in output.
    virtual bool DisableBuiltInOutput() = 0;
};

} // namespace Velmora::FilteredLogger::Config
