/*
 * Gives tests a listener that may be called on one thread and examined on another. Invoke stores
 * the call under a mutex and wakes the waiters, WaitFor blocks until enough calls are in, and the
 * readers work on copies.
 */
#pragma once

#include "platform/native/JProxy.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace PlatformTests {

// A listener that records each callback with its rendered arguments and the thread it came on.
class RecordingProxy final : public Platform::Native::JProxy {
public:
    struct Received {
        std::string method;
        std::vector<std::string> args;
        // The arguments as values, for checks that need the bare text: a string in args is
        // rendered with its quotes.
        std::vector<Platform::Native::JValue> values;
        std::thread::id thread;
    };

    explicit RecordingProxy(std::string interfaceName) : JProxy(std::move(interfaceName)) {}

    Platform::Native::JValue Invoke(std::string_view method, const Platform::Native::JArgs& args) override {
        std::lock_guard lock(mutex_);
        received_.push_back(
            {std::string(method), Platform::Native::RenderArgs(args), args, std::this_thread::get_id()});
        changed_.notify_all();
        return {};
    }

    // Waits (real time) until `count` callbacks have arrived.
    bool WaitFor(size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
        std::unique_lock lock(mutex_);
        // The condition is tested before sleeping, so callbacks that came earlier count. False
        // means the timeout passed first.
        return changed_.wait_for(lock, timeout, [&] { return received_.size() >= count; });
    }

    std::vector<Received> received() const {
        std::lock_guard lock(mutex_);
        return received_;
    }
    // Takes no lock itself: received() locks mutex_, which is not recursive, so holding it here as
    // well would deadlock.
    std::vector<std::string> methods() const {
        std::vector<std::string> out;
        for (const auto& r : received())
            out.push_back(r.method);
        return out;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Received> received_;
};

} // namespace PlatformTests
