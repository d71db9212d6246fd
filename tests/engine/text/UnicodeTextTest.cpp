/*
 * Checks the text layer from raw code units up to fonts, and the mapping from locale to language.
 * Most tests feed literals through a stateless call and compare the result unit by unit, so the
 * expected strings are spelled as escapes. The reorderer is an object with a set-up that can fail,
 * which its callers can query. The built-in font resolver and the application configuration are
 * static state shared by the whole process, so the tests that replace them put the defaults back
 * before they end.
 */
#include "engine/io/Application.h"
#include "engine/io/SystemLanguage.h"
#include "engine/text/BidiReorderer.h"
#include "engine/text/Font.h"
#include "engine/text/FreeTypeFont.h"
#include "engine/text/Regex.h"
#include "engine/text/Utf.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;
using namespace Engine::Text;

TEST(Utf, ConversionsReplaceMalformedInputAndKeepPairs) {
    // Two bytes become one unit for U+00E9, and four bytes become the surrogate pair D83D DE00 for
    // U+1F600, so the result has four units in all.
    EXPECT_EQ(Utf8ToUtf16("a\xC3\xA9\xF0\x9F\x98\x80"), std::u16string(u"a\u00E9\U0001F600"));
    // A truncated sequence and a stray continuation byte each become one replacement character.
    EXPECT_EQ(Utf8ToUtf16("x\xE2\x82"), std::u16string(u"x\uFFFD"));
    EXPECT_EQ(Utf8ToUtf16("\x80y"), std::u16string(u"\uFFFDy"));
    EXPECT_EQ(Utf16ToUtf8(u"\U0001F600\u00E9"), "\xF0\x9F\x98\x80\xC3\xA9");
    // The array is passed without a length, so the closing 0 ends the string. D800 is a high
    // surrogate followed by 'b' instead of a low one, which leaves it without a partner.
    const char16_t lone[] = {u'a', 0xD800, u'b', 0};
    // EF BF BD is U+FFFD in UTF-8. The literal is split before "b" because a \x escape takes in
    // every hex digit that follows, and b is one.
    EXPECT_EQ(Utf16ToUtf8(lone), "a\xEF\xBF\xBD" "b");
}

TEST(Utf, WhiteSpaceIsUnicodesProperty) {
    // The no-break space U+00A0 and the next-line control U+0085 count as white space too, which
    // an ASCII test would miss.
    for (char32_t c : {U' ', U'\t', U'\n', U'\u00A0', U'\u2003', U'\u3000', U'\u0085'})
        EXPECT_TRUE(IsWhiteSpace(c)) << static_cast<int>(c);
    // U+200B is called a zero width space but doesn't have Unicode's White_Space property, so it
    // must not count.
    for (char32_t c : {U'a', U'\u200B', U'\u200F', U'_'})
        EXPECT_FALSE(IsWhiteSpace(c)) << static_cast<int>(c);
}

