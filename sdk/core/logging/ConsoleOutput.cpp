/*
 * Prints messages of exactly one severity to standard output; None and combinations such as Info |
 * Error are dropped.
 */
#include "sdk/core/logging/ConsoleOutput.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace Velmora::FilteredLogger::Output {

void ConsoleOutput::Log(std::string_view message, uint32_t priority, Severity severity,
                        const Engine::Object* context) {
    (void)context;
    Log(message, priority, severity);
}

void ConsoleOutput::Log(std::string_view message, uint32_t priority, Severity severity) {
    (void)priority;
    if (severity != Severity::Info && severity != Severity::Warning && severity != Severity::Error) return;
    // Whole lines from concurrent threads must not interleave.
    static std::mutex mutex;
    // The newline joins the text before the lock is taken, so one write covers the line and the
    // lock spans only the output.
    std::string line(message);
    line += '\n';
    std::lock_guard lock(mutex);
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

} // namespace Velmora::FilteredLogger::Output
