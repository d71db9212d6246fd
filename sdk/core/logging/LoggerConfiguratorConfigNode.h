#pragma once

#include "sdk/core/logging/BuildFilterSettings.h"
#include "sdk/core/logging/CategoryGroup.h"
#include "sdk/core/config/ConfigNode.h"
#include "sdk/core/logging/ILoggerOutputConfig.h"

#include <optional>
#include <string>
#include <vector>

namespace Velmora::FilteredLoggerConfigurator {

// The configuration node "logger". As an output configuration it answers from the release settings
// and always takes the place of the built-in output; the development and editor settings are carried
// in the file only.
class LoggerConfiguratorConfigNode : public Config::ConfigNode,
                                     public FilteredLogger::Config::ILoggerOutputConfig {
public:
    static constexpr const char* ConfigKey = "logger";
    static constexpr const char* DefaultFileName = "Logger Configurator Config Node";
    static constexpr const char* EngineOutputTypeName = "Velmora.FilteredLogger.Output.EngineOutput";
    // The engine output's name before the outputs moved under the Velmora namespace.
    static constexpr const char* EngineOutputFormerTypeName = "FilteredLogger.Output.EngineOutput";

    BuildFilterSettings releaseBuildFilterSettings{
        EngineOutputTypeName, FilteredLogger::Severity::Warning | FilteredLogger::Severity::Error, true};
    BuildFilterSettings devBuildFilterSettings{EngineOutputTypeName, FilteredLogger::EverySeverity, true};
    BuildFilterSettings editorFilterSettings{EngineOutputTypeName, FilteredLogger::EverySeverity, true};
    CategoryGroup predefinedCategories{true, true, "Predefined Categories", {}};
    std::vector<FilteredLogger::Config::CategoryConfig> customCategories;
    std::vector<CategoryGroup> groupedCategories;

    std::string Key() const override { return ConfigKey; }
    bool SupportsGoogleSheets() const override { return false; }
    // Rewrites the engine output's former name into its full name in the three settings.
    bool Validate() override;
    // A patch may have changed the rules: they are gathered again on the next request.
    void OnContentExternallyUpdated() override;

    // The predefined group's rules, then the custom ones, then each group's; gathered on first request.
    const std::vector<FilteredLogger::Config::CategoryConfig>* Categories() override;
    FilteredLogger::Severity TypeFilter() override { return releaseBuildFilterSettings.typeFilter; }
    FilteredLogger::Config::OutputClass OutputProviderType() override;
    bool DisableBuiltInOutput() override { return true; }

private:
    std::optional<std::vector<FilteredLogger::Config::CategoryConfig>> categories_;
};

// The node under its older class name.
class LoggerOutputConfig : public LoggerConfiguratorConfigNode {};

} // namespace Velmora::FilteredLoggerConfigurator
