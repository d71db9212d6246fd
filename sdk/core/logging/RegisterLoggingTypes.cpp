#include "sdk/core/logging/RegisterLoggingTypes.h"

#include "sdk/core/locator/AsyncCoreService.h"
#include "sdk/core/logging/ConsoleOutput.h"
#include "sdk/core/logging/EngineOutput.h"
#include "sdk/core/logging/ILoggerConfiguratorService.h"
#include "sdk/core/logging/LoggerConfiguratorConfigNode.h"
#include "sdk/core/logging/LoggerConfiguratorOutputLoader.h"
#include "sdk/core/logging/LoggerConfiguratorService.h"
#include "sdk/core/locator/ServiceAttributes.h"

namespace Velmora::FilteredLogger {

void RegisterLoggingTypes(Engine::TypeRegistry& registry) {
    using namespace FilteredLoggerConfigurator;
    registry.Enum<Severity>("Velmora.FilteredLogger.Severity")
        .Flags()
        .Value("None", Severity::None)
        .Value("Info", Severity::Info)
        .Value("Warning", Severity::Warning)
        .Value("Error", Severity::Error)
        .Value("All", Severity::All);
    registry.Class<Config::CategoryConfig>("Velmora.FilteredLogger.Config.CategoryConfig")
        .Field("category", &Config::CategoryConfig::category)
        .Field("logTypeFilter", &Config::CategoryConfig::logTypeFilter)
        .Field("minimumPriority", &Config::CategoryConfig::minimumPriority)
        .Field("readOnlyCategory", &Config::CategoryConfig::readOnlyCategory);

    registry.Class<Output::ILoggerOutput>("Velmora.FilteredLogger.Output.ILoggerOutput").AsInterface();
    registry.Class<Output::EngineOutput>(LoggerConfiguratorConfigNode::EngineOutputTypeName)
        .Interface<Output::ILoggerOutput>()
        .FormerName(LoggerConfiguratorConfigNode::EngineOutputFormerTypeName);
    registry.Class<Output::ConsoleOutput>("Velmora.FilteredLogger.Output.ConsoleOutput")
        .Interface<Output::ILoggerOutput>();
    registry.Class<Config::ILoggerOutputConfig>("Velmora.FilteredLogger.Config.ILoggerOutputConfig")
        .AsInterface();
    registry.Class<ILoggerOutputConfigLoader>("Velmora.FilteredLogger.ILoggerOutputConfigLoader")
        .AsInterface();
    registry
        .Class<LoggerConfiguratorOutputLoader>(
            "Velmora.FilteredLoggerConfigurator.LoggerConfiguratorOutputLoader")
        .Interface<ILoggerOutputConfigLoader>();

    registry.Class<BuildFilterSettings>("Velmora.FilteredLoggerConfigurator.BuildFilterSettings")
        .Field("outputType", &BuildFilterSettings::outputType)
        .Field("typeFilter", &BuildFilterSettings::typeFilter)
        .Field("autogenerateCategories", &BuildFilterSettings::autogenerateCategories);
    registry.Class<CategoryGroup>("Velmora.FilteredLoggerConfigurator.CategoryGroup")
        .Field("disableNameChanges", &CategoryGroup::disableNameChanges)
        .Field("disableCategoriesChanges", &CategoryGroup::disableCategoriesChanges)
        .Field("name", &CategoryGroup::name)
        .Field("categories", &CategoryGroup::categories);
    registry
        .Class<LoggerConfiguratorConfigNode>(
            "Velmora.FilteredLoggerConfigurator.LoggerConfiguratorConfigNode")
        .Base<Velmora::Config::ConfigNode>()
        .Interface<Config::ILoggerOutputConfig>()
        .Field("releaseBuildFilterSettings", &LoggerConfiguratorConfigNode::releaseBuildFilterSettings)
        .Field("devBuildFilterSettings", &LoggerConfiguratorConfigNode::devBuildFilterSettings)
        .Field("editorFilterSettings", &LoggerConfiguratorConfigNode::editorFilterSettings)
        .Field("predefinedCategories", &LoggerConfiguratorConfigNode::predefinedCategories)
        .Field("customCategories", &LoggerConfiguratorConfigNode::customCategories)
        .Field("groupedCategories", &LoggerConfiguratorConfigNode::groupedCategories);
    registry.Class<LoggerOutputConfig>("Velmora.FilteredLoggerConfigurator.LoggerOutputConfig")
        .Base<LoggerConfiguratorConfigNode>();

    registry.Class<Logging::ILoggerConfiguratorService>("Velmora.Logging.ILoggerConfiguratorService")
        .Interface<ICoreService>()
        .AsInterface()
        .Attribute(ServiceTypeKeyAttribute{"servicesFacade/servicesConfig/loggerConfiguratorServiceType",
                                           "Velmora.FilteredLoggerConfigurator.LoggerConfiguratorService"})
        .Attribute(Initialization::ServiceInitializationConfigurationAttribute{true});
    registry.Class<LoggerConfiguratorService>("Velmora.FilteredLoggerConfigurator.LoggerConfiguratorService")
        .Base<AsyncCoreService>()
        .Interface<Logging::ILoggerConfiguratorService>()
        .Attribute(RequiredServicesAttribute{});
}

} // namespace Velmora::FilteredLogger
