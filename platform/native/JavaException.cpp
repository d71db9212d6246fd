#include "platform/native/JavaException.h"

#include "platform/native/JValue.h"

namespace Platform::Native {

JavaException::JavaException(std::string javaClass, std::string message)
    : std::runtime_error(javaClass + ": " + message), javaClass_(std::move(javaClass)),
      message_(std::move(message)) {}

void JavaException::NoSuchMethod(std::string_view owner, std::string_view method, const JArgs& args) {
    std::string signature = std::string(owner) + "." + std::string(method) + "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i > 0) signature += ", ";
        signature += JValue::TypeName(args[i].type());
    }
    signature += ")";
    throw JavaException("java.lang.NoSuchMethodError", signature);
}

void JavaException::NoSuchField(std::string_view owner, std::string_view field) {
    throw JavaException("java.lang.NoSuchFieldError", std::string(owner) + "." + std::string(field));
}

} // namespace Platform::Native
