#pragma once

#include <string_view>

namespace Velmora::Internal {

// The service core's own log lines go through here, so the sink can change in one place.
void LogInfo(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);

} // namespace Velmora::Internal
