/*
 * Provides what the plug-ins share: an instance object that forwards calls, a worker for delayed
 * jobs, and delivery of replies. A call on the instance object goes to the plug-in's CallInstance,
 * which may queue a job with Later; the job then uses Reply to call the listener on the worker or
 * the main thread. The script sets the delay and the thread, and is copied under its own lock.
 */
#include "platform/plugins/FakePlugin.h"

#include "engine/threads/MainThread.h"
#include "platform/native/JavaException.h"

#include <random>

namespace Platform::Plugins {

using Native::JavaException;

// The object "getInstance" answers. It holds its plug-in weakly: the plug-in owns it.
class FakePlugin::PluginObject final : public Native::NativeInstance {
public:
    PluginObject(const std::string& classPath, std::weak_ptr<FakePlugin> plugin)
        : NativeInstance(classPath), plugin_(std::move(plugin)) {}

    JValue Call(std::string_view method, const JArgs& args) override {
        // The locked pointer keeps the plug-in alive until the call returns.
        auto plugin = plugin_.lock();
        if (!plugin) throw JavaException("java.lang.IllegalStateException", classPath() + " is gone");
        return plugin->CallInstance(method, args);
    }

private:
    std::weak_ptr<FakePlugin> plugin_;
};

FakePlugin::FakePlugin(std::string classPath, PluginScript defaults)
    : NativeClass(std::move(classPath)), script_(defaults) {}

void FakePlugin::SetScript(const PluginScript& script) {
    std::lock_guard lock(scriptMutex_);
    script_ = script;
}

PluginScript FakePlugin::script() const {
    std::lock_guard lock(scriptMutex_);
    return script_;
}

bool FakePlugin::WaitIdle(std::chrono::milliseconds timeout) {
    return worker_.WaitIdle(timeout);
}

// The subclasses call this from their destructors, before their own members go, because queued
// jobs hold a plain pointer to the plug-in.
void FakePlugin::Stop() {
    worker_.Stop();
}

Native::JObject FakePlugin::Instance() {
    std::lock_guard lock(instanceMutex_);
    // Made on first use because weak_from_this is still empty in the constructor. Later calls
    // return the same object.
    if (!instance_) instance_ = std::make_shared<PluginObject>(classPath(), weak_from_this());
    return Native::JObject(instance_);
}

JValue FakePlugin::CallInstance(std::string_view method, const JArgs& args) {
    // Reached when no subclass took the method with these argument types.
    JavaException::NoSuchMethod(classPath(), method, args);
}

void FakePlugin::Later(std::function<void()> job) {
    // The delay is read now, so a script set later does not move a job already queued.
    worker_.Schedule(script().replyDelay, std::move(job));
}

void FakePlugin::Reply(std::shared_ptr<Native::JProxy> listener, std::string method, JArgs args,
                       std::vector<size_t> hidden) const {
    if (!listener) return;
    // The reply thread, unlike the delay, is read when the reply is sent.
    if (script().replyThread == ReplyThread::Worker) {
        Native::JProxy::Callback(listener, method, args, hidden);
        return;
    }
    // The closure owns its arguments and does not hold the plug-in, so it can still run after the
    // plug-in is gone.
    Engine::MainThread::Post(
        [listener = std::move(listener), method = std::move(method), args = std::move(args),
         hidden = std::move(hidden)] { Native::JProxy::Callback(listener, method, args, hidden); });
}

std::vector<unsigned char> FakePlugin::RandomBytes(size_t count) {
    std::random_device device;
    std::vector<unsigned char> bytes(count);
    // Each byte is the low eight bits of one draw: 0x1a2b3c4d gives 0x4d.
    for (auto& b : bytes)
        b = static_cast<unsigned char>(device() & 0xff);
    return bytes;
}

// The callers match the arguments first, so args[0] exists and is a proxy. A null proxy passes
// through and clears the listener.
std::shared_ptr<Native::JProxy> FakePlugin::ListenerArgument(const JArgs& args,
                                                             const std::string& interfaceName) {
    auto proxy = args[0].AsProxy();
    if (proxy && proxy->interfaceName() != interfaceName)
        throw JavaException("java.lang.IllegalArgumentException",
                            proxy->interfaceName() + " does not implement " + interfaceName);
    return proxy;
}

} // namespace Platform::Plugins
