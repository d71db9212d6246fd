/*
 * Turns values into text by composite and numeric format strings. AppendFormat walks the format
 * and calls FormatArg::AppendTo for each placeholder, which picks a standard form or, when
 * StandardFormat declines the text, a custom pattern. General and custom forms reduce the number
 * to Digits and lay it out from there, while the fixed, decimal and hexadecimal forms print
 * straight from the value. Errors leave through Fail as FormatException, and AppendFormat rethrows
 * those of a value with the position of its placeholder.
 */
#include "engine/text/Format.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <sstream>

namespace Engine {

namespace {

[[noreturn]] void Fail(std::string_view format, std::string_view what) {
    std::string message = "Format \"";
    message += format;
    message += "\": ";
    message += what;
    throw FormatException(message);
}

// A number as significant decimal digits: value = 0.d[0]d[1]... x 10^scale. No trailing zeros; zero
// has no digits.
struct Digits {
    // Room for the largest request, the 99 significant digits of "G99". 1234.5 is held as "12345"
    // with scale 4, 0.05 as "5" with scale -1.
    char d[128];
    int count = 0;
    int scale = 0;
    bool negative = false;
};

// The scale is taken before the zeros are stripped, so 1200 becomes "12" with scale 4. Zero loses
// its only digit and is never negative.
Digits IntegerDigits(bool negative, uint64_t magnitude) {
    Digits n;
    n.negative = negative && magnitude != 0;
    auto r = std::to_chars(n.d, n.d + sizeof n.d, magnitude);
    n.count = static_cast<int>(r.ptr - n.d);
    n.scale = n.count;
    while (n.count > 0 && n.d[n.count - 1] == '0')
        --n.count;
    if (n.count == 0) n.scale = 0;
    return n;
}

// `significant` digits correctly rounded, or the shortest digits that read back the same when it is
// below 1.
Digits FloatDigits(double v, bool single, int significant) {
    char buf[160];
    std::to_chars_result r;
    const auto sci = std::chars_format::scientific;
    // A float is printed as a float: 0.1f gives the single digit 1, where its double value would
    // give 10000000149011612. The precision of to_chars counts the digits after the first, hence
    // significant - 1.
    if (significant < 1)
        r = single ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(v), sci)
                   : std::to_chars(buf, buf + sizeof buf, v, sci);
    else
        r = single ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(v), sci, significant - 1)
                   : std::to_chars(buf, buf + sizeof buf, v, sci, significant - 1);
    Digits n;
    const char* p = buf;
    if (*p == '-') {
        n.negative = true;
        ++p;
    }
    for (; p < r.ptr && *p != 'e'; ++p)
        if (*p != '.' && n.count < static_cast<int>(sizeof n.d)) n.d[n.count++] = *p;
    int exponent = 0;
    if (p < r.ptr) {
        ++p;
        // from_chars accepts a minus sign but no plus.
        if (*p == '+') ++p;
        std::from_chars(p, r.ptr, exponent);
    }
    while (n.count > 0 && n.d[n.count - 1] == '0')
        --n.count;
    // The text has one digit before its point and the scale counts from 0.ddd, so 1.2345e+03 gets
    // scale 4. Negative zero ends with no digits but keeps its sign.
    n.scale = n.count == 0 ? 0 : exponent + 1;
    return n;
}

// Keeps `pos` digits, rounding the rest half away from zero.
void RoundDigits(Digits& n, int pos) {
    if (pos >= n.count) return;
    int i = pos < 0 ? 0 : pos;
    // The carry runs back over nines: "1996" cut to 3 digits becomes "2" at the same scale. If
    // every kept digit is a nine, a lone 1 remains one place higher: 99.6 cut to 2 digits goes
    // from "996", scale 2, to "1", scale 3, which is 100.
    if (pos >= 0 && n.d[pos] >= '5') {
        while (i > 0 && n.d[i - 1] == '9')
            --i;
        if (i > 0) {
            ++n.d[i - 1];
        } else {
            ++n.scale;
            n.d[0] = '1';
            i = 1;
        }
    } else {
        // Rounding down can expose zeros at the end, which Digits must not hold. A negative pos
        // means the value is too small to reach the last kept place, so nothing remains.
        if (pos < 0) i = 0;
        while (i > 0 && n.d[i - 1] == '0')
            --i;
    }
    n.count = i;
    if (i == 0) n.scale = 0;
}

