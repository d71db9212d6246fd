#include "platform/native/NativeInstance.h"

#include "platform/native/JavaException.h"

#include <atomic>

namespace Platform::Native {

namespace {
std::atomic<uint64_t> nextObjectId{1};
}

NativeInstance::NativeInstance(std::string classPath)
    : classPath_(std::move(classPath)), id_(nextObjectId.fetch_add(1, std::memory_order_relaxed)) {}

JValue NativeInstance::Call(std::string_view method, const JArgs& args) {
    JavaException::NoSuchMethod(classPath_, method, args);
}

JValue NativeInstance::Get(std::string_view field) {
    JavaException::NoSuchField(classPath_, field);
}

void NativeInstance::Set(std::string_view field, const JValue&) {
    JavaException::NoSuchField(classPath_, field);
}

std::string NativeInstance::Describe() const {
    return classPath_ + "@" + std::to_string(id_);
}

} // namespace Platform::Native
