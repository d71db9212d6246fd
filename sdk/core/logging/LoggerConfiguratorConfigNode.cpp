#include "sdk/core/logging/LoggerConfiguratorConfigNode.h"

namespace Velmora::FilteredLoggerConfigurator {

bool LoggerConfiguratorConfigNode::Validate() {
    bool changed = false;
    for (BuildFilterSettings* s :
         {&releaseBuildFilterSettings, &devBuildFilterSettings, &editorFilterSettings}) {
        if (s->outputType == EngineOutputFormerTypeName) {
            s->outputType = EngineOutputTypeName;
            changed = true;
        }
    }
    return ConfigNode::Validate() || changed;
}

void LoggerConfiguratorConfigNode::OnContentExternallyUpdated() {
    categories_.reset();
}

const std::vector<FilteredLogger::Config::CategoryConfig>* LoggerConfiguratorConfigNode::Categories() {
    if (!categories_) {
        std::vector<FilteredLogger::Config::CategoryConfig> all = predefinedCategories.categories;
        all.insert(all.end(), customCategories.begin(), customCategories.end());
        for (const CategoryGroup& group : groupedCategories)
            all.insert(all.end(), group.categories.begin(), group.categories.end());
        categories_ = std::move(all);
    }
    return &*categories_;
}

FilteredLogger::Config::OutputClass LoggerConfiguratorConfigNode::OutputProviderType() {
    return FilteredLogger::Config::OutputClass::FromName(releaseBuildFilterSettings.outputType);
}

} // namespace Velmora::FilteredLoggerConfigurator
