#pragma once

#include "sdk/core/logging/Severity.h"

#include <string>

namespace Velmora::FilteredLoggerConfigurator {

// The output and filter of one kind of build.
struct BuildFilterSettings {
    // Full name of the output class (namespace segments and class name joined by ".").
    std::string outputType;
    FilteredLogger::Severity typeFilter = FilteredLogger::EverySeverity;
    bool autogenerateCategories = true;
};

} // namespace Velmora::FilteredLoggerConfigurator
