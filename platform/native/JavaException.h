#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Native {

class JValue;
using JArgs = std::vector<JValue>;

// A Java exception raised by a bridge call: a missing class or method, a bad argument, a failure inside
// a plug-in. The caller sees it as the real bridge's callers do; nothing crashes.
class JavaException : public std::runtime_error {
public:
    JavaException(std::string javaClass, std::string message);

    // The Java exception class, e.g. "java.lang.ClassNotFoundException".
    const std::string& javaClass() const { return javaClass_; }
    const std::string& message() const { return message_; }

    // "method(String, int)" for no method of that name taking arguments of these types.
    [[noreturn]] static void NoSuchMethod(std::string_view owner, std::string_view method, const JArgs& args);
    [[noreturn]] static void NoSuchField(std::string_view owner, std::string_view field);

    // Runs a call into a platform class; a C++ exception escaping it becomes a RuntimeException, so
    // callers only ever see JavaException.
    template <class F> static decltype(auto) Guard(F&& call) {
        try {
            return call();
        } catch (const JavaException&) {
            throw;
        } catch (const std::exception& e) {
            throw JavaException("java.lang.RuntimeException", e.what());
        }
    }

private:
    std::string javaClass_;
    std::string message_;
};

} // namespace Platform::Native
