#pragma once

#include "engine/events/Event.h"

#include <atomic>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Velmora {

class PropertyTree;
template <class T> class SmartProperty;

// Failures the service core reports through the throw point.
class ArgumentException : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

class ArgumentNullException : public ArgumentException {
public:
    explicit ArgumentNullException(std::string paramName)
        : ArgumentException("Value cannot be null. (Parameter '" + paramName + "')"),
          paramName_(std::move(paramName)) {}
    ArgumentNullException(std::string paramName, const std::string& message)
        : ArgumentException(message + " (Parameter '" + paramName + "')"), paramName_(std::move(paramName)) {}
    const std::string& ParamName() const { return paramName_; }

private:
    std::string paramName_;
};

class ArgumentOutOfRangeException : public ArgumentException {
public:
    ArgumentOutOfRangeException(std::string paramName, const std::string& message)
        : ArgumentException(message + " (Parameter '" + paramName + "')"), paramName_(std::move(paramName)) {}
    const std::string& ParamName() const { return paramName_; }

private:
    std::string paramName_;
};

class InvalidOperationException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class NotSupportedException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The one throw point of the service core. The diagnostics switch "throwExceptions" decides whether
// a reported failure is thrown or only logged; while it is off callers carry on after Throw returns.
class Exceptions {
public:
    // Follows the "throwExceptions" property of the diagnostics subtree (missing subtree: "true").
    static void Initialize(const std::shared_ptr<PropertyTree>& diagnostics);
    static void Deinitialize();

    template <class E> static void Throw(const E& exception) {
        static_assert(std::is_base_of_v<std::exception, E>, "Throw() takes an exception");
        if (throwExceptions.load(std::memory_order_relaxed)) throw exception;
        Report(exception);
    }

    static bool ThrowExceptions() { return throwExceptions.load(std::memory_order_relaxed); }

    // Raised with each failure that was logged instead of thrown.
    static inline Engine::Event<const std::exception&> WouldThrow;

private:
    static void Report(const std::exception& exception);
    static void Apply(const std::string& value);

    static inline std::shared_ptr<SmartProperty<std::string>> throwExceptionsProperty;
    static inline Engine::EventToken followToken;
    static inline std::atomic<bool> throwExceptions = true;
};

} // namespace Velmora
