#pragma once

#include <concepts>
#include <cstdint>
#include <ostream>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace Velmora::FilteredLogger {

// One argument of a deferred format. It refers to the caller's value and is read only while the call
// that made it runs, so nothing is copied or converted unless some output wants the text.
class FormatArg {
public:
    FormatArg() = default;
    FormatArg(std::nullptr_t) {}
    FormatArg(bool v) : kind_(Kind::Bool) { u_.b = v; }
    FormatArg(char v) : kind_(Kind::Char) { u_.c = v; }
    template <std::signed_integral T>
    requires(!std::same_as<T, char>) FormatArg(T v) : kind_(Kind::Signed) { u_.i = v; }
    template <std::unsigned_integral T>
    requires(!std::same_as<T, bool>) FormatArg(T v) : kind_(Kind::Unsigned) { u_.u = v; }
    template <std::floating_point T> FormatArg(T v) : kind_(Kind::Float) {
        u_.d = static_cast<double>(v);
        single_ = std::is_same_v<T, float>;
    }
    FormatArg(const char* v) : kind_(v ? Kind::Text : Kind::Null) {
        if (v) text_ = v;
    }
    FormatArg(std::string_view v) : kind_(Kind::Text), text_(v) {}
    FormatArg(const std::string& v) : kind_(Kind::Text), text_(v) {}
    // Anything else that can be written to a stream.
    template <class T>
    requires(!std::is_arithmetic_v<T> && !std::is_convertible_v<const T&, std::string_view> &&
             !std::is_same_v<T, std::nullptr_t> && requires(std::ostream & os, const T& t) { os << t; })
        FormatArg(const T& v)
        : kind_(Kind::Object) {
        u_.object = &v;
        write_ = [](std::ostream& os, const void* p) { os << *static_cast<const T*>(p); };
    }

    // The argument's text, formatted by a composite-format specifier ("D3", "F2", "N0", "X", "G";
    // empty for the default form). Specifiers that do not apply give the default form.
    void AppendTo(std::string& out, std::string_view specifier = {}) const;
    std::string ToString() const {
        std::string s;
        AppendTo(s);
        return s;
    }

private:
    enum class Kind : uint8_t { Null, Bool, Char, Signed, Unsigned, Float, Text, Object };
    Kind kind_ = Kind::Null;
    union {
        bool b;
        char c;
        int64_t i;
        uint64_t u;
        double d;
        const void* object;
    } u_{};
    bool single_ = false; // float arguments print with single precision
    std::string_view text_;
    void (*write_)(std::ostream&, const void*) = nullptr;
};

// A format and its arguments, kept on the caller's stack until an output accepts the message.
struct MessageArgs {
    // argsCount value meaning "use parameters".
    static constexpr int16_t UseParameters = 32767;

    std::string_view format;
    FormatArg arg1;
    FormatArg arg2;
    FormatArg arg3;
    int16_t argsCount = 0;
    std::span<const FormatArg> parameters;

    // The format unchanged for 0 (or any count other than 1, 2, 3 and UseParameters) arguments,
    // else the composite-formatted text ("{0}", "{1,-8}", "{2:F2}", "{{" and "}}" for braces).
    std::string GetMessage() const;

    // Composite formatting: numbered placeholders with optional alignment and specifier. A
    // placeholder that is malformed or names a missing argument is kept as it stands.
    static std::string Format(std::string_view format, std::span<const FormatArg> args);
};

} // namespace Velmora::FilteredLogger
