#pragma once

#include "sdk/core/logging/CategoryConfig.h"

#include <string>
#include <vector>

namespace Velmora::FilteredLoggerConfigurator {

// A named list of category rules. The two switches are editing hints only.
struct CategoryGroup {
    bool disableNameChanges = false;
    bool disableCategoriesChanges = false;
    std::string name = "New Group";
    std::vector<FilteredLogger::Config::CategoryConfig> categories;
};

} // namespace Velmora::FilteredLoggerConfigurator
