#pragma once

#include "engine/events/Event.h"
#include "sdk/core/logging/ILoggerOutputConfigLoader.h"
#include "sdk/core/logging/LoggerConfiguratorConfigNode.h"

#include <memory>

namespace Velmora::FilteredLoggerConfigurator {

// The logger's loader of the "logger" node from the local configuration. The loaded node is shared by
// every loader instance and the configurator service; when a patch refreshes it, the loader reports
// it as both the new and the old configuration, so the logger processes it again.
class LoggerConfiguratorOutputLoader : public FilteredLogger::ILoggerOutputConfigLoader {
public:
    LoggerConfiguratorOutputLoader() = default;
    ~LoggerConfiguratorOutputLoader() override;

    Engine::Event<ConfigPtr, ConfigPtr>& LoggerOutputConfigChangedFrom() override { return changed_; }
    // The loaded node's release setting; false when none is loaded.
    bool AutogenerateCategories() override;
    ConfigPtr Load() override;

    static std::shared_ptr<LoggerConfiguratorConfigNode> LoadedNode();
    static void ResetForTests();

private:
    void Unsubscribe();

    Engine::Event<ConfigPtr, ConfigPtr> changed_;
    std::weak_ptr<LoggerConfiguratorConfigNode> subscribedNode_;
    Engine::EventToken subscription_;
};

} // namespace Velmora::FilteredLoggerConfigurator
