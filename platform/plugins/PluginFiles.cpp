#include "platform/plugins/PluginFiles.h"

#include "engine/io/Application.h"
#include "engine/log/Log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>

namespace Platform::Plugins {

std::string PluginFiles::UtcTimestamp() {
    using namespace std::chrono;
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
    const std::filesystem::path path =
        std::filesystem::path(Engine::Application::persistentDataPath()) / fileName;
    std::lock_guard lock(mutex);
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (out) {
        out.write(line.data(), static_cast<std::streamsize>(line.size()));
        out.put('\n');
        out.flush();
    }
    if (!out) {
        Engine::Log::Warning("Cannot append to " + path.string());
        return false;
    }
    return true;
}

} // namespace Platform::Plugins
