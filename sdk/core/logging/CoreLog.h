#pragma once

#include <source_location>
#include <string_view>

namespace Velmora::Internal {

// The service core's own log lines go through the service core's logger (Velmora::Log), with the
// caller's category; while the logger is being built they reach the engine log directly.
void LogInfo(std::string_view message, std::source_location caller = std::source_location::current());
void LogWarning(std::string_view message, std::source_location caller = std::source_location::current());
void LogError(std::string_view message, std::source_location caller = std::source_location::current());

} // namespace Velmora::Internal
