#pragma once

#include "platform/native/JObject.h"

#include <any>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace Platform::Native {

class JProxy;
class JClass;
struct JArray;

enum class JType { Null, Bool, Int32, Int64, Float, Double, String, Object, Proxy, Array };

// One value crossing the bridge: an argument or a result. Reference types (string, object, proxy,
// array) may be null, as in Java.
class JValue {
public:
    JValue() = default;
    JValue(std::nullptr_t) {}
    JValue(bool v) : value_(v) {}
    JValue(int32_t v) : value_(v) {}
    JValue(int64_t v) : value_(v) {}
    JValue(float v) : value_(v) {}
    JValue(double v) : value_(v) {}
    JValue(std::string v) : value_(std::move(v)) {}
    JValue(std::string_view v) : value_(std::string(v)) {}
    JValue(const char* v) : value_(std::string(v)) {}
    JValue(JObject v);
    JValue(std::shared_ptr<JProxy> v);
    // A listener of a class derived from JProxy.
    template <class P>
    requires(!std::is_same_v<P, JProxy> && std::is_convertible_v<P*, JProxy*>) JValue(std::shared_ptr<P> v)
        : JValue(std::shared_ptr<JProxy>(std::move(v))) {}
    JValue(std::shared_ptr<JArray> v);
    // The class as a "java.lang.Class" object, as passed to reflection calls.
    JValue(const JClass& cls);

    JType type() const;
    bool IsNull() const { return type() == JType::Null; }

    // Typed reads; a value of another type raises a ClassCastException and a null primitive a
    // NullPointerException. Integers widen as in Java (int to long, any number to double).
    bool AsBool() const;
    int32_t AsInt() const;
    int64_t AsLong() const;
    float AsFloat() const;
    double AsDouble() const;
    // A null string reads as empty.
    std::string AsString() const;
    // Null handles for null values.
    JObject AsObject() const;
    std::shared_ptr<JProxy> AsProxy() const;
    std::shared_ptr<JArray> AsArray() const;

    // Java-like text for the journal: 3, 3L, 1.5F, 1.5D, true, "text" (escaped), null,
    // android.os.Bundle@4{...}, proxy com.x.Listener@5, java.lang.String[2]{"a", null}.
    std::string Render() const;

    // The value of a boolean, a 32- or 64-bit integer, a float, a double or a text (std::string,
    // string_view, a non-null C string) held in `value`, typed as it crosses the bridge; nothing for
    // other types or an empty value.
    static std::optional<JValue> FromAny(const std::any& value);

    // The Java name of a type ("int", "String" ...), used in signatures of error messages.
    static const char* TypeName(JType type);

private:
    std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string, JObject,
                 std::shared_ptr<JProxy>, std::shared_ptr<JArray>>
        value_;
};

// A Java array: a reference, so the bridge and the plug-in see one set of elements.
struct JArray {
    std::string elementClass; // "java.lang.String"
    std::vector<JValue> elements;
};

// Render() of each argument.
std::vector<std::string> RenderArgs(const JArgs& args);

// True when the arguments fit the parameter types; null fits any reference type.
bool ArgsMatch(const JArgs& args, std::initializer_list<JType> parameters);

} // namespace Platform::Native
