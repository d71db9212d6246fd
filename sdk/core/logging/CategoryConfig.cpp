/*
 * Folds three switches into one Severity, starting from None; info and error without warning give
 * Info | Error.
 */
#include "sdk/core/logging/CategoryConfig.h"

namespace Velmora::FilteredLogger::Config {

Severity CategoryConfig::EvaluateSeverityFilter(bool info, bool warning, bool error) {
    Severity s = Severity::None;
    if (info) s = s | Severity::Info;
    if (warning) s = s | Severity::Warning;
    if (error) s = s | Severity::Error;
    return s;
}

Severity CategoryConfig::EvaluateSeverityFilter(const std::array<bool, 3>& infoWarningError) {
    // The order is fixed: index 0 is info, 1 warning, 2 error.
    return EvaluateSeverityFilter(infoWarningError[0], infoWarningError[1], infoWarningError[2]);
}

} // namespace Velmora::FilteredLogger::Config
