#pragma once

#include "sdk/core/logging/Severity.h"

#include <array>
#include <cstdint>
#include <string>

namespace Velmora::FilteredLogger::Config {

// A filter rule for one category (dot-separated segments, such as "Velmora.Assets").
struct CategoryConfig {
    std::string category;
    Severity logTypeFilter = EverySeverity;
    uint32_t minimumPriority = 0;
    bool readOnlyCategory = false; // an editing hint only

    static Severity EvaluateSeverityFilter(bool info, bool warning, bool error);
    static Severity EvaluateSeverityFilter(const std::array<bool, 3>& infoWarningError);
};

} // namespace Velmora::FilteredLogger::Config
