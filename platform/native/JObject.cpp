/*
 * Forwards calls and field accesses from a shared handle to the object behind it, and creates new
 * objects through the registry. Each use is journaled first, then checked for a null handle, then
 * run inside JavaException::Guard. Because the journal entry comes first, it must cope with
 * handles that have no object.
 */
#include "platform/native/JObject.h"

#include "platform/native/JValue.h"
#include "platform/native/JavaException.h"
#include "platform/native/NativeInstance.h"
#include "platform/native/NativeRegistry.h"

namespace Platform::Native {

namespace {

void Journal(NativeCallKind kind, const NativeInstance* instance, std::string_view method,
             std::vector<std::string> args) {
    NativeCall call;
    call.kind = kind;
    // For a null handle the class path and object id keep their defaults, and the entry still
    // names the member that was tried.
    if (instance) {
        call.classPath = instance->classPath();
        call.objectId = instance->id();
    }
    call.method = std::string(method);
    call.args = std::move(args);
    NativeRegistry::Current().journal().Record(std::move(call));
}

NativeInstance& Target(const std::shared_ptr<NativeInstance>& instance, std::string_view member) {
    if (!instance)
        throw JavaException("java.lang.NullPointerException",
                            "member " + std::string(member) + " of a null or released object");
    return *instance;
}

} // namespace

JObject::JObject(std::shared_ptr<NativeInstance> instance) : instance_(std::move(instance)) {}

JValue JObject::Call(std::string_view method, const JArgs& args) const {
    Journal(NativeCallKind::InstanceCall, instance_.get(), method, RenderArgs(args));
    // A plain reference, not a further owner: the object lives through the call by this handle's
    // pointer or another one, so the last handle must not be released from inside the call.
    NativeInstance& target = Target(instance_, method);
    return JavaException::Guard([&] { return target.Call(method, args); });
}

JValue JObject::Get(std::string_view field) const {
    Journal(NativeCallKind::GetField, instance_.get(), field, {});
    NativeInstance& target = Target(instance_, field);
    return JavaException::Guard([&] { return target.Get(field); });
}

void JObject::Set(std::string_view field, const JValue& value) const {
    Journal(NativeCallKind::SetField, instance_.get(), field, {value.Render()});
    NativeInstance& target = Target(instance_, field);
    JavaException::Guard([&] { target.Set(field, value); });
}

void JObject::Release() {
    if (!instance_) return;
    // Must precede the reset, since the entry takes the class path and id from the object.
    Journal(NativeCallKind::Release, instance_.get(), {}, {});
    instance_.reset();
}

const std::string& JObject::classPath() const {
    // The function returns a reference, so the empty answer needs storage that outlives the call.
    static const std::string none;
    return instance_ ? instance_->classPath() : none;
}

uint64_t JObject::id() const {
    return instance_ ? instance_->id() : 0;
}

JObject NewObject(std::string_view classPath, const JArgs& args) {
    NativeRegistry& registry = NativeRegistry::Current();
    NativeCall call;
    call.kind = NativeCallKind::NewObject;
    call.classPath = std::string(classPath);
    call.args = RenderArgs(args);
    // Recorded before the lookup, so a failed construction shows up in the journal as well.
    registry.journal().Record(std::move(call));
    auto cls = registry.Find(classPath);
    if (!cls) throw JavaException("java.lang.ClassNotFoundException", std::string(classPath));
    JObject made = JavaException::Guard([&] { return cls->NewInstance(args); });
    // A class may answer a null handle without throwing; callers are spared that case and can use
    // the result unchecked.
    if (!made) throw JavaException("java.lang.InstantiationException", std::string(classPath));
    return made;
}

} // namespace Platform::Native
