/*
 * Keeps the process-wide logger behind Log and decides where each message goes. Current() builds
 * the logger once under a mutex and returns null to the thread that is building it, so lines
 * logged during the build go straight to the engine log. An open HoldLines takes effect earlier:
 * while no logger exists, Write stores the finished text, and the thread's last hold writes it out
 * on ending.
 */
#include "sdk/core/logging/Log.h"

#include "engine/log/Log.h"
#include "sdk/core/logging/Logger.h"

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Velmora {

namespace {

struct Facade {
    std::atomic<FilteredLogger::Logger*> logger{nullptr};
    // A default id belongs to no running thread, so it means that nobody is building.
    std::atomic<std::thread::id> constructingThread{};
    std::atomic<bool> constructing{false};
    std::mutex constructMutex;
    // Loggers are never freed: worker threads may log at any moment, even at process exit.
    std::vector<FilteredLogger::Logger*> retired;
};

Facade& State() {
    // Allocated on first use and never deleted, so other static initializers and destructors can
    // still log.
    static Facade* facade = new Facade();
    return *facade;
}

// The logger, or null while the calling thread is the one building it.
FilteredLogger::Logger* Current() {
    Facade& f = State();
    if (auto* logger = f.logger.load(std::memory_order_acquire)) return logger;
    // Must come before the lock: std::mutex is not recursive, and a log call from inside the
    // Logger constructor would wait for a mutex its own thread holds.
    if (f.constructingThread.load(std::memory_order_acquire) == std::this_thread::get_id()) return nullptr;
    std::lock_guard lock(f.constructMutex);
    // Another thread may have finished the build while this one waited.
    if (auto* logger = f.logger.load(std::memory_order_acquire)) return logger;
    f.constructingThread.store(std::this_thread::get_id(), std::memory_order_release);
    f.constructing.store(true, std::memory_order_release);
    FilteredLogger::Logger* made = nullptr;
    try {
        made = new FilteredLogger::Logger();
    } catch (...) {
        // Both marks are cleared so that a later call can try again; a stale id would leave this
        // thread treated as the builder.
        f.constructing.store(false, std::memory_order_release);
        f.constructingThread.store(std::thread::id{}, std::memory_order_release);
        throw;
    }
    // Release pairs with the acquire loads: a thread that sees the pointer also sees a complete
    // Logger.
    f.logger.store(made, std::memory_order_release);
    f.constructing.store(false, std::memory_order_release);
    f.constructingThread.store(std::thread::id{}, std::memory_order_release);
    return made;
}

struct HeldLine {
    FilteredLogger::Severity severity;
    std::string text;
    uint32_t priority;
    std::source_location caller;
};
struct Held {
    int depth = 0;
    std::vector<HeldLine> lines;
};
thread_local Held held;

Engine::LogSeverity EngineSeverity(FilteredLogger::Severity severity) {
    switch (severity) {
    case FilteredLogger::Severity::Error:
        return Engine::LogSeverity::Error;
    case FilteredLogger::Severity::Warning:
        return Engine::LogSeverity::Warning;
    default:
        return Engine::LogSeverity::Info;
    }
}

} // namespace

FilteredLogger::Logger& Log::Logger() {
    if (auto* logger = Current()) return *logger;
    // Asked for by the code that builds it: there is no logger to hand out yet.
    throw std::logic_error("Velmora::Log::Logger() used while the logger is being built");
}

bool Log::IsConstructing() {
    return State().constructing.load(std::memory_order_acquire);
}

Log::HoldLines::HoldLines() {
    ++held.depth;
}

Log::HoldLines::~HoldLines() {
    // With two nested holds the inner one brings depth from 2 to 1 and returns; the outer one
    // reaches 0 and writes.
    if (--held.depth > 0) return;
    // Writing can build the logger, and that may open new holds on this thread, so the loop runs
    // over its own list.
    std::vector<HeldLine> lines = std::move(held.lines);
    held.lines.clear();
    for (const HeldLine& line : lines) {
        // An exception leaving a destructor would end the program.
        try {
            Write(line.severity, FilteredLogger::LogMessage::Text(line.text), line.priority, nullptr, false,
                  line.caller);
        } catch (...) {
            Engine::Log::Write(EngineSeverity(line.severity), line.text);
        }
    }
}

void Log::Write(Severity severity, const FilteredLogger::LogMessage& message, uint32_t priority,
                const Engine::Object* context, bool hasContext, std::source_location caller) {
    // Checked before Current(), which would start the build. The text is made now because the
    // message refers to data of this call.
    if (held.depth > 0 && !State().logger.load(std::memory_order_acquire)) {
        message.With([&](std::string_view text) {
            held.lines.push_back({severity, std::string(text), priority, caller});
        });
        return;
    }
    FilteredLogger::Logger* logger = Current();
    if (!logger) {
        message.With([&](std::string_view text) { Engine::Log::Write(EngineSeverity(severity), text); });
        return;
    }
    if (hasContext)
        logger->Log(message, priority, severity, context, caller);
    else
        logger->Log(message, priority, severity, caller);
}

bool Log::AutogenerateCategories() {
    auto* logger = Current();
    return logger && logger->AutogenerateCategories();
}

void Log::SetAutogenerateCategories(bool value) {
    if (auto* logger = Current()) logger->SetAutogenerateCategories(value);
}

void Log::AddConfig(const ConfigPtr& config) {
    if (auto* logger = Current()) logger->AddConfig(config);
}

void Log::RemoveConfig(const ConfigPtr& config) {
    if (auto* logger = Current()) logger->RemoveConfig(config);
}

bool Log::CanDisplayLog(Severity severity, std::source_location caller) {
    return CanDisplayLog(0, severity, caller);
}

bool Log::CanDisplayLog(uint32_t priority, Severity severity, std::source_location caller) {
    auto* logger = Current();
    // With no logger yet, the message would reach the engine log unfiltered, hence true.
    return !logger || logger->CanDisplayLog(priority, severity, caller);
}

bool Log::CanDisplayLog(const ConfigPtr& config, Severity severity, std::source_location caller) {
    return CanDisplayLog(config, 0, severity, caller);
}

bool Log::CanDisplayLog(const ConfigPtr& config, uint32_t priority, Severity severity,
                        std::source_location caller) {
    auto* logger = Current();
    return !logger || logger->CanDisplayLog(config, priority, severity, caller);
}

void Log::ResetForTests() {
    Facade& f = State();
    std::lock_guard lock(f.constructMutex);
    if (auto* old = f.logger.exchange(nullptr, std::memory_order_acq_rel)) f.retired.push_back(old);
}

} // namespace Velmora
