#include "platform/native/NativeJournal.h"

namespace Platform::Native {

std::string NativeCall::Text() const {
    std::string owner = classPath;
    if (objectId != 0) owner += "@" + std::to_string(objectId);
    std::string argList;
    for (size_t i = 0; i < args.size(); ++i) {
        if (i > 0) argList += ", ";
        argList += args[i];
    }
    switch (kind) {
    case NativeCallKind::StaticCall:
    case NativeCallKind::InstanceCall:
        return owner + "." + method + "(" + argList + ")";
    case NativeCallKind::GetStatic:
    case NativeCallKind::GetField:
        return "get " + owner + "." + method;
    case NativeCallKind::SetStatic:
    case NativeCallKind::SetField:
        return "set " + owner + "." + method + " = " + argList;
    case NativeCallKind::NewObject:
        return "new " + owner + "(" + argList + ")";
    case NativeCallKind::Release:
        return "release " + owner;
    case NativeCallKind::Callback:
        return "callback " + owner + "." + method + "(" + argList + ")";
    case NativeCallKind::Message:
        return "message " + owner + "." + method + "(" + argList + ")";
    }
    return owner;
}

void NativeJournal::Record(NativeCall call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
    while (calls_.size() > capacity_)
        calls_.pop_front();
}

std::vector<NativeCall> NativeJournal::Entries() const {
    std::lock_guard lock(mutex_);
    return {calls_.begin(), calls_.end()};
}

std::vector<NativeCall> NativeJournal::Entries(std::string_view classPath) const {
    std::lock_guard lock(mutex_);
    std::vector<NativeCall> out;
    for (const NativeCall& call : calls_)
        if (call.classPath == classPath) out.push_back(call);
    return out;
}

std::vector<std::string> NativeJournal::Methods(std::string_view classPath) const {
    std::vector<std::string> out;
    for (const NativeCall& call : Entries(classPath))
        out.push_back(call.method);
    return out;
}

void NativeJournal::Clear() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

void NativeJournal::SetCapacity(size_t capacity) {
    std::lock_guard lock(mutex_);
    capacity_ = capacity == 0 ? 1 : capacity;
    while (calls_.size() > capacity_)
        calls_.pop_front();
}

} // namespace Platform::Native
