/*
 * Gives the fake plug-ins a timestamp text and a line-wise append to files in the persistent data
 * directory. Appends from all threads go through one lock, which also guards the set of paths
 * given up for this run.
 */
#include "platform/plugins/PluginFiles.h"

#include "engine/io/Application.h"
#include "engine/io/FileSystem.h"
#include "engine/log/Log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <set>

namespace Platform::Plugins {

std::string PluginFiles::UtcTimestamp() {
    using namespace std::chrono;
    // Seconds and milliseconds both come from this one reading, so they belong to the same
    // instant. The milliseconds are padded to three digits: 7 becomes ".007Z".
    auto now = system_clock::now();
    std::time_t seconds = system_clock::to_time_t(now);
    auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}

bool PluginFiles::AppendLine(std::string_view fileName, std::string_view line) {
    static std::mutex mutex;
    static std::set<std::filesystem::path> refused; // off for the rest of the run, warned once
    const std::filesystem::path path =
        std::filesystem::path(Engine::Application::persistentDataPath()) / fileName;
    // Line and line feed go out in a single append call.
    std::string whole(line);
    whole += '\n';
    std::lock_guard lock(mutex);
    // A path refused earlier fails here without another attempt or warning. Other errors are not
    // remembered, so the next call tries again and may warn again.
    if (refused.count(path)) return false;
    const Engine::FileSystem::AppendOpen written = Engine::FileSystem::AppendToFile(path, whole);
    if (written.ok()) return true;
    if (written.refused) {
        refused.insert(path);
        Engine::Log::Warning("Cannot append to " + path.string() + ": " + written.error +
                             "; nothing more is written to it in this run");
    } else {
        Engine::Log::Warning("Cannot append to " + path.string() + ": " + written.error);
    }
    return false;
}

} // namespace Platform::Plugins