TEST(BidiReorderer, ReordersEachParagraphForDisplay) {
    // The last case has 29 units (26 letters, a space and two Hebrew letters), so a size of 16
    // makes it the one that doesn't fit.
    BidiReorderer bidi(16);
    ASSERT_TRUE(bidi.IsReady());
    struct Case {
        std::u16string logical, visual;
    };
    // In the bracket case, plain reversal would give ")", bet, "(", alef. Swapping each bracket
    // for its mirror image then gives "(", bet, ")", alef, which reads correctly from the right.
    const Case cases[] = {
        {u"Hello, world", u"Hello, world"},
        // Hebrew alef bet gimel in logical order comes out reversed.
        {u"\u05D0\u05D1\u05D2", u"\u05D2\u05D1\u05D0"},
        // Each line is a paragraph with its own direction.
        {u"\u05D0\u05D1\nab", u"\u05D1\u05D0\nab"},
        // Digits keep their order inside right-to-left text; brackets are mirrored.
        {u"\u05D0 12 \u05D1", u"\u05D1 12 \u05D0"},
        {u"\u05D0(\u05D1)", u"(\u05D1)\u05D0"},
        // Longer than the pre-sized object: a temporary one serves.
        {u"abcdefghijklmnopqrstuvwxyz \u05D0\u05D1", u"abcdefghijklmnopqrstuvwxyz \u05D1\u05D0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bidi.Reorder(c.logical), c.visual) << Utf16ToUtf8(c.logical);
}

TEST(BidiReorderer, ShapesArabicIntoPresentationFormsWithLamAlef) {
    BidiReorderer bidi;
    // Beh alone is its isolated form; lam followed by alef becomes one ligature.
    EXPECT_EQ(BidiReorderer::Shape(u"\u0628"), std::u16string(u"\uFE8F"));
    EXPECT_EQ(BidiReorderer::Shape(u"\u0644\u0627"), std::u16string(u"\uFEFB"));
    // Seen: beh, seen, meem: initial, medial, final forms, then reversed for display.
    const std::u16string visual = bidi.Reorder(u"\u0628\u0633\u0645");
    // Shaping gives FE91 FEB4 FEE2 in logical order, and reversal puts the final meem first.
    // Shaping has to come before reversal, because a letter's form depends on its logical
    // neighbours.
    EXPECT_EQ(visual, std::u16string(u"\uFEE2\uFEB4\uFE91"));
}

TEST(BidiReorderer, AFailedSetUpIsReportedAndLeavesTextAsItIs) {
    // This has to come before the constructor, since IsReady already reports the failure right
    // after construction.
    BidiReorderer::FailNextSetupForTests(true);
    BidiReorderer bidi;
    EXPECT_FALSE(bidi.IsReady());
    EXPECT_FALSE(bidi.SetupError().empty());
    EXPECT_EQ(bidi.Reorder(u"\u05D0\u05D1"), std::u16string(u"\u05D0\u05D1"));
}

TEST(Regex, ReplacesEveryMatchLiterally) {
    // The first alternative takes plain opening and closing tags such as <b> and </color>. The
    // second takes tags with a value: a # word, quoted or not, or digits. Replace without a second
    // argument removes the matches.
    const Regex tags(u"(<\\/?\\w+>)|(<\\w+=(\"?#\\w+\"?|\\d+)>)");
    EXPECT_EQ(tags.Replace(u"a <b>bold</b> <color=#ff0000>red</color> <size=12>x</size>"),
              std::u16string(u"a bold red x"));
    EXPECT_TRUE(tags.IsMatch(u"<i>"));
    // The pattern wants a word character or a slash directly after "<", so comparison signs with
    // spaces around them stay in the text.
    EXPECT_FALSE(tags.IsMatch(u"a < b > c"));
    // "$1" and the backslash have no special meaning in the replacement: each "o" of "foo" turns
    // into the same three characters.
    EXPECT_EQ(Regex(u"o").Replace(u"foo", u"$1\\"), std::u16string(u"f$1\\$1\\"));
    EXPECT_THROW(Regex(u"(unclosed"), std::invalid_argument);
}

TEST(Fonts, TheBuiltinDefaultIsDejaVuSansNamedArial) {
    FontPtr font = Fonts::GetBuiltinResource("Arial.ttf");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->name(), "Arial");
    EXPECT_TRUE(font->dynamic());
    EXPECT_GT(font->lineHeight(), 0.f);
    EXPECT_EQ(Fonts::GetBuiltinResource("Arial.ttf"), font); // loaded once
    EXPECT_EQ(Fonts::GetBuiltinResource("Missing.ttf"), nullptr);

    EXPECT_TRUE(font->HasCharacter(u'A'));
    EXPECT_TRUE(font->HasCharacter(u'\u0628')); // Arabic
    EXPECT_FALSE(font->HasCharacter(0xD83D));   // a surrogate unit
    EXPECT_FALSE(font->HasCharacter(u'\uE000')); // private use

    CharacterInfo small, large, bold;
    ASSERT_TRUE(font->GetCharacterInfo(u'W', small, 10, FontStyle::Normal));
    ASSERT_TRUE(font->GetCharacterInfo(u'W', large, 40, FontStyle::Normal));
    ASSERT_TRUE(font->GetCharacterInfo(u'W', bold, 40, FontStyle::Bold));
    EXPECT_GT(small.advance, 0);
    // Four times the size should give about four times the advance; asking for more than three
    // times leaves room for rounding.
    EXPECT_GT(large.advance, 3 * small.advance);
    EXPECT_GT(large.glyphHeight, 0);
    EXPECT_GE(bold.advance, large.advance); // the bold face, or the regular one when not installed
    // small still holds the values of the 10-size "W", so the zero advance checked next shows that
    // a failed lookup clears its output.
    EXPECT_FALSE(font->GetCharacterInfo(u'\uE000', small, 10, FontStyle::Normal));
    EXPECT_EQ(small.advance, 0);
    EXPECT_TRUE(font->RequestCharacters(u"abc", 12, FontStyle::Italic));
    // A font opened directly has an id of its own and isn't mistaken for the built-in one.
    EXPECT_NE(Fonts::GetBuiltinResource("Arial.ttf")->id(), FreeTypeFont::Open("DejaVu Sans", "Other")->id());
}

TEST(Fonts, AFamilyFontconfigDoesNotHaveIsMissing) {
    // Fontconfig normally answers an unknown family with its closest substitute; Open must return
    // null instead of passing that substitute off as the family.
    EXPECT_EQ(FreeTypeFont::Open("No Such Family Anywhere", "X"), nullptr);
    // The replaced resolver must take effect even if an earlier call has already loaded this font.
    Fonts::SetBuiltinResolverForTests([](std::string_view) { return FontPtr(); });
    EXPECT_EQ(Fonts::GetBuiltinResource("Arial.ttf"), nullptr);
    // A null resolver brings the normal lookup back. Without this, later tests in the same process
    // would get no built-in font.
    Fonts::SetBuiltinResolverForTests(nullptr);
    EXPECT_NE(Fonts::GetBuiltinResource("Arial.ttf"), nullptr);
}

TEST(SystemLanguage, TheLocaleNamesTheLanguage) {
    struct Case {
        const char* locale;
        const char* language;
    };
    // For Chinese the region decides between the two scripts: CN and SG give simplified, TW, HK
    // and MO traditional. A hyphen separates as well as an underscore, and an unlisted or empty
    // locale gives "Unknown".
    const Case cases[] = {
        {"de_DE", "German"},          {"en", "English"},           {"zh_CN", "ChineseSimplified"},
        {"zh_SG", "ChineseSimplified"}, {"zh_TW", "ChineseTraditional"}, {"zh_HK", "ChineseTraditional"},
        {"zh_MO", "ChineseTraditional"}, {"zh_Hant_TW", "ChineseTraditional"}, {"nb_NO", "Norwegian"},
        {"nn", "Norwegian"},          {"no", "Norwegian"},         {"he_IL", "Hebrew"},
        {"ar-SA", "Arabic"},          {"pt_BR", "Portuguese"},     {"hi_IN", "Unknown"},
        {"ms_MY", "Unknown"},         {"xx", "Unknown"},           {"", "Unknown"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(SystemLanguageName(SystemLanguageFromLocale(c.locale)), c.language) << c.locale;

    // The encoding suffix after the dot isn't part of the locale name that is reported.
    Application::Configure({{}, {}, "tr_TR.UTF-8"});
    EXPECT_EQ(Application::systemLocaleName(), "tr_TR");
    EXPECT_EQ(Application::systemLanguageValue(), Engine::SystemLanguage::Turkish);
    // The configuration is static, so the default is put back to keep Turkish from reaching other
    // tests.
    Application::Configure({});
}

} // namespace
