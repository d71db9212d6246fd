/*
 * Checks the text helpers with tables of input and expected output: changing case by culture,
 * finding right-to-left characters in UTF-16, and deciding whether a font can draw a text or the
 * default font must step in. The default font and the built-in font resolver are shared static
 * state, so the font tests reset or restore them when done. FakeFont counts its queries and
 * LogCapture collects the messages, which lets the tests check work that was avoided and warnings
 * that were held back.
 */
#include "sdk/services/text/FontUtility.h"
#include "sdk/services/text/TextUtility.h"

#include "engine/text/Utf.h"
#include "sdk/core/locator/Exceptions.h"
#include "sdk/core/logging/Log.h"
#include "tests/testkit/FakeFont.h"
#include "tests/testkit/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using Velmora::Globalization::CultureInfo;
using Velmora::Utility::FontUtility;
using Velmora::Utility::TextCaseFormat;
using Velmora::Utility::TextUtility;

CultureInfo Culture(const char* name) {
    return CultureInfo::GetCultureOrInvariant(name);
}

TEST(TextUtility, CaseFormatsFollowTheCulture) {
    struct Case {
        std::string text;
        TextCaseFormat format;
        const char* culture;
        std::string expected;
    };
    const Case cases[] = {
        {"MiXed i", TextCaseFormat::Raw, "tr-TR", "MiXed i"},
        {"istanbul", TextCaseFormat::UpperCase, "tr-TR", "İSTANBUL"},
        {"istanbul", TextCaseFormat::UpperCase, "en-US", "ISTANBUL"},
        {"straße", TextCaseFormat::UpperCase, "de-DE", "STRASSE"},
        {"IŞIK", TextCaseFormat::LowerCase, "tr-TR", "ışık"},
        {"HELLO", TextCaseFormat::LowerCase, "en-US", "hello"},
        {"hELLO wORLD", TextCaseFormat::TitleCase, "en-US", "Hello World"},
        {"istanbul iyi", TextCaseFormat::TitleCase, "tr-TR", "İstanbul İyi"},
        {"  hello WORLD. how ARE you", TextCaseFormat::SentenceCase, "en-US", "Hello world. How are you"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextUtility::ToCase(c.text, c.format, Culture(c.culture)), c.expected) << c.text;
    // A value outside the enumeration throws instead of passing the text through as Raw does.
    EXPECT_THROW(TextUtility::ToCase("x", static_cast<TextCaseFormat>(9), Culture("en-US")),
                 Velmora::ArgumentOutOfRangeException);
    EXPECT_EQ(TextUtility::GetNonWrappedVisualStringFromBdiString("ab", true, TextCaseFormat::UpperCase,
                                                                  Culture("en-US")),
              "AB");
}

TEST(TextUtility, SentenceCaseSplitsAtTheDelimiter) {
    struct Case {
        std::string text, delimiter, expected;
    };
    // Blanks after a delimiter are kept and skipped when looking for the letter to raise, so "a.
    // b." becomes "A.  B.". The empty piece in "x..y" survives as two dots, and a text of blanks
    // alone becomes empty.
    const Case cases[] = {
        {"   ", ".", ""},
        {"", ".", ""},
        {"no delimiter here", ".", "No delimiter here"},
        {"one. two.", ".", "One. Two."},
        {"a.  b.", ".", "A.  B."},
        {"ONE! tWo", "!", "One! Two"},
        {"x..y", ".", "X..Y"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextUtility::ToSentenceCase(c.text, c.delimiter, Culture("en-US")), c.expected) << c.text;
}

TEST(TextUtility, RightToLeftDetectionFollowsTheTable) {
    struct Case {
        std::u16string text;
        bool rightToLeft;
    };
    // Several rows sit at the edges of a range: U+05BD is out and U+05BE is in, U+10B73 is out and
    // U+10B78 is in. A single match is enough, and the empty text has none.
    const Case cases[] = {
        {u"abc", false},
        {u"ab\u05D0", true},
        {u"\u05BD", false}, // a Hebrew mark, below the table
        {u"\u05BE", true},
        {u"\u200F", true},
        {u"\u0660\u0661\u0669", false}, // Arabic-Indic digits
        {u"\U00010900", true},
        {u"\U00010B73", false},
        {u"\U00010B78", true},
        {u"\U00010B80", false},
        {u"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextUtility::IsAnyCharacterRightToLeft(c.text), c.rightToLeft)
            << Engine::Text::Utf16ToUtf8(c.text);
    // One character in two units, 0xD802 and 0xDD00. Index 0 reads the pair as a whole, while
    // index 1 lands on its second half and answers false.
    const std::u16string pair = u"\U00010900";
    EXPECT_TRUE(TextUtility::IsCharacterRAndAlCat(pair, 0));
    EXPECT_FALSE(TextUtility::IsCharacterRAndAlCat(pair, 1)); // the low surrogate
    EXPECT_FALSE(TextUtility::IsCharacterRAndAlCat(pair, 5)); // beyond the text
    EXPECT_TRUE(TextUtility::IsAnyCharacterRightToLeft(std::string("x\u05D0")));
}

TEST(TextUtility, ALoneSurrogateIsLoggedWithItsDumpAndAnswersFalse) {
    Testkit::LogCapture log;
    Velmora::Log::ResetForTests();
    // The closing zero is needed because the view is built from a bare pointer and ends there. The
    // lone surrogate comes before the Hebrew letter, so the scan fails first and the answer is
    // false in spite of that letter.
    const char16_t text[] = {u'a', 0xD83D, u'\u05D0', 0};
    EXPECT_FALSE(TextUtility::IsAnyCharacterRightToLeft(std::u16string_view(text)));
    EXPECT_EQ(log.Count(Engine::LogSeverity::Error), 1);
    // The readable copy shows the broken unit as U+FFFD, so the hex dump is what preserves its
    // value, D83D.
    EXPECT_TRUE(log.Contains("Exception in Right-To-Left text validation.\nOriginal string:\na\uFFFD\u05D0\n"
                             "Hex string dump:\n61 D83D 5D0\nInner exception:\n"));
    const char16_t lonely[] = {0xD800, 0};
    EXPECT_FALSE(TextUtility::IsCharacterRAndAlCat(std::u16string_view(lonely), 0));
}

TEST(FontUtility, SomeUnitsAlwaysPassAndTheFirstMissingOneWarnsOnce) {
    Testkit::LogCapture log;
    Velmora::Log::ResetForTests();
    auto font = std::make_shared<Testkit::FakeFont>();
    font->Add(u"ab", 5);
    for (char16_t c : {u'\t', u'\n', u'\r', u'\x7F', u'\u00A0', u'\u2019'})
        EXPECT_TRUE(FontUtility::FontHasCharacter(*font, c)) << static_cast<int>(c);
    // Control characters, the no-break space and the right single quote are accepted without
    // asking the font, which has just a and b.
    EXPECT_EQ(font->hasCharacterQueries, 0);
    EXPECT_FALSE(FontUtility::FontHasCharacter(*font, u'c'));

    auto fallback = std::make_shared<Testkit::FakeFont>("Fallback");
    FontUtility::SetDefaultFont(fallback);
    // The emoji is not held against the font, as the same text without the blank passes below. The
    // blank is what brings in the fallback.
    EXPECT_EQ(FontUtility::ValidateText(font, std::u16string(u"ab\U0001F600 a")), fallback); // the blank
    // Removes the warning about the blank. Of x and y, both missing in the last text, just x is
    // reported, hence one warning.
    log.Clear();
    EXPECT_EQ(FontUtility::ValidateText(font, std::u16string(u"ab\U0001F600")), font);
    EXPECT_EQ(FontUtility::ValidateText(font, std::string("axyb")), fallback);
    EXPECT_EQ(log.Count(Engine::LogSeverity::Warning), 1);
    EXPECT_TRUE(log.Contains("Unsupported character x (120) in text \"axyb\""));
    // Drops the fallback, which later tests would otherwise receive as the default font.
    FontUtility::ResetForTests();
}

TEST(FontUtility, AMissingDefaultFontIsLookedForAgainOnTheNextRead) {
    FontUtility::ResetForTests();
    // With a resolver that finds nothing the default is null. That result must not be remembered,
    // or the read after the resolver is restored would still give null.
    Engine::Fonts::SetBuiltinResolverForTests([](std::string_view) { return Engine::FontPtr(); });
    EXPECT_EQ(FontUtility::DefaultFont(), nullptr);
    Engine::Fonts::SetBuiltinResolverForTests(nullptr);
    Engine::FontPtr found = FontUtility::DefaultFont();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->name(), "Arial");
    // Once found, the font is kept: a second read gives the same object.
    EXPECT_EQ(FontUtility::DefaultFont(), found);
    FontUtility::ResetForTests();
}

} // namespace