// The general form: plain up to `maxDigits` whole digits and down to 0.0001, else d.dddE+XX.
void AppendGeneral(std::string& out, const Digits& n, int maxDigits) {
    if (n.negative) out += '-';
    int digPos = n.scale;
    bool scientific = false;
    // Scale -3 is still plain (0.0001) and -4 is not (1E-05). The scientific form sets digPos to 1
    // to put one digit before the point.
    if (digPos > maxDigits || digPos < -3) {
        digPos = 1;
        scientific = true;
    }
    int di = 0;
    if (digPos > 0) {
        // Stripped zeros come back here: "12" with scale 4 prints 1200.
        for (; digPos > 0; --digPos)
            out += di < n.count ? n.d[di++] : '0';
    } else {
        out += '0';
    }
    if (di < n.count || digPos < 0) {
        out += '.';
        for (; digPos < 0; ++digPos)
            out += '0';
        out.append(n.d + di, n.d + n.count);
    }
    if (scientific) {
        const int e = n.scale - 1;
        out += 'E';
        out += e < 0 ? '-' : '+';
        if (std::abs(e) < 10) out += '0';
        out += std::to_string(std::abs(e));
    }
}

// Digits of a whole part with "," between groups of three.
void AppendGrouped(std::string& out, std::string_view digits) {
    for (size_t i = 0; i < digits.size(); ++i) {
        out += digits[i];
        const size_t left = digits.size() - i - 1;
        // A comma follows a digit when a multiple of three digits is left, so 1234567 gives
        // 1,234,567 and nothing trails the last digit.
        if (left > 0 && left % 3 == 0) out += ',';
    }
}

// A fixed-point text ("-1234.50") with its whole part grouped.
void AppendGroupedFixed(std::string& out, std::string_view text) {
    if (!text.empty() && text[0] == '-') {
        out += '-';
        text.remove_prefix(1);
    }
    // Without a point, find returns npos; min turns that into the end of the text, so the tail is
    // empty.
    const size_t dot = std::min(text.find('.'), text.size());
    AppendGrouped(out, text.substr(0, dot));
    out += text.substr(dot);
}

