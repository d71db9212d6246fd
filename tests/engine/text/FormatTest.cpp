/*
 * Checks number formatting and parsing that must give the same text whatever the process locale
 * is. Most tests are tables whose rows pair an input with its expected result, and a loop runs
 * each row and names it on failure. Formatting is tested first on single values, then inside
 * composite strings with placeholders, then on strings that must throw. Parsing is tested through
 * TryParse, which reports a result code, and through the Parse functions, which return the value
 * or throw.
 */
#include "engine/text/Format.h"
#include "engine/text/Parse.h"

#include <gtest/gtest.h>

#include <locale>
#include <limits>

namespace {

using Engine::FormatArg;
using Engine::FormatException;
using namespace Engine::Invariant;

TEST(InvariantFormatTest, NumbersInTheirFormats) {
    struct Row {
        FormatArg value;
        const char* format;
        const char* expected;
    };
    // The switch to an exponent also depends on how many digits the value needs. 1e7f has eight
    // integer digits but one significant digit and becomes 1E+07, while 16777216.0f needs all
    // eight and stays plain. Hexadecimal output follows the width of the argument's type: -1 gives
    // 8 digits as an int and 16 as an int64_t.
    const Row rows[] = {
        // default forms: shortest round trip, exponent beyond 15 (7 for floats) digits and below 1E-4
        {0.1, "", "0.1"},
        {0.1f, "", "0.1"},
        {1.0 / 3, "", "0.3333333333333333"},
        {1e15, "", "1E+15"},
        {1e14, "", "100000000000000"},
        {123456789012345680.0, "", "1.2345678901234568E+17"},
        {1e7f, "", "1E+07"},
        {16777216.0f, "", "16777216"},
        {0.0001, "", "0.0001"},
        {0.00001, "", "1E-05"},
        {-0.0, "", "-0"},
        {-12.5, "", "-12.5"},
        {std::numeric_limits<double>::quiet_NaN(), "F2", "NaN"},
        {-std::numeric_limits<double>::infinity(), "", "-Infinity"},
        {int64_t{-9223372036854775807 - 1}, "", "-9223372036854775808"},
        {uint64_t{18446744073709551615u}, "", "18446744073709551615"},
        // fixed and grouped
        {1.25, "F1", "1.2"},
        {1.35, "F1", "1.4"},
        {999.96f, "F1", "1000.0"},
        {-0.001, "F2", "-0.00"},
        {5, "F1", "5.0"},
        {3.14159, "F", "3.14"},
        {1234567.891, "N2", "1,234,567.89"},
        {-1234567, "N0", "-1,234,567"},
        {7, "D3", "007"},
        {-7, "D3", "-007"},
        {255, "X4", "00FF"},
        {255, "x", "ff"},
        {-1, "X", "FFFFFFFF"},
        {int64_t{-1}, "X", "FFFFFFFFFFFFFFFF"},
        // general with significant digits
        {123456.0, "G3", "1.23E+05"},
        {1.5, "G5", "1.5"},
        {0.000012345, "G2", "1.2E-05"},
        {12345, "G3", "1.23E+04"},
        {0.1f, "R", "0.1"},
        // custom patterns
        {5, "0,0", "05"},
        {1234567, "0,0", "1,234,567"},
        {0, "0,0", "00"},
        {-5, "00", "-05"},
        {7, "00", "07"},
        {123, "00", "123"},
        {2.5, "0", "3"},
        {0.125, "0.00", "0.13"},
        {5.0, "0.#", "5"},
        {5.5, "0.#", "5.5"},
        {1234.5, "#,##0.00", "1,234.50"},
        {5, "#,##0", "5"},
        {5, "0,000", "0,005"},
        {1234567, "0,,", "1"},
        {0.256, "0%", "26%"},
        {-3, "0;(0)", "(3)"},
        {0, "0;(0);'zero'", "zero"},
        {42, "'#'0\\#", "#42#"},
    };
    // Ties are resolved differently by the two families of formats. F1 takes 1.25 to the even
    // digit, 1.2, while the custom patterns round away from zero: 2.5 gives 3 and 0.125 gives
    // 0.13. 1.35 is no tie, because the nearest double lies slightly above it. In custom patterns
    // each trailing comma divides by 1000, so "0,," turns 1234567 into 1.
    for (const Row& row : rows)
        EXPECT_EQ(row.value.ToString(row.format), row.expected) << "format '" << row.format << "'";
}

TEST(InvariantFormatTest, CompositeFormats) {
    EXPECT_EQ(Format("{0} / {1}", 3, 10), "3 / 10");
    EXPECT_EQ(Format("{0:F1}{1}", 1.5, "K"), "1.5K");
    EXPECT_EQ(Format("{0:00}:{1:00}", 4, 7), "04:07");
    // After the colon a comma belongs to the number pattern, not to the alignment, and the #
    // behind the closing brace is plain text.
    EXPECT_EQ(Format("{0:0,0}#", 12345), "12,345#");
    // A positive width pads on the left and a negative one on the right; a space before the width
    // is allowed.
    EXPECT_EQ(Format("[{0,5}|{1,-4}|{0, 3}]", 42, "ab"), "[   42|ab  | 42]");
    // Doubled braces stand for single ones and are read from the left: "{{", then "{0}", then
    // "}}".
    EXPECT_EQ(Format("{{{0}}} }}{{", true), "{True} }{");
    // A null argument produces no text, so only the character in the middle remains.
    EXPECT_EQ(Format("{1}{0}{1}", 'a', nullptr), "a");
    EXPECT_EQ(Format("{0:F2} is text", "x"), "x is text"); // the format part is ignored for text
    EXPECT_EQ(Format("no placeholders"), "no placeholders");
    EXPECT_EQ(Format("{0,8:F2}", -1.5), "   -1.50");
}

TEST(InvariantFormatTest, BadFormatsThrowNamingTheFormat) {
    // The loop passes a single double to each of these. That is why "{1}" fails as an index out of
    // range, and "{0:D2}" fails although D works for the integers above.
    const char* bad[] = {
        "{1}",     "{0",         "{0:F1",   "{ 0}", "{-1}",  "{x}", "a } b", "{", "}",
        "{0,}",    "{0,-}",      "{0:{}",   "{0,1000000}",  "{1000000}", "{0:Q}", "{0:D2}",
        "{0:F100}", "{0 ,x}",
    };
    for (const char* format : bad) {
        try {
            Format(format, 1.5);
            ADD_FAILURE() << "no exception for " << format;
        } catch (const FormatException& e) {
            EXPECT_NE(std::string(e.what()).find(format), std::string::npos) << e.what();
        }
    }
    // The largest alignment accepted; 1000000 is among the refused formats above.
    EXPECT_EQ(Format("{0,999999}", 1).size(), 999999u);
}

struct Meters {
    double value;
};
// Has to be in the same namespace as Meters, so that lookup by argument type finds it from inside
// the formatting code.
std::ostream& operator<<(std::ostream& os, const Meters& m) {
    return os << m.value << " m";
}

// A process locale with a decimal comma changes neither numbers nor streamed objects.
TEST(InvariantFormatTest, IgnoresTheProcessLocale) {
    struct CommaPoint : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    // The new locale owns the facet and deletes it. The previous global locale is put back at the
    // end, and the checks between are EXPECT and not ASSERT, so a failure can't skip that step.
    const std::locale saved = std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
    EXPECT_EQ(Format("{0} {1:F1} {2:N0} {3}", 0.5, 2.25, 1234567, Meters{1.5}), "0.5 2.2 1,234,567 1.5 m");
    EXPECT_EQ(ParseDouble("1.5"), 1.5);
    std::locale::global(saved);
}

TEST(InvariantParseTest, Integers) {
    struct Row {
        const char* text;
        ParseResult result;
        int64_t value;
    };
    // The whole text is checked before its range: twenty nines followed by an x are malformed, not
    // an overflow. Surrounding white space is accepted, but a space or comma inside is not.
    const Row rows[] = {
        {"42", ParseResult::Ok, 42},
        {"  -17\t\n", ParseResult::Ok, -17},
        {"+8", ParseResult::Ok, 8},
        {"2147483647", ParseResult::Ok, 2147483647},
        {"-2147483648", ParseResult::Ok, -2147483648LL},
        {"2147483648", ParseResult::Overflow, 0},
        {"-2147483649", ParseResult::Overflow, 0},
        {"99999999999999999999x", ParseResult::Malformed, 0},
        {"", ParseResult::Malformed, 0},
        {"-", ParseResult::Malformed, 0},
        {"1.0", ParseResult::Malformed, 0},
        {"1e3", ParseResult::Malformed, 0},
        {"0x10", ParseResult::Malformed, 0},
        {"1 2", ParseResult::Malformed, 0},
        {"1,000", ParseResult::Malformed, 0},
    };
    for (const Row& row : rows) {
        int32_t v = -1;
        EXPECT_EQ(TryParse(row.text, v), row.result) << row.text;
        // The output starts at -1 and must still be -1 after a failure, so a caller's default
        // survives a bad input.
        EXPECT_EQ(v, row.result == ParseResult::Ok ? row.value : -1) << row.text;
    }
    int64_t big = 0;
    EXPECT_EQ(TryParse("-9223372036854775808", big), ParseResult::Ok);
    EXPECT_EQ(big, std::numeric_limits<int64_t>::min());
    EXPECT_EQ(TryParse("9223372036854775808", big), ParseResult::Overflow);
    EXPECT_EQ(ParseInt64(" 638000000000000000 "), 638000000000000000LL);
    // The throwing forms keep the two failures apart: a number out of range gives
    // OverflowException, text that is no number FormatException.
    EXPECT_THROW(ParseInt32("4000000000"), Engine::OverflowException);
    EXPECT_THROW(ParseInt32("twelve"), FormatException);
}

TEST(InvariantParseTest, FloatsAndBooleans) {
    struct Row {
        const char* text;
        ParseResult result;
        double value;
    };
    // Unlike the integer parser, this one accepts group commas, though not at the very start. A
    // value too small for a double reads as zero and is Ok, while one too large is an Overflow.
    const Row rows[] = {
        {"1.5", ParseResult::Ok, 1.5},
        {" -0.25 ", ParseResult::Ok, -0.25},
        {".5", ParseResult::Ok, 0.5},
        {"5.", ParseResult::Ok, 5.0},
        {"+2e3", ParseResult::Ok, 2000.0},
        {"1,000.5", ParseResult::Ok, 1000.5},
        {"1e-400", ParseResult::Ok, 0.0},
        {"1e400", ParseResult::Overflow, 0},
        {"inf", ParseResult::Malformed, 0},
        {"-Infinity", ParseResult::Malformed, 0},
        {"nan", ParseResult::Malformed, 0},
        {"0x1p3", ParseResult::Malformed, 0},
        {",5", ParseResult::Malformed, 0},
        {"1e", ParseResult::Malformed, 0},
        {".", ParseResult::Malformed, 0},
        {"1.5f", ParseResult::Malformed, 0},
        {"", ParseResult::Malformed, 0},
    };
    for (const Row& row : rows) {
        double v = -1;
        EXPECT_EQ(TryParse(row.text, v), row.result) << row.text;
        EXPECT_EQ(v, row.result == ParseResult::Ok ? row.value : -1) << row.text;
    }
    float f = 0;
    EXPECT_EQ(TryParse("0.1", f), ParseResult::Ok);
    EXPECT_EQ(f, 0.1f);
    EXPECT_EQ(TryParse("3.5e38", f), ParseResult::Overflow); // beyond a float, not a double
    // This decimal lies slightly above the exact largest float but rounds to it, so it must not
    // count as an overflow.
    EXPECT_EQ(ParseFloat("3.4028235e38"), std::numeric_limits<float>::max());

    for (const char* yes : {"True", "true", " TRUE "})
        EXPECT_TRUE(ParseBool(yes)) << yes;
    EXPECT_FALSE(ParseBool("fAlSe"));
    bool b = true;
    // Only the two words count, in any letter case; numbers and longer words are refused.
    for (const char* no : {"1", "yes", "", "Truee"})
        EXPECT_EQ(TryParse(no, b), ParseResult::Malformed) << no;
    EXPECT_THROW(ParseBool("maybe"), FormatException);
}

} // namespace
