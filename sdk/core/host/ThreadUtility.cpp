/*
 * Moves work between threads: callbacks from any thread are queued for the main thread, and named
 * jobs run on threads of their own. Queued callbacks wait until InvokeAwaitingCallbacks is called.
 * Start lists each job's thread so that it can be joined later, and finished ones are cleared out
 * at the next start. RunJob catches and logs what a job or its callback throws. At process exit
 * the list's destructor gives running jobs a limited time.
 */
#include "sdk/core/host/ThreadUtility.h"

#include "engine/core/TypeName.h"
#include "sdk/core/logging/Log.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <pthread.h>
#include <typeinfo>
#include <vector>

namespace Velmora::Utility {

namespace {

// The queue: a lock-free stack pushed with compare-and-swap and taken whole by one exchange; the
// dispatcher reverses it into posting order.
struct Node {
    std::function<void()> callback;
    Node* next = nullptr;
};
std::atomic<Node*> awaitingCallbacks{nullptr};

// Posting A, B, C leaves the stack as C, B, A; relinking each node in front of the last gives A,
// B, C. Taking the whole list at once means no other thread can touch these nodes while they are
// relinked.
Node* TakeAll() {
    Node* list = awaitingCallbacks.exchange(nullptr, std::memory_order_acq_rel);
    Node* ordered = nullptr;
    while (list) {
        Node* next = list->next;
        list->next = ordered;
        ordered = list;
        list = next;
    }
    return ordered;
}

// Linux allows 15 characters plus the terminator.
constexpr size_t kThreadNameLimit = 15;

std::string Describe(const std::exception& e) {
    // On a polymorphic reference typeid gives the dynamic type, so the log names the thrown class
    // and not std::exception.
    return Engine::TypeName(typeid(e)) + ": " + e.what();
}

// How long jobs still running at process exit may take before they are left behind.
constexpr std::chrono::seconds kExitGrace{2};

struct Workers {
    std::mutex mutex;
    std::vector<ThreadUtility::WorkerThreadPtr> threads;
    // Runs when static objects are destroyed. The members still exist during the destructor's
    // body, so the join can use the mutex and the list through AllWorkers.
    ~Workers() { ThreadUtility::JoinWorkerThreads(kExitGrace); }
};

Workers& AllWorkers() {
    static Workers workers;
    return workers;
}

} // namespace

// Destroying a std::thread that is still joinable calls std::terminate, hence the detach.
ThreadUtility::WorkerThread::~WorkerThread() {
    // Only when the last handle goes on the job's own thread, or a join was skipped there.
    if (thread_.joinable()) thread_.detach();
}

std::thread::id ThreadUtility::WorkerThread::Id() const {
    // Start holds this mutex until id_ is written, so a job asking for its id very early waits for
    // the real value.
    std::lock_guard lock(joinMutex_);
    return id_;
}

void ThreadUtility::WorkerThread::Join() {
    std::lock_guard lock(joinMutex_);
    // A thread that joins itself would wait for its own end, so the call does nothing there.
    if (std::this_thread::get_id() == id_) return;
    if (thread_.joinable()) thread_.join();
}

void ThreadUtility::SetMainThreadId() {
    // Records the calling thread, so this has to be called on the main thread itself.
    mainThreadId.store(std::this_thread::get_id(), std::memory_order_release);
}

bool ThreadUtility::IsMainThread() {
    return mainThreadId.load(std::memory_order_acquire) == std::this_thread::get_id();
}

void ThreadUtility::ExecuteOnMainThread(std::function<void()> callback) {
    if (!callback) return;
    const bool onMain = IsMainThread();
    if (onMain && !WasDispatched())
        Log::Warning(
            "The main-thread dispatcher has never been called: call ThreadUtility::InvokeAwaitingCallbacks "
            "or install the loop host service.");
    if (onMain) {
        // Runs at once, ahead of callbacks from other threads that are still queued. An exception
        // goes to the caller here, whereas a queued callback's exception is logged by the
        // dispatcher.
        callback();
        return;
    }
    Node* node = new Node{std::move(callback), awaitingCallbacks.load(std::memory_order_relaxed)};
    // A failed exchange writes the current head into node->next, so the retry needs no loop body.
    // The release order pairs with the acquire in TakeAll, which makes the callback's contents
    // visible to the dispatching thread.
    while (!awaitingCallbacks.compare_exchange_weak(node->next, node, std::memory_order_release,
                                                    std::memory_order_relaxed)) {
    }
}

// Call this on the main thread, as callbacks run on the calling thread. What other threads post
// during the run goes to a new list and waits for the next call.
void ThreadUtility::InvokeAwaitingCallbacks() {
    wasDispatched.store(true, std::memory_order_release);
    Node* node = TakeAll();
    while (node) {
        try {
            // Each callback has its own try, so one failure neither stops the later ones nor leaks
            // their nodes.
            node->callback();
        } catch (const std::exception& e) {
            Log::Error("Main-thread callback failed:\n" + Describe(e));
        } catch (...) {
            Log::Error("Main-thread callback failed with an unknown exception");
        }
        Node* next = node->next;
        delete node;
        node = next;
    }
}

void ThreadUtility::ResetForTests() {
    // A default id matches no running thread, so until SetMainThreadId is called again every
    // caller counts as off the main thread. Callbacks still queued are deleted without being run.
    mainThreadId.store(std::thread::id{}, std::memory_order_release);
    wasDispatched.store(false, std::memory_order_release);
    for (Node* node = TakeAll(); node;) {
        Node* next = node->next;
        delete node;
        node = next;
    }
}

ThreadUtility::WorkerThreadPtr ThreadUtility::Start(std::string methodName,
                                                    std::function<void(WorkerThread&)> body) {
    auto worker = std::make_shared<WorkerThread>();
    worker->name_ = std::move(methodName);
    Workers& all = AllWorkers();
    std::lock_guard lock(all.mutex);
    // Finished jobs are joined here, so the list holds only running ones.
    std::erase_if(all.threads, [](const WorkerThreadPtr& w) {
        if (!w->IsFinished()) return false;
        w->Join();
        return true;
    });
    // Held until thread_ and id_ are set, because the new thread may run, and ask for its id,
    // before the assignment below is complete.
    std::lock_guard joinLock(worker->joinMutex_);
    // The closure owns a handle to the worker, so the object outlives the job even if the caller
    // drops its own handle.
    worker->thread_ = std::thread([worker, body = std::move(body)]() mutable {
        // A longer name would be refused by the call, so "DownloadConfiguration" becomes
        // "DownloadConfigu". The logs use the full name.
        pthread_setname_np(pthread_self(), worker->name_.substr(0, kThreadNameLimit).c_str());
        body(*worker);
        // Set after the body, which includes the job's callback, so a worker counted as finished
        // has only its thread's exit left.
        worker->finished_.store(true, std::memory_order_release);
    });
    worker->id_ = worker->thread_.get_id();
    all.threads.push_back(worker);
    return worker;
}

namespace {

// The uniform frame of a job thread: the start line, the job, its result line, then the callback. The
// job returns its result text or throws; a cancelled async job reports itself as such.
void RunJob(const std::string& name, const std::function<std::string()>& job,
            const std::function<void()>& callback) {
    Log::InfoFormat("[Thread / {0}] Started", name);
    std::string result;
    try {
        result = job();
    } catch (const TaskCanceledException&) {
        // Cancellation has its own handler, so it gives a result line without an error entry.
        result = "Async task cancelled.";
    } catch (const std::exception& e) {
        Log::ErrorFormat("Exception while executing thread:\n{0}", Describe(e));
        result = "Unexpected error";
    } catch (...) {
        Log::Error("Exception while executing thread:\nunknown exception");
        result = "Unexpected error";
    }
    Log::InfoFormat("[Thread / {0}] Result: {1}", name, result);
    // The callback also runs after a failed or cancelled job and is not told the outcome.
    if (!callback) return;
    // Nothing above the job's thread would catch it: an escaping error would end the process.
    try {
        callback();
    } catch (const std::exception& e) {
        Log::ErrorFormat("Exception in the callback of thread {0}:\n{1}", name, Describe(e));
    } catch (...) {
        Log::ErrorFormat("Exception in the callback of thread {0}:\nunknown exception", name);
    }
}

} // namespace

ThreadUtility::WorkerThreadPtr ThreadUtility::RunMethodInThread(std::string methodName,
                                                                std::function<void()> target,
                                                                std::function<void()> callback) {
    return Start(methodName,
                 [target = std::move(target), callback = std::move(callback)](WorkerThread& self) {
                     // Without a target the job ends here: no start line is logged and the
                     // callback is not called.
                     if (!target) {
                         Log::Error("Target method passed to the thread is null");
                         return;
                     }
                     RunJob(
                         self.Name(),
                         [&] {
                             target();
                             return std::string("Success");
                         },
                         callback);
                 });
}

ThreadUtility::WorkerThreadPtr ThreadUtility::RunMethodInThreadAsync(std::string methodName,
                                                                     std::function<Engine::Task<>()> target,
                                                                     std::function<void()> callback) {
    return Start(methodName,
                 [target = std::move(target), callback = std::move(callback)](WorkerThread& self) {
                     if (!target) {
                         Log::Error("Target method passed to the thread is null");
                         return;
                     }
                     RunJob(
                         self.Name(),
                         [&] {
                             Engine::Task<> task = target();
                             // The job's thread waits for the task, so joining the thread also waits for the
                             // job.
                             struct Wait {
                                 std::mutex m;
                                 std::condition_variable done;
                                 bool finished = false;
                             };
                             // Shared with the continuation, so the mutex and condition outlive
                             // whichever side finishes with them last.
                             auto wait = std::make_shared<Wait>();
                             task.Then([wait](const Engine::Task<>&) {
                                 std::lock_guard lock(wait->m);
                                 wait->finished = true;
                                 wait->done.notify_one();
                             });
                             {
                                 std::unique_lock lock(wait->m);
                                 // The predicate covers a task that completes before the wait
                                 // begins: finished is already true and the thread does not sleep.
                                 wait->done.wait(lock, [&] { return wait->finished; });
                             }
                             // The value is not used. The call lets a task's exception reach
                             // RunJob, which turns it into the result line.
                             task.Result();
                             return std::string("Success");
                         },
                         callback);
                 });
}

size_t ThreadUtility::JoinWorkerThreads(std::chrono::milliseconds grace) {
    // One deadline serves all workers together: with a grace of 2 s, a first job that takes 1.5 s
    // leaves 0.5 s for the next. Once it has passed, each worker still running is given up without
    // more waiting.
    const auto deadline = std::chrono::steady_clock::now() + grace;
    Workers& all = AllWorkers();
    size_t left = 0;
    for (;;) {
        std::vector<WorkerThreadPtr> threads;
        {
            std::lock_guard lock(all.mutex);
            // The list is taken out under the lock and waited on without it, so running jobs can
            // still call Start. The outer loop repeats until no new workers have been added.
            threads.swap(all.threads);
        }
        if (threads.empty()) return left;
        for (const WorkerThreadPtr& w : threads) {
            // The calling job cannot wait for itself; it is skipped and not counted in the result.
            if (w->Id() == std::this_thread::get_id()) continue;
            while (!w->IsFinished() && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            if (w->IsFinished()) {
                w->Join();
                continue;
            }
            // A job that waits for ever must not keep the process from ending.
            Log::WarningFormat("[Thread / {0}] still running after the grace period; it is left behind",
                               w->Name());
            std::lock_guard lock(w->joinMutex_);
            // Detaching lets the handle be destroyed while the job runs on.
            if (w->thread_.joinable()) w->thread_.detach();
            ++left;
        }
    }
}

// Waits without a time limit, and repeats because a job may start others while it is being joined.
// Called from a job, it passes over that job's own thread, as Join returns at once there.
void ThreadUtility::JoinWorkerThreads() {
    Workers& all = AllWorkers();
    for (;;) {
        std::vector<WorkerThreadPtr> threads;
        {
            std::lock_guard lock(all.mutex);
            threads.swap(all.threads);
        }
        if (threads.empty()) return;
        for (const WorkerThreadPtr& w : threads)
            w->Join();
    }
}

} // namespace Velmora::Utility
