/*
 * Implements the tagged value that carries arguments and results: building it, reading it with
 * Java's cast rules, rendering it for the journal and matching argument lists to signatures. The
 * type tag is the index of the active variant alternative. Constructors turn null handles into the
 * Null alternative, so a value tagged Object, Proxy or Array holds a non-null pointer, and
 * rendering relies on that. Failed reads go through one helper that throws the matching Java
 * exception.
 */
#include "platform/native/JValue.h"

#include "platform/native/JClass.h"
#include "platform/native/JProxy.h"
#include "platform/native/JavaException.h"
#include "platform/native/JavaReflection.h"
#include "platform/native/NativeInstance.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace Platform::Native {

namespace {

// Readers of reference types answer null before they get here, so the Null branch serves the
// primitives. Reading a string with AsInt gives "String cannot be cast to int". The noreturn mark
// lets readers end with this call instead of a return.
[[noreturn]] void CastFailure(JType from, const char* to) {
    if (from == JType::Null)
        throw JavaException("java.lang.NullPointerException", std::string("null as ") + to);
    throw JavaException("java.lang.ClassCastException",
                        std::string(JValue::TypeName(from)) + " cannot be cast to " + to);
}

template <class T> std::string Number(T v) {
    // Handled first because to_chars would write "nan" and "inf" instead of Java's spellings.
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    // Without a precision, to_chars writes the shortest text that reads back to the same value,
    // independent of locale. Different values therefore get different texts, which JavaEquals
    // depends on. 1.0 becomes "1", and negative zero keeps its sign as "-0".
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}

std::string Quote(const std::string& text) {
    std::string out = "\"";
    // Unsigned, so that bytes from 0x80 up, as in UTF-8 text, are not negative and do not pass the
    // control character test below.
    for (unsigned char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20 || c == 0x7f) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\u%04x", c);
                out += hex;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

} // namespace

JValue::JValue(JObject v) {
    // A null handle leaves value_ at its first alternative, so IsNull holds and type() answers
    // Null, not Object. The proxy and array constructors do the same.
    if (v) value_ = std::move(v);
}

JValue::JValue(std::shared_ptr<JProxy> v) {
    if (v) value_ = std::move(v);
}

JValue::JValue(std::shared_ptr<JArray> v) {
    if (v) value_ = std::move(v);
}

JValue::JValue(const JClass& cls) : value_(JObject(std::make_shared<JavaClassObject>(cls.classPath()))) {}

JType JValue::type() const {
    // Depends on JType listing its enumerators in the order of the variant's alternatives. Adding
    // or moving a type means changing both together, or values report the wrong type.
    return static_cast<JType>(value_.index());
}

bool JValue::AsBool() const {
    if (auto* v = std::get_if<bool>(&value_)) return *v;
    CastFailure(type(), "boolean");
}

int32_t JValue::AsInt() const {
    if (auto* v = std::get_if<int32_t>(&value_)) return *v;
    CastFailure(type(), "int");
}

int64_t JValue::AsLong() const {
    if (auto* v = std::get_if<int64_t>(&value_)) return *v;
    // Widening goes one way: AsInt refuses a long, even one that would fit.
    if (auto* v = std::get_if<int32_t>(&value_)) return *v;
    CastFailure(type(), "long");
}

float JValue::AsFloat() const {
    if (auto* v = std::get_if<float>(&value_)) return *v;
    // Widening to float may round, as in Java: int 16777217 reads as 16777216. A double is
    // refused, since that would narrow.
    if (auto* v = std::get_if<int32_t>(&value_)) return static_cast<float>(*v);
    if (auto* v = std::get_if<int64_t>(&value_)) return static_cast<float>(*v);
    CastFailure(type(), "float");
}

double JValue::AsDouble() const {
    if (auto* v = std::get_if<double>(&value_)) return *v;
    if (auto* v = std::get_if<float>(&value_)) return *v;
    if (auto* v = std::get_if<int32_t>(&value_)) return *v;
    if (auto* v = std::get_if<int64_t>(&value_)) return static_cast<double>(*v);
    CastFailure(type(), "double");
}

std::string JValue::AsString() const {
    if (auto* v = std::get_if<std::string>(&value_)) return *v;
    // Null and empty text read alike here; callers that must tell them apart check IsNull first.
    if (IsNull()) return {};
    CastFailure(type(), "String");
}

JObject JValue::AsObject() const {
    if (auto* v = std::get_if<JObject>(&value_)) return *v;
    if (IsNull()) return {};
    CastFailure(type(), "Object");
}

std::shared_ptr<JProxy> JValue::AsProxy() const {
    if (auto* v = std::get_if<std::shared_ptr<JProxy>>(&value_)) return *v;
    if (IsNull()) return {};
    CastFailure(type(), "proxy");
}

std::shared_ptr<JArray> JValue::AsArray() const {
    if (auto* v = std::get_if<std::shared_ptr<JArray>>(&value_)) return *v;
    if (IsNull()) return {};
    CastFailure(type(), "array");
}

std::string JValue::Render() const {
    switch (type()) {
    case JType::Null:
        return "null";
    case JType::Bool:
        return AsBool() ? "true" : "false";
    case JType::Int32:
        return std::to_string(AsInt());
    case JType::Int64:
        return std::to_string(AsLong()) + "L";
    case JType::Float:
        return Number(std::get<float>(value_)) + "F";
    case JType::Double:
        return Number(std::get<double>(value_)) + "D";
    case JType::String:
        return Quote(std::get<std::string>(value_));
    case JType::Object:
        // Describe is virtual and, for bundles and lists, locks the object's own mutex, so an
        // object must not be rendered while that mutex is held.
        return std::get<JObject>(value_).instance()->Describe();
    case JType::Proxy: {
        const auto& proxy = std::get<std::shared_ptr<JProxy>>(value_);
        return "proxy " + proxy->interfaceName() + "@" + std::to_string(proxy->id());
    }
    case JType::Array: {
        const auto& array = std::get<std::shared_ptr<JArray>>(value_);
        std::string out = array->elementClass + "[" + std::to_string(array->elements.size()) + "]{";
        for (size_t i = 0; i < array->elements.size(); ++i) {
            if (i > 0) out += ", ";
            // Recurses through the elements, so an array must not contain itself, directly or
            // through another array.
            out += array->elements[i].Render();
        }
        return out + "}";
    }
    }
    return "?";
}

std::optional<JValue> JValue::FromAny(const std::any& value) {
    // Compares exact types, without conversions: a short or an unsigned int yields nothing. An
    // empty any reports void and falls through to the end.
    const std::type_info& type = value.type();
    if (type == typeid(bool)) return JValue(std::any_cast<bool>(value));
    if (type == typeid(int32_t)) return JValue(std::any_cast<int32_t>(value));
    // int64_t is long on some platforms and long long on others, and any_cast needs the exact
    // type, so both are tried and the size check admits just the 64-bit ones.
    if (type == typeid(long) && sizeof(long) == 8) return JValue(static_cast<int64_t>(std::any_cast<long>(value)));
    if (type == typeid(long long) && sizeof(long long) == 8)
        return JValue(static_cast<int64_t>(std::any_cast<long long>(value)));
    if (type == typeid(float)) return JValue(std::any_cast<float>(value));
    if (type == typeid(double)) return JValue(std::any_cast<double>(value));
    if (type == typeid(std::string)) return JValue(std::any_cast<const std::string&>(value));
    if (type == typeid(std::string_view)) return JValue(std::any_cast<std::string_view>(value));
    if (type == typeid(const char*) || type == typeid(char*)) {
        // any_cast treats char* and const char* as different types, so each needs its own cast.
        const char* text = type == typeid(char*) ? std::any_cast<char*>(value) : std::any_cast<const char*>(value);
        // A null pointer must not reach the std::string constructor; it ends as no value, which
        // differs from a JValue that is null.
        if (text) return JValue(text);
    }
    return std::nullopt;
}

const char* JValue::TypeName(JType type) {
    switch (type) {
    case JType::Null:
        return "null";
    case JType::Bool:
        return "boolean";
    case JType::Int32:
        return "int";
    case JType::Int64:
        return "long";
    case JType::Float:
        return "float";
    case JType::Double:
        return "double";
    case JType::String:
        return "String";
    case JType::Object:
        return "Object";
    case JType::Proxy:
        return "proxy";
    case JType::Array:
        return "array";
    }
    return "?";
}

std::vector<std::string> RenderArgs(const JArgs& args) {
    std::vector<std::string> out;
    out.reserve(args.size());
    for (const JValue& arg : args)
        out.push_back(arg.Render());
    return out;
}

bool ArgsMatch(const JArgs& args, std::initializer_list<JType> parameters) {
    // Also guards the indexing below, which trusts both lists to have the same length.
    if (args.size() != parameters.size()) return false;
    size_t i = 0;
    for (JType expected : parameters) {
        JType actual = args[i++].type();
        bool reference = expected == JType::String || expected == JType::Object || expected == JType::Proxy ||
                         expected == JType::Array;
        // Types must be identical, with no widening as the As readers do: ("k", 3L) does not fit
        // {String, Int32}. Null fits {String} but not {Int32}.
        if (actual != expected && !(reference && actual == JType::Null)) return false;
    }
    return true;
}

} // namespace Platform::Native
