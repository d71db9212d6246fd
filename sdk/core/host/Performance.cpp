/*
 * Measures named spans of time and logs them in seconds and in frames at 60 per second. A start
 * stores the current tick count under its key; the matching end takes it out again, so the key can
 * then be reused. One mutex guards the table, so a span may start on one thread and end on
 * another.
 */
#include "sdk/core/host/Performance.h"

#include "sdk/core/logging/Log.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>

namespace Velmora::Diagnostics {

namespace {

struct Executions {
    std::mutex mutex;
    std::map<std::string, int64_t> registeredExecutions; // key -> start in ticks of 100 ns
};

Executions& State() {
    static Executions executions;
    return executions;
}

// Monotonic, so a clock change during a measurement cannot give a negative or inflated time.
int64_t NowTicks() {
    using Tick = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
    return std::chrono::duration_cast<Tick>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

void Performance::StartExecution(const std::string& key) {
    Executions& e = State();
    std::unique_lock lock(e.mutex);
    if (e.registeredExecutions.contains(key)) {
        // Released before logging, so other threads do not wait on the log. The first start time
        // stays in force.
        lock.unlock();
        Log::InfoFormat("The key {0} already is measured. ignoring", key);
        return;
    }
    e.registeredExecutions[key] = NowTicks();
}

void Performance::EndExecution(const std::string& key) {
    Executions& e = State();
    std::unique_lock lock(e.mutex);
    auto it = e.registeredExecutions.find(key);
    if (it == e.registeredExecutions.end()) {
        lock.unlock();
        Log::InfoFormat("The key {0} already not being currently measured. ignoring", key);
        return;
    }
    // 5,000,000 ticks of 100 ns divided by 1e7 give 0.5 seconds, reported below as about 30
    // frames.
    const double seconds = static_cast<double>(NowTicks() - it->second) / 1e7;
    e.registeredExecutions.erase(it);
    lock.unlock();
    const double frame = static_cast<double>(1.0f / 60.0f);
    Log::InfoFormat("Execution of {0} ended. Measured time: {1}. Approx: {2} 60FPS frames", key, seconds,
                    seconds / frame);
}

} // namespace Velmora::Diagnostics
