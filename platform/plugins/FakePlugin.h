#pragma once

#include "platform/native/JProxy.h"
#include "platform/native/NativeClass.h"
#include "platform/native/NativeInstance.h"
#include "platform/native/NativeWorker.h"

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Platform::Plugins {

using Native::JArgs;
using Native::JType;
using Native::JValue;

// Where a plug-in calls its listener: on its own worker thread (as the phone's plug-ins do), or on the
// main thread at the next drain.
enum class ReplyThread { Worker, Main };

// How a fake plug-in behaves; tests change it, the program keeps the defaults.
struct PluginScript {
    std::chrono::milliseconds replyDelay{50}; // real time
    bool succeed = true;                      // what failing means is told by each plug-in
    ReplyThread replyThread = ReplyThread::Worker;
};

// Base of the publisher's fake plug-ins: a class with one plug-in object ("getInstance"), a worker
// thread for late replies and a script. Every call is journaled by the bridge.
class FakePlugin : public Native::NativeClass, public std::enable_shared_from_this<FakePlugin> {
public:
    void SetScript(const PluginScript& script);
    PluginScript script() const;

    // True once every reply scheduled so far has been made (main-thread replies: posted).
    bool WaitIdle(std::chrono::milliseconds timeout = std::chrono::seconds(5));
    void Stop() override;

protected:
    FakePlugin(std::string classPath, PluginScript defaults);

    // The plug-in's single object; its calls reach CallInstance.
    Native::JObject Instance();
    virtual JValue CallInstance(std::string_view method, const JArgs& args);

    // Runs job on the worker thread after the scripted delay. Jobs may use the plug-in: Stop joins the
    // worker before the plug-in can go.
    void Later(std::function<void()> job);
    // Calls the listener on the scripted reply thread (call it from a job). What goes to the main
    // thread carries its own copies, never the plug-in.
    void Reply(std::shared_ptr<Native::JProxy> listener, std::string method, JArgs args,
               std::vector<size_t> hidden = {}) const;

    // Random bytes from the system's source, for identifiers.
    static std::vector<unsigned char> RandomBytes(size_t count);

    // A listener argument of "setEngineProxyListener": a proxy of the interface, or null.
    static std::shared_ptr<Native::JProxy> ListenerArgument(const JArgs& args,
                                                            const std::string& interfaceName);

private:
    class PluginObject;

    mutable std::mutex scriptMutex_;
    PluginScript script_;
    std::mutex instanceMutex_;
    std::shared_ptr<Native::NativeInstance> instance_;
    Native::NativeWorker worker_;
};

} // namespace Platform::Plugins
