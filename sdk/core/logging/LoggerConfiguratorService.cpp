#include "sdk/core/logging/LoggerConfiguratorService.h"

#include "sdk/core/logging/LoggerConfiguratorOutputLoader.h"

namespace Velmora::FilteredLoggerConfigurator {

std::shared_ptr<LoggerConfiguratorConfigNode> LoggerConfiguratorService::LoggerOutputConfig() {
    return LoggerConfiguratorOutputLoader::LoadedNode();
}

} // namespace Velmora::FilteredLoggerConfigurator
