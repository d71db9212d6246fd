/*
 * Turns text into integers, floats and booleans. The throwing functions at the end go through
 * ParseOrThrow, which picks a TryParse overload by the type of its local value and turns a failed
 * ParseResult into an exception. The number overloads share one template for integers and one for
 * floats. Input is trimmed first, what remains must fit the form to its last character, and the
 * output is written only when the result is Ok.
 */
#include "engine/text/Parse.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Engine::Invariant {

namespace {

// The range covers tab, line feed, vertical tab, form feed and carriage return. Comparing codes
// directly keeps the locale out, and a non-ASCII space is not trimmed.
bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

template <class I> ParseResult ParseInteger(std::string_view text, I& out) {
    std::string_view s = Trim(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return ParseResult::Malformed;
    // The negative side reaches one further: 2147483648 against 2147483647 for int32_t. In
    // uint64_t that extra one fits for int64_t too.
    const uint64_t limit = negative ? static_cast<uint64_t>(std::numeric_limits<I>::max()) + 1
                                    : static_cast<uint64_t>(std::numeric_limits<I>::max());
    uint64_t value = 0;
    // Remembered rather than returned at once, so that a bad character further on still makes the
    // text Malformed.
    bool overflow = false;
    for (char c : s) {
        if (!IsDigit(c)) return ParseResult::Malformed;
        const unsigned digit = static_cast<unsigned>(c - '0');
        // Rearranged from value * 10 + digit > limit so that the test itself cannot wrap. At the
        // last digit of "2147483648" as int32_t, value is 214748364 and (2147483647 - 8) / 10 is
        // 214748363, so it overflows; with a minus sign the quotient is 214748364 and the digit is
        // taken.
        if (value > (limit - digit) / 10)
            overflow = true;
        else
            value = value * 10 + digit;
    }
    if (overflow) return ParseResult::Overflow;
    // Negating while unsigned avoids signed overflow for the smallest value, whose magnitude does
    // not fit I.
    out = negative ? static_cast<I>(0 - value) : static_cast<I>(value);
    return ParseResult::Ok;
}

// Sign, digits (commas may group the whole part), an optional point and fraction, an optional
// exponent. Anything else (names such as "inf" or "nan", hexadecimal, a lone sign) is malformed.
template <class F> ParseResult ParseFloating(std::string_view text, F& out) {
    std::string_view s = Trim(text);
    std::string clean;
    clean.reserve(s.size());
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
        negative = s[i] == '-';
        ++i;
    }
    // std::from_chars accepts a leading minus but no leading plus, so a plus is dropped here.
    if (negative) clean += '-';
    int wholeDigits = 0, fractionDigits = 0;
    // Decimal position of the first non-zero digit relative to the point, to tell overflow from
    // underflow when the value is out of range.
    long magnitude = 0;
    bool seenNonZero = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (IsDigit(c)) {
            ++wholeDigits;
            clean += c;
            if (c != '0') seenNonZero = true;
            if (seenNonZero) ++magnitude;
        } else if (c == ',' && wholeDigits > 0) {
            // Group widths are not checked: "1,2" reads as 12. A comma before the first digit ends
            // the scan and leads to Malformed.
            continue;
        } else {
            break;
        }
    }
    if (i < s.size() && s[i] == '.') {
        clean += '.';
        for (++i; i < s.size() && IsDigit(s[i]); ++i) {
            ++fractionDigits;
            clean += s[i];
            // Zeros directly after the point lower the position: "0.5" gives 0 and "0.05" gives
            // -1, while "120" gave 3 in the loop above.
            if (!seenNonZero) {
                if (s[i] != '0')
                    seenNonZero = true;
                else
                    --magnitude;
            }
        }
    }
    if (wholeDigits + fractionDigits == 0) return ParseResult::Malformed;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        clean += 'e';
        ++i;
        bool negativeExponent = false;
        if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
            negativeExponent = s[i] == '-';
            clean += s[i];
            ++i;
        }
        if (i >= s.size() || !IsDigit(s[i])) return ParseResult::Malformed;
        long exponent = 0;
        for (; i < s.size() && IsDigit(s[i]); ++i) {
            clean += s[i];
            // Stops growing below 1,000,000,000 so a long exponent cannot overflow the long; the
            // digits still go to clean in full.
            if (exponent < 100'000'000) exponent = exponent * 10 + (s[i] - '0');
        }
        magnitude += negativeExponent ? -exponent : exponent;
    }
    if (i != s.size()) return ParseResult::Malformed;

    F value{};
    const auto r = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    if (r.ptr != clean.data() + clean.size()) return ParseResult::Malformed;
    if (r.ec == std::errc::result_out_of_range) {
        // std::from_chars reports too large and too small alike. "1e400" as a double has magnitude
        // 1 + 400 = 401 and overflows; "1e-400" has -399 and becomes zero, keeping its sign.
        if (seenNonZero && magnitude > 0) return ParseResult::Overflow;
        value = negative ? -F(0) : F(0);
    } else if (r.ec != std::errc()) {
        return ParseResult::Malformed;
    }
    if (!std::isfinite(value)) return ParseResult::Overflow;
    out = value;
    return ParseResult::Ok;
}

// Folds only a, and only ASCII letters, so b must be passed in lower case.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (x != b[i]) return false;
    }
    return true;
}

template <class T> T ParseOrThrow(std::string_view text, const char* type) {
    T value{};
    switch (TryParse(text, value)) {
    case ParseResult::Ok:
        return value;
    case ParseResult::Overflow:
        throw OverflowException("Value \"" + std::string(text) + "\" is out of range for " + type);
    case ParseResult::Malformed:
        break;
    }
    throw FormatException("\"" + std::string(text) + "\" is not " + type);
}

} // namespace

ParseResult TryParse(std::string_view text, int32_t& out) {
    return ParseInteger(text, out);
}
ParseResult TryParse(std::string_view text, int64_t& out) {
    return ParseInteger(text, out);
}
ParseResult TryParse(std::string_view text, float& out) {
    return ParseFloating(text, out);
}
ParseResult TryParse(std::string_view text, double& out) {
    return ParseFloating(text, out);
}
ParseResult TryParse(std::string_view text, bool& out) {
    const std::string_view s = Trim(text);
    if (EqualsIgnoringCase(s, "true")) {
        out = true;
        return ParseResult::Ok;
    }
    if (EqualsIgnoringCase(s, "false")) {
        out = false;
        return ParseResult::Ok;
    }
    return ParseResult::Malformed;
}

int32_t ParseInt32(std::string_view text) {
    return ParseOrThrow<int32_t>(text, "a 32-bit integer");
}
int64_t ParseInt64(std::string_view text) {
    return ParseOrThrow<int64_t>(text, "a 64-bit integer");
}
float ParseFloat(std::string_view text) {
    return ParseOrThrow<float>(text, "a float");
}
double ParseDouble(std::string_view text) {
    return ParseOrThrow<double>(text, "a double");
}
bool ParseBool(std::string_view text) {
    return ParseOrThrow<bool>(text, "a boolean (True or False)");
}

} // namespace Engine::Invariant
