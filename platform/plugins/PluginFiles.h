#pragma once

#include <string>
#include <string_view>

namespace Platform::Plugins {

// Files the fake plug-ins keep in the player's data directory.
class PluginFiles {
public:
    // The current wall-clock time in UTC, "2024-05-01T12:00:00.123Z".
    static std::string UtcTimestamp();
    // Appends line and a line feed to the file in the data directory and flushes it. Lines are
    // appended whole even when several threads write. False (and a warning) when it cannot be written.
    static bool AppendLine(std::string_view fileName, std::string_view line);
};

} // namespace Platform::Plugins
