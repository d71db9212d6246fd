#pragma once

// Culture-invariant text of values: composite formats ("{0} / {1}", "{0:F1}", "{0,-8}", "{{") and the
// numeric formats of the managed runtime, never through the process locale.

#include <concepts>
#include <cstdint>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine {

// A format that cannot be applied: a malformed placeholder, an index at or beyond the values, a stray
// brace, or a numeric format the value does not take. The message quotes the format.
class FormatException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One value handed to a format. It refers to the caller's value and is read only while the call that
// made it runs, so nothing is copied or converted unless the text is wanted.
class FormatArg {
public:
    FormatArg() = default;
    FormatArg(std::nullptr_t) {}
    FormatArg(bool v) : kind_(Kind::Bool) { u_.b = v; }
    FormatArg(char v) : kind_(Kind::Char) { u_.c = v; }
    template <std::signed_integral T>
    requires(!std::same_as<T, char>) FormatArg(T v) : kind_(Kind::Signed), bytes_(sizeof(T)) { u_.i = v; }
    template <std::unsigned_integral T>
    requires(!std::same_as<T, bool>) FormatArg(T v) : kind_(Kind::Unsigned), bytes_(sizeof(T)) { u_.u = v; }
    template <std::floating_point T> FormatArg(T v) : kind_(Kind::Float) {
        u_.d = static_cast<double>(v);
        single_ = std::is_same_v<T, float>;
    }
    FormatArg(const char* v) : kind_(v ? Kind::Text : Kind::Null) {
        if (v) text_ = v;
    }
    FormatArg(std::string_view v) : kind_(Kind::Text), text_(v) {}
    FormatArg(const std::string& v) : kind_(Kind::Text), text_(v) {}
    // Anything else that can be written to a stream (enums too, when they can).
    template <class T>
    requires(!std::is_arithmetic_v<T> && !std::is_convertible_v<const T&, std::string_view> &&
             !std::is_same_v<T, std::nullptr_t> && requires(std::ostream & os, const T& t) { os << t; })
        FormatArg(const T& v)
        : kind_(Kind::Object) {
        u_.object = &v;
        write_ = [](std::ostream& os, const void* p) { os << *static_cast<const T*>(p); };
    }
    // An enum that cannot be written would otherwise pass as a bool.
    template <class E>
    requires(std::is_enum_v<E> && !requires(std::ostream & os, const E& e) { os << e; }) FormatArg(E) = delete;

    // Appends the value's text in a numeric format ("F1", "D3", "N0", "X4", "G5", "R", or a custom
    // pattern such as "00" or "#,##0.00"; empty for the default form). Text, booleans, characters and
    // streamed objects ignore the format. Throws FormatException for a format a number does not take.
    void AppendTo(std::string& out, std::string_view format = {}) const;
    std::string ToString(std::string_view format = {}) const {
        std::string s;
        AppendTo(s, format);
        return s;
    }

private:
    enum class Kind : uint8_t { Null, Bool, Char, Signed, Unsigned, Float, Text, Object };
    Kind kind_ = Kind::Null;
    uint8_t bytes_ = 8; // width of an integer, for the hexadecimal form of negative values
    bool single_ = false; // a float: shortest and custom forms use single precision
    union {
        bool b;
        char c;
        int64_t i;
        uint64_t u;
        double d;
        const void* object;
    } u_{};
    std::string_view text_;
    void (*write_)(std::ostream&, const void*) = nullptr;
};

namespace Invariant {

// Composite formatting: "{index[,alignment][:format]}" placeholders (alignment pads with blanks, on
// the right when negative), "{{" and "}}" for braces. Index and alignment are below 1,000,000. Throws
// FormatException for a malformed placeholder, an index at or beyond the values or a stray brace.
void AppendFormat(std::string& out, std::string_view format, std::span<const FormatArg> args);
std::string FormatList(std::string_view format, std::span<const FormatArg> args);
template <class... A> std::string Format(std::string_view format, const A&... args) {
    if constexpr (sizeof...(A) == 0) {
        return FormatList(format, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatList(format, list);
    }
}

// One value's text: numbers in their default form (integers in decimal, floating point in the
// shortest form that reads back the same, 1E+15 beyond 15 digits), booleans "True" / "False".
template <class T> std::string ToString(const T& value, std::string_view format = {}) {
    return FormatArg(value).ToString(format);
}

} // namespace Invariant

} // namespace Engine
