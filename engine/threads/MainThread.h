#pragma once

#include <cstddef>
#include <functional>

namespace Engine {

// The thread that owns every engine object, and the queue through which other threads hand it work.
class MainThread {
public:
    // Called once at start-up on the main thread. Before it, no thread counts as the main thread.
    static void Record();
    static bool IsMainThread();

    // Safe from any thread; callbacks run at the next Drain in the order they were posted.
    static void Post(std::function<void()> callback);

    // Run by the frame loop on the main thread. Runs what was queued when it began: callbacks posted
    // meanwhile wait for the next drain, so a callback that re-posts itself cannot stall the frame.
    // A throwing callback is logged and the others still run.
    static void Drain();

    static std::size_t PendingCount();

    // Forgets the recorded thread and drops queued callbacks unrun.
    static void ResetForTests();
};

} // namespace Engine
