#include "sdk/core/logging/MessageArgs.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace Velmora::FilteredLogger {

namespace {

// Precision digits after a specifier letter ("F2" -> 2); -1 when none are given or they are not digits.
int SpecifierPrecision(std::string_view specifier) {
    if (specifier.size() < 2) return -1;
    int value = 0;
    auto [ptr, ec] = std::from_chars(specifier.data() + 1, specifier.data() + specifier.size(), value);
    if (ec != std::errc() || ptr != specifier.data() + specifier.size() || value > 99) return -1;
    return value;
}

void AppendShortest(std::string& out, double d, bool single) {
    if (std::isnan(d)) {
        out += "NaN";
        return;
    }
    if (std::isinf(d)) {
        out += d > 0 ? "Infinity" : "-Infinity";
        return;
    }
    char buf[64];
    auto res = single ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(d))
                      : std::to_chars(buf, buf + sizeof buf, d);
    out.append(buf, res.ptr);
}

void AppendFixed(std::string& out, double d, int precision, bool grouped) {
    if (!std::isfinite(d)) {
        AppendShortest(out, d, false);
        return;
    }
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed, precision);
    std::string_view text(buf, static_cast<size_t>(res.ptr - buf));
    if (!grouped) {
        out += text;
        return;
    }
    size_t start = (!text.empty() && text[0] == '-') ? 1 : 0;
    size_t dot = text.find('.');
    size_t intEnd = dot == std::string_view::npos ? text.size() : dot;
    out += text.substr(0, start);
    for (size_t i = start; i < intEnd; ++i) {
        out += text[i];
        size_t left = intEnd - i - 1;
        if (left > 0 && left % 3 == 0) out += ',';
    }
    out += text.substr(intEnd);
}

void AppendInteger(std::string& out, bool negative, uint64_t magnitude, int minDigits) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, magnitude);
    std::string_view digits(buf, static_cast<size_t>(res.ptr - buf));
    if (negative) out += '-';
    for (int i = static_cast<int>(digits.size()); i < minDigits; ++i)
        out += '0';
    out += digits;
}

} // namespace

void FormatArg::AppendTo(std::string& out, std::string_view specifier) const {
    const char letter = specifier.empty() ? '\0' : static_cast<char>(specifier[0] & ~0x20); // upper case
    const int precision = SpecifierPrecision(specifier);
    const bool isInt = kind_ == Kind::Signed || kind_ == Kind::Unsigned;
    const bool negative = kind_ == Kind::Signed && u_.i < 0;
    const uint64_t magnitude =
        kind_ == Kind::Signed ? (negative ? 0 - static_cast<uint64_t>(u_.i) : static_cast<uint64_t>(u_.i))
                              : u_.u;

    switch (kind_) {
    case Kind::Null:
        return;
    case Kind::Bool:
        out += u_.b ? "True" : "False";
        return;
    case Kind::Char:
        out += u_.c;
        return;
    case Kind::Text:
        out += text_;
        return;
    case Kind::Object: {
        std::ostringstream os;
        write_(os, u_.object);
        out += os.str();
        return;
    }
    case Kind::Signed:
    case Kind::Unsigned:
    case Kind::Float:
        break;
    }

    if (isInt && letter == 'D') return AppendInteger(out, negative, magnitude, precision);
    if (isInt && letter == 'X') {
        char buf[32];
        auto res = std::to_chars(buf, buf + sizeof buf,
                                 kind_ == Kind::Signed ? static_cast<uint64_t>(u_.i) : u_.u, 16);
        std::string digits(buf, res.ptr);
        if (specifier[0] == 'X')
            for (char& ch : digits)
                ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        for (int i = static_cast<int>(digits.size()); i < precision; ++i)
            out += '0';
        out += digits;
        return;
    }
    const double value = kind_ == Kind::Float
                             ? u_.d
                             : (negative ? -static_cast<double>(magnitude) : static_cast<double>(magnitude));
    if (letter == 'F' || letter == 'N')
        return AppendFixed(out, value, precision < 0 ? 2 : precision, letter == 'N');
    if (isInt) return AppendInteger(out, negative, magnitude, 0);
    AppendShortest(out, u_.d, single_);
}

std::string MessageArgs::Format(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    size_t i = 0;
    while (i < format.size()) {
        const char ch = format[i];
        if (ch == '}') {
            out += '}';
            i += (i + 1 < format.size() && format[i + 1] == '}') ? 2 : 1;
            continue;
        }
        if (ch != '{') {
            out += ch;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        const size_t close = format.find('}', i + 1);
        if (close == std::string_view::npos) {
            out += format.substr(i);
            break;
        }
        std::string_view body = format.substr(i + 1, close - i - 1);
        std::string_view specifier;
        if (size_t colon = body.find(':'); colon != std::string_view::npos) {
            specifier = body.substr(colon + 1);
            body = body.substr(0, colon);
        }
        int alignment = 0;
        bool ok = true;
        if (size_t comma = body.find(','); comma != std::string_view::npos) {
            std::string_view a = body.substr(comma + 1);
            while (!a.empty() && a.front() == ' ')
                a.remove_prefix(1);
            auto [p, ec] = std::from_chars(a.data(), a.data() + a.size(), alignment);
            ok = ec == std::errc() && p == a.data() + a.size() && std::abs(alignment) <= 1000;
            body = body.substr(0, comma);
        }
        while (!body.empty() && body.back() == ' ')
            body.remove_suffix(1);
        size_t index = 0;
        auto [p, ec] = std::from_chars(body.data(), body.data() + body.size(), index);
        ok =
            ok && !body.empty() && ec == std::errc() && p == body.data() + body.size() && index < args.size();
        if (!ok) {
            out += format.substr(i, close - i + 1);
            i = close + 1;
            continue;
        }
        std::string piece;
        args[index].AppendTo(piece, specifier);
        const size_t width = static_cast<size_t>(std::abs(alignment));
        if (alignment > 0 && piece.size() < width) out.append(width - piece.size(), ' ');
        out += piece;
        if (alignment < 0 && piece.size() < width) out.append(width - piece.size(), ' ');
        i = close + 1;
    }
    return out;
}

std::string MessageArgs::GetMessage() const {
    switch (argsCount) {
    case 1: {
        const FormatArg a[] = {arg1};
        return Format(format, a);
    }
    case 2: {
        const FormatArg a[] = {arg1, arg2};
        return Format(format, a);
    }
    case 3: {
        const FormatArg a[] = {arg1, arg2, arg3};
        return Format(format, a);
    }
    case UseParameters:
        return Format(format, parameters);
    default:
        return std::string(format);
    }
}

} // namespace Velmora::FilteredLogger