// Custom numeric patterns: '0' a digit or zero, '#' a digit if any, '.' the decimal point, ',' between
// placeholders groups by thousands (just before the point it divides by 1000), '%' multiplies by 100,
// quotes and '\' give literal text, ';' separates the positive, negative and zero forms. Digits that do
// not fit the placeholders round half away from zero.
void AppendCustom(std::string& out, Digits num, bool isFloat, std::string_view format) {
    // Gives the start of the wanted section, or 0, the first section, when it is absent or empty.
    // A ';' in quotes or after a backslash does not separate.
    auto findSection = [&](int wanted) -> size_t {
        if (wanted == 0) return 0;
        int section = 0;
        for (size_t i = 0; i < format.size(); ++i) {
            const char ch = format[i];
            if (ch == '\'' || ch == '"') {
                for (++i; i < format.size() && format[i] != ch;)
                    ++i;
            } else if (ch == '\\') {
                ++i;
            } else if (ch == ';' && ++section == wanted) {
                return i + 1 < format.size() && format[i + 1] != ';' ? i + 1 : 0;
            }
        }
        return 0;
    };

    size_t section = findSection(num.count == 0 ? 2 : (num.negative ? 1 : 0));
    int digitCount, decimalPos, firstDigit, lastDigit;
    bool thousandSeps;
    // Measures the section before a digit is written: places, point, grouping and scaling. A
    // second round happens only when rounding leaves zero and that selects another section.
    for (;;) {
        digitCount = 0;
        decimalPos = -1;
        firstDigit = INT_MAX;
        lastDigit = 0;
        thousandSeps = false;
        int scaleAdjust = 0, thousandPos = -1, thousandCount = 0;
        for (size_t i = section; i < format.size() && format[i] != ';'; ++i) {
            const char ch = format[i];
            switch (ch) {
            case '#':
                ++digitCount;
                break;
            case '0':
                if (firstDigit == INT_MAX) firstDigit = digitCount;
                lastDigit = ++digitCount;
                break;
            case '.':
                if (decimalPos < 0) decimalPos = digitCount;
                break;
            case ',':
                if (digitCount > 0 && decimalPos < 0) {
                    // Commas at one place add up: "0,," divides by a million, so 12345678 prints
                    // 12. A comma at a new place shows that the earlier one stood between digits,
                    // so that one groups.
                    if (thousandPos >= 0) {
                        if (thousandPos == digitCount) {
                            ++thousandCount;
                            break;
                        }
                        thousandSeps = true;
                    }
                    thousandPos = digitCount;
                    thousandCount = 1;
                }
                break;
            case '%':
                scaleAdjust += 2;
                break;
            case '\'':
            case '"':
                for (++i; i < format.size() && format[i] != ch;)
                    ++i;
                break;
            case '\\':
                ++i;
                break;
            default:
                break;
            }
        }
        if (decimalPos < 0) decimalPos = digitCount;
        if (thousandPos >= 0) {
            if (thousandPos == decimalPos)
                scaleAdjust -= thousandCount * 3;
            else
                thousandSeps = true;
        }
        if (num.count != 0) {
            num.scale += scaleAdjust;
            // Keeps the whole digits, which num.scale counts, plus one digit for each placeholder
            // after the point.
            RoundDigits(num, num.scale + digitCount - decimalPos);
            if (num.count == 0) {
                // A float that rounds to zero keeps its minus, so -0.04 under "0.0" gives -0.0; an
                // integer loses it.
                if (!isFloat) num.negative = false;
                const size_t zero = findSection(2);
                // 0.04 under "0.0;-0.0;none" rounds to zero and prints none. The next round finds
                // no digits and takes the other branch, so the scaling is not applied twice.
                if (zero != section) {
                    section = zero;
                    continue;
                }
            }
        } else {
            if (!isFloat) num.negative = false;
            num.scale = 0;
        }
        break;
    }

    // From here both are places relative to the point, 1 being the units and 0 the first decimal.
    // For "#,##0.00" firstDigit becomes 4 - 3 = 1 and lastDigit 4 - 6 = -2: zeros are forced from
    // the units to the second decimal.
    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    // digPos is the place about to be written and counts down. A positive adjust is the number of
    // whole digits without a placeholder, a negative one the number of placeholders before the
    // first digit: 5 under "000" gives -2.
    int digPos = std::max(num.scale, decimalPos);
    int adjust = num.scale - decimalPos;
    int di = 0;
    bool decimalWritten = false;
    std::string piece;
    // Must run before digPos is lowered: the digit at place 4, the thousands, is followed by a
    // comma, the one at place 1 is not.
    auto separate = [&] {
        if (thousandSeps && digPos > 1 && (digPos - 1) % 3 == 0) piece += ',';
    };
    for (size_t i = section; i < format.size() && format[i] != ';'; ++i) {
        const char ch = format[i];
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            // Whole digits beyond the placeholders go before the first of them.
            for (; adjust > 0; --adjust, --digPos) {
                piece += di < num.count ? num.d[di++] : '0';
                separate();
            }
        }
        switch (ch) {
        case '#':
        case '0': {
            char c;
            // Placeholders ahead of the first digit print a zero from firstDigit on and nothing
            // before it, so 5 gives 005 under "000" and 5 under "##0".
            if (adjust < 0) {
                ++adjust;
                c = digPos <= firstDigit ? '0' : '\0';
            } else {
                // Once the digits are used up, zeros go on only as far as the last '0' of the
                // pattern: 1.5 under "0.0##" stays 1.5.
                c = di < num.count ? num.d[di++] : (digPos > lastDigit ? '0' : '\0');
            }
            if (c) {
                piece += c;
                separate();
            }
            --digPos;
            break;
        }
        case '.':
            // The point is written only if a decimal will follow, forced or left over, so 1 under
            // "0.##" prints 1 without a point.
            if (digPos == 0 && !decimalWritten &&
                (lastDigit < 0 || (decimalPos < digitCount && di < num.count))) {
                piece += '.';
                decimalWritten = true;
            }
            break;
        case ',':
            break;
        case '\'':
        case '"':
            for (++i; i < format.size() && format[i] != ch; ++i)
                piece += format[i];
            break;
        case '\\':
            if (i + 1 < format.size()) piece += format[++i];
            break;
        default:
            piece += ch;
            break;
        }
    }
    // A separate negative section brings its own marks: -5 under "0;(0)" prints (5), with no minus
    // added.
    if (num.negative && section == 0 && (num.scale != 0 || !piece.empty())) out += '-';
    out += piece;
}

