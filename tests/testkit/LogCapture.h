#pragma once

#include "engine/log/Log.h"

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Testkit {

// Collects engine log lines while alive and keeps stderr quiet meanwhile.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const;
    std::vector<std::pair<Engine::LogSeverity, std::string>> entries() const;
    bool Contains(std::string_view substring) const;
    int Count(Engine::LogSeverity severity) const;
    void Clear();

private:
    struct Shared {
        mutable std::mutex mutex;
        std::vector<std::pair<Engine::LogSeverity, std::string>> entries;
    };
    // Shared with the sink, which a write in flight on another thread may still hold briefly.
    std::shared_ptr<Shared> shared_;
    int token_;
    bool stderrWas_;
};

} // namespace Testkit
