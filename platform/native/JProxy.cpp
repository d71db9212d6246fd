/*
 * Gives each listener a process-wide id and routes plug-in callbacks to it. A callback is
 * journaled with its arguments rendered and masked, then invoked on the same thread, and
 * exceptions from the listener end in the log.
 */
#include "platform/native/JProxy.h"

#include "engine/log/Log.h"
#include "platform/native/NativeRegistry.h"

#include <atomic>
#include <exception>

namespace Platform::Native {

namespace {
// Relaxed increments suffice, as only uniqueness matters and no other data is published through
// the counter.
std::atomic<uint64_t> nextProxyId{1};
}

JProxy::JProxy(std::string interfaceName)
    : interfaceName_(std::move(interfaceName)), id_(nextProxyId.fetch_add(1, std::memory_order_relaxed)) {}

JValue JProxy::Callback(const std::shared_ptr<JProxy>& proxy, std::string_view method, const JArgs& args,
                        const std::vector<size_t>& hidden) {
    // A missing listener is allowed: nothing is journaled and the plug-in gets null.
    if (!proxy) return {};
    NativeCall call;
    call.kind = NativeCallKind::Callback;
    call.classPath = proxy->interfaceName();
    call.objectId = proxy->id();
    call.method = std::string(method);
    call.args = RenderArgs(args);
    // Masks the rendered copies only; Invoke still receives the real values. Indexes past the end
    // are ignored: with three arguments, {1, 7} hides just the second.
    for (size_t index : hidden)
        if (index < call.args.size()) call.args[index] = "<hidden>";
    NativeRegistry::Current().journal().Record(std::move(call));
    try {
        return proxy->Invoke(method, args);
    } catch (const std::exception& e) {
        Engine::Log::Error("Listener " + proxy->interfaceName() + "." + std::string(method) +
                           " failed: " + e.what());
    } catch (...) {
        Engine::Log::Error("Listener " + proxy->interfaceName() + "." + std::string(method) + " failed");
    }
    return {};
}

} // namespace Platform::Native
