/*
 * Each static access through a handle runs the same steps: journal it, refuse it if the handle was
 * released, look the class up again by path, then run the plug-in's code inside
 * JavaException::Guard. The handle stores just the path and a released flag, so it never keeps a
 * class installed.
 */
#include "platform/native/JClass.h"

#include "platform/native/JavaException.h"
#include "platform/native/NativeRegistry.h"

namespace Platform::Native {

namespace {

void Journal(NativeCallKind kind, const std::string& classPath, std::string_view member,
             std::vector<std::string> args) {
    NativeCall call;
    call.kind = kind;
    call.classPath = classPath;
    call.method = std::string(member);
    call.args = std::move(args);
    NativeRegistry::Current().journal().Record(std::move(call));
}

std::shared_ptr<NativeClass> Resolve(const std::string& classPath) {
    auto cls = NativeRegistry::Current().Find(classPath);
    if (!cls) throw JavaException("java.lang.ClassNotFoundException", classPath);
    return cls;
}

} // namespace

JClass::JClass(std::string classPath) : classPath_(std::move(classPath)) {
    // The result is dropped; the lookup serves to raise at once for an unknown class.
    Resolve(classPath_);
}

void JClass::CheckUsable() const {
    if (released_) throw JavaException("java.lang.IllegalStateException", "released class " + classPath_);
}

JValue JClass::CallStatic(std::string_view method, const JArgs& args) const {
    // Journaled before the checks, so calls that fail on a released handle or a missing class are
    // recorded too.
    Journal(NativeCallKind::StaticCall, classPath_, method, RenderArgs(args));
    CheckUsable();
    // This local shared pointer keeps the class object alive until the call returns, even if it is
    // uninstalled meanwhile.
    auto cls = Resolve(classPath_);
    return JavaException::Guard([&] { return cls->CallStatic(method, args); });
}

JValue JClass::GetStatic(std::string_view field) const {
    Journal(NativeCallKind::GetStatic, classPath_, field, {});
    CheckUsable();
    auto cls = Resolve(classPath_);
    return JavaException::Guard([&] { return cls->GetStatic(field); });
}

void JClass::SetStatic(std::string_view field, const JValue& value) const {
    Journal(NativeCallKind::SetStatic, classPath_, field, {value.Render()});
    CheckUsable();
    auto cls = Resolve(classPath_);
    JavaException::Guard([&] { cls->SetStatic(field, value); });
}

void JClass::Release() {
    // A repeated release does nothing and adds no second journal entry.
    if (released_) return;
    Journal(NativeCallKind::Release, classPath_, {}, {});
    released_ = true;
}

} // namespace Platform::Native
