#pragma once

#include "sdk/core/locator/ICoreService.h"

#include <memory>

namespace Velmora::FilteredLoggerConfigurator {
class LoggerConfiguratorConfigNode;
}

namespace Velmora::Logging {

// Offers the loaded "logger" configuration node to the service locator's users.
class ILoggerConfiguratorService : public virtual ICoreService {
public:
    // Null before the logger's loader has loaded it.
    virtual std::shared_ptr<FilteredLoggerConfigurator::LoggerConfiguratorConfigNode>
    LoggerOutputConfig() = 0;
};

} // namespace Velmora::Logging
