/*
 * Answers a request for the logger output configuration with the node that
 * LoggerConfiguratorOutputLoader holds, keeping no copy here.
 */
#include "sdk/core/LoggerConfiguratorService.h"

#include "sdk/core/LoggerConfiguratorOutputLoader.h"

namespace Velmora::FilteredLoggerConfigurator {

std::shared_ptr<LoggerConfiguratorConfigNode> LoggerConfiguratorService::LoggerOutputConfig() {
    return LoggerConfiguratorOutputLoader::LoadedNode();
}

} // namespace Velmora::FilteredLoggerConfigurator