// "F2" -> letter 'F', precision 2; false for anything that is not a letter and up to two digits
// (a custom pattern). Precision -1 when none is given.
bool StandardFormat(std::string_view format, char& letter, int& precision) {
    if (format.empty()) return false;
    const char first = format[0];
    if (!((first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z'))) return false;
    precision = -1;
    if (format.size() == 1) {
        letter = first;
        return true;
    }
    int value = 0;
    for (size_t i = 1; i < format.size(); ++i) {
        if (format[i] < '0' || format[i] > '9') return false;
        // Accumulation stops once the value reaches 1000, so a long run of digits cannot overflow;
        // what remains is still above 99, which AppendTo rejects.
        if (value < 1000) value = value * 10 + (format[i] - '0');
    }
    letter = first;
    precision = value;
    return true;
}

void AppendNonFinite(std::string& out, double d) {
    if (std::isnan(d))
        out += "NaN";
    else
        out += d > 0 ? "Infinity" : "-Infinity";
}

} // namespace

void FormatArg::AppendTo(std::string& out, std::string_view format) const {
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
        // A new stream takes the global locale, which could group digits or change the decimal
        // point.
        os.imbue(std::locale::classic());
        write_(os, u_.object);
        out += os.str();
        return;
    }
    case Kind::Signed:
    case Kind::Unsigned:
    case Kind::Float:
        break;
    }

    const bool isFloat = kind_ == Kind::Float;
    const bool negative = kind_ == Kind::Signed && u_.i < 0;
    // Negating as unsigned also covers the smallest int64_t, whose magnitude does not fit the
    // signed type.
    const uint64_t magnitude =
        kind_ == Kind::Signed ? (negative ? 0 - static_cast<uint64_t>(u_.i) : static_cast<uint64_t>(u_.i))
                              : u_.u;
    // Tested before the format is parsed, so NaN and the infinities print the same under any
    // format, even one that other floats reject.
    if (isFloat && !std::isfinite(u_.d)) return AppendNonFinite(out, u_.d);

    char letter = 0;
    int precision = -1;
    if (!StandardFormat(format, letter, precision)) {
        if (format.empty()) {
            if (isFloat) {
                const Digits n = FloatDigits(u_.d, single_, 0);
                // The limit grows with the digit count, so 9007199254740992 with its 16 digits
                // stays plain, while 1e15 has one digit and turns into 1E+15.
                return AppendGeneral(out, n, std::max(n.count, single_ ? 7 : 15));
            }
            const Digits n = IntegerDigits(negative, magnitude);
            // With the scale itself as limit, an integer never turns scientific.
            return AppendGeneral(out, n, n.scale);
        }
        // Custom patterns start from 7 or 15 significant digits, which removes binary noise: the
        // double 0.1 + 0.2 enters as 0.3.
        return AppendCustom(out, isFloat ? FloatDigits(u_.d, single_, single_ ? 7 : 15)
                                         : IntegerDigits(negative, magnitude),
                            isFloat, format);
    }
    if (precision > 99) Fail(format, "precision above 99");

    switch (letter) {
    case 'D':
    case 'd':
    case 'X':
    case 'x': {
        if (isFloat) Fail(format, "a floating-point number takes no integer format");
        char buf[32];
        std::to_chars_result r;
        if (letter == 'D' || letter == 'd') {
            if (negative) out += '-';
            r = std::to_chars(buf, buf + sizeof buf, magnitude);
        } else {
            uint64_t bits = kind_ == Kind::Signed ? static_cast<uint64_t>(u_.i) : u_.u;
            // Negative values were sign-extended to 64 bits; the mask cuts them to their own
            // width, so an int8_t of -1 gives FF. Eight bytes are left out because a shift by 64
            // is undefined.
            if (bytes_ < 8) bits &= (uint64_t{1} << (8 * bytes_)) - 1;
            r = std::to_chars(buf, buf + sizeof buf, bits, 16);
            if (letter == 'X')
                for (char* c = buf; c < r.ptr; ++c)
                    if (*c >= 'a') *c = static_cast<char>(*c - 'a' + 'A');
        }
        // Precision is the least number of digits and leaves out the sign: -5 under "D3" gives
        // -005.
        for (int i = static_cast<int>(r.ptr - buf); i < precision; ++i)
            out += '0';
        out.append(buf, r.ptr);
        return;
    }
    case 'F':
    case 'f':
    case 'N':
    case 'n': {
        const int decimals = precision < 0 ? 2 : precision;
        const bool grouped = letter == 'N' || letter == 'n';
        std::string text;
        if (isFloat) {
            // The longest result fits: a sign, 309 whole digits, a point and 99 decimals make 410
            // characters.
            char buf[420];
            auto r = std::to_chars(buf, buf + sizeof buf, u_.d, std::chars_format::fixed, decimals);
            text.assign(buf, r.ptr);
        } else {
            if (negative) text += '-';
            text += std::to_string(magnitude);
            if (decimals > 0) {
                text += '.';
                text.append(static_cast<size_t>(decimals), '0');
            }
        }
        if (grouped)
            AppendGroupedFixed(out, text);
        else
            out += text;
        return;
    }
    case 'G':
    case 'g':
    case 'R':
    case 'r': {
        const bool roundTrip = letter == 'R' || letter == 'r';
        if (roundTrip && !isFloat) Fail(format, "an integer takes no round-trip format");
        if (isFloat) {
            // Zero asks FloatDigits for the shortest form; "R" takes it whatever precision is
            // given, "G" when it has none or 0.
            const int significant = roundTrip || precision < 1 ? 0 : precision;
            const Digits n = FloatDigits(u_.d, single_, significant);
            return AppendGeneral(out, n, significant ? significant : std::max(n.count, single_ ? 7 : 15));
        }
        Digits n = IntegerDigits(negative, magnitude);
        // 1234 under "G2" is cut to "12" with scale 4, which exceeds the limit of 2 and prints
        // 1.2E+03.
        if (precision > 0) RoundDigits(n, precision);
        return AppendGeneral(out, n, precision > 0 ? precision : n.scale);
    }
    default:
        Fail(format, "not a numeric format");
    }
}

