#pragma once

#include "sdk/core/locator/AsyncCoreService.h"
#include "sdk/core/logging/ILoggerConfiguratorService.h"

namespace Velmora::FilteredLoggerConfigurator {

// Starts and stops at once; the logger itself is configured by its loader when it is built.
class LoggerConfiguratorService : public AsyncCoreService,
                                  public virtual Logging::ILoggerConfiguratorService {
public:
    std::shared_ptr<LoggerConfiguratorConfigNode> LoggerOutputConfig() override;

protected:
    void OnInitialize(std::function<void(bool)> onDone) override { onDone(true); }
    void OnDeinitialize(std::function<void()> onDone) override { onDone(); }
};

} // namespace Velmora::FilteredLoggerConfigurator
