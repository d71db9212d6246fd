/*
 * Registers a log sink that appends each line with its severity to a mutex-guarded list, and
 * answers queries from that list. Queries take the same lock as the sink, so they can run while
 * other threads log. lines and entries return copies, which stay valid after Clear.
 */
#include "tests/testkit/LogCapture.h"

namespace Testkit {

// The old stderr setting is read before the body switches it off, so the destructor can put back
// what it found.
LogCapture::LogCapture() : shared_(std::make_shared<Shared>()), stderrWas_(Engine::Log::StderrEnabled()) {
    Engine::Log::SetStderrEnabled(false);
    token_ = Engine::Log::AddSink([shared = shared_](Engine::LogSeverity severity, const std::string& text) {
        std::lock_guard lock(shared->mutex);
        shared->entries.emplace_back(severity, text);
    });
}

LogCapture::~LogCapture() {
    Engine::Log::RemoveSink(token_);
    Engine::Log::SetStderrEnabled(stderrWas_);
}

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard lock(shared_->mutex);
    std::vector<std::string> out;
    out.reserve(shared_->entries.size());
    for (const auto& entry : shared_->entries)
        out.push_back(entry.second);
    return out;
}

std::vector<std::pair<Engine::LogSeverity, std::string>> LogCapture::entries() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->entries;
}

// An empty substring is found in any line, so it only tells whether something was logged.
bool LogCapture::Contains(std::string_view substring) const {
    std::lock_guard lock(shared_->mutex);
    for (const auto& entry : shared_->entries)
        if (entry.second.find(substring) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(Engine::LogSeverity severity) const {
    std::lock_guard lock(shared_->mutex);
    int n = 0;
    for (const auto& entry : shared_->entries)
        if (entry.first == severity) ++n;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(shared_->mutex);
    shared_->entries.clear();
}

} // namespace Testkit
