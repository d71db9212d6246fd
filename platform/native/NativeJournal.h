#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Native {

enum class NativeCallKind {
    StaticCall,   // JClass::CallStatic
    InstanceCall, // JObject::Call
    GetStatic,
    SetStatic,
    GetField,
    SetField,
    NewObject,
    Release,  // of a class or object handle
    Callback, // a plug-in calling a listener proxy
    Message,  // a plug-in sending a message to a named scene object
};

// One journaled crossing of the bridge, with its argument values rendered as text (JValue::Render).
struct NativeCall {
    NativeCallKind kind = NativeCallKind::StaticCall;
    std::string classPath; // the class, the object's class, the proxy's interface, or the scene object
    uint64_t objectId = 0; // the object or proxy; 0 for class calls and messages
    std::string method;    // method or field name; empty for NewObject and Release
    std::vector<std::string> args;

    // One readable line: "com.x.Analytics.logEvent(\"start\")", "com.x.Analytics@3.fetch()",
    // "callback com.x.Listener@7.OnFetchSucceeded()", "message view.NativePopupClosed(\"ok\")".
    std::string Text() const;
};

// Every call that crosses the bridge, in order. Thread-safe. Keeps the most recent `capacity` calls so
// that a long run does not grow without bound.
class NativeJournal {
public:
    static constexpr size_t DefaultCapacity = 10000;

    void Record(NativeCall call);
    std::vector<NativeCall> Entries() const;
    // The calls whose class path (or interface, or object name) is classPath.
    std::vector<NativeCall> Entries(std::string_view classPath) const;
    // The names of those calls in order, for comparing a protocol at a glance.
    std::vector<std::string> Methods(std::string_view classPath) const;
    void Clear();
    void SetCapacity(size_t capacity);

private:
    mutable std::mutex mutex_;
    std::deque<NativeCall> calls_;
    size_t capacity_ = DefaultCapacity;
};

} // namespace Platform::Native
