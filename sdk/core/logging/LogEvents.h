#pragma once

#include <string_view>

namespace Velmora::FilteredLogger {

// Logging entry points with one text argument, for binding to events in scene data.
class LogEvents {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
};

} // namespace Velmora::FilteredLogger