namespace Invariant {

// Text is appended as the scan advances and is not taken back on a throw, so out then holds what
// came before the error.
void AppendFormat(std::string& out, std::string_view format, std::span<const FormatArg> args) {
    constexpr int Limit = 1'000'000;
    const size_t n = format.size();
    size_t pos = 0;
    // Reports pos as it stands at the call; errors about a whole placeholder first set pos back to
    // its opening brace.
    auto fail = [&](const char* what) {
        Fail(format, std::string(what) + " at " + std::to_string(pos));
    };
    auto readNumber = [&]() {
        if (pos >= n || format[pos] < '0' || format[pos] > '9') fail("placeholder needs a number");
        int value = 0;
        while (pos < n && format[pos] >= '0' && format[pos] <= '9') {
            value = value * 10 + (format[pos] - '0');
            // Checked after each digit, so value stays below ten million and cannot overflow.
            if (value >= Limit) fail("number in placeholder too large");
            ++pos;
        }
        return value;
    };
    auto skipBlanks = [&] {
        while (pos < n && format[pos] == ' ')
            ++pos;
    };

    while (pos < n) {
        const char ch = format[pos];
        if (ch == '}') {
            if (pos + 1 < n && format[pos + 1] == '}') {
                out += '}';
                pos += 2;
                continue;
            }
            fail("unmatched '}'");
        }
        if (ch != '{') {
            const size_t next = std::min(format.find_first_of("{}", pos), n);
            out.append(format.substr(pos, next - pos));
            pos = next;
            continue;
        }
        // Doubled braces are consumed in pairs from the left: "{{0}}" prints {0}, while "{{0}"
        // ends in an unmatched brace and throws.
        if (pos + 1 < n && format[pos + 1] == '{') {
            out += '{';
            pos += 2;
            continue;
        }
        const size_t start = pos;
        ++pos;
        const int index = readNumber();
        skipBlanks();
        int alignment = 0;
        if (pos < n && format[pos] == ',') {
            ++pos;
            skipBlanks();
            const bool left = pos < n && format[pos] == '-';
            if (left) ++pos;
            alignment = readNumber();
            if (left) alignment = -alignment;
            skipBlanks();
        }
        std::string_view itemFormat;
        if (pos < n && format[pos] == ':') {
            const size_t begin = ++pos;
            // The first '}' ends the item format, so "{0:F1}}}" formats with F1 and then prints
            // one brace.
            while (pos < n && format[pos] != '}') {
                if (format[pos] == '{') fail("'{' inside a placeholder");
                ++pos;
            }
            itemFormat = format.substr(begin, pos - begin);
        }
        if (pos >= n || format[pos] != '}') {
            pos = start;
            fail("placeholder not closed");
        }
        ++pos;
        if (static_cast<size_t>(index) >= args.size()) {
            pos = start;
            fail(("index " + std::to_string(index) + " is beyond the " + std::to_string(args.size()) +
                  " values")
                     .c_str());
        }
        const size_t before = out.size();
        try {
            args[static_cast<size_t>(index)].AppendTo(out, itemFormat);
        } catch (const FormatException& e) {
            pos = start;
            fail((std::string(e.what()) + ", in the placeholder").c_str());
        }
        const size_t width = static_cast<size_t>(std::abs(alignment));
        const size_t written = out.size() - before;
        // Width is a minimum counted in bytes of out, and longer text is not cut. 42 under "{0,5}"
        // gets three blanks in front, under "{0,-5}" three behind.
        if (written < width) {
            if (alignment > 0)
                out.insert(before, width - written, ' ');
            else
                out.append(width - written, ' ');
        }
    }
}

std::string FormatList(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 8 * args.size());
    AppendFormat(out, format, args);
    return out;
}

} // namespace Invariant

} // namespace Engine
