#include "platform/native/NativeClass.h"

#include "platform/native/JavaException.h"

namespace Platform::Native {

NativeClass::NativeClass(std::string classPath) : classPath_(std::move(classPath)) {}

JValue NativeClass::CallStatic(std::string_view method, const JArgs& args) {
    JavaException::NoSuchMethod(classPath_, method, args);
}

JValue NativeClass::GetStatic(std::string_view field) {
    JavaException::NoSuchField(classPath_, field);
}

void NativeClass::SetStatic(std::string_view field, const JValue&) {
    JavaException::NoSuchField(classPath_, field);
}

JObject NativeClass::NewInstance(const JArgs& args) {
    JavaException::NoSuchMethod(classPath_, "<init>", args);
}

} // namespace Platform::Native
