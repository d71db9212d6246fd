/*
 * Drives a LocalizedLabelController against a FakeLabel whose FakeFont has known advances, so
 * widths, line breaks and scales can be worked out by hand. A test starts the localization service
 * with a device locale, ties a controller to the label with Initialize, then sets a key or a plain
 * text. The controller writes text, font and scale into the label, and the checks read them back
 * there. The order matters: without a started service core or an active label the text is kept but
 * stays dirty. The last test swaps the fake for the built-in Arial to check real Arabic shaping.
 */
#include "sdk/services/localization/LocalizedLabelController.h"

#include "engine/text/Utf.h"
#include "sdk/core/locator/Exceptions.h"
#include "sdk/services/text/FontUtility.h"
#include "tests/sdk/services/localization/LocalizationFixture.h"
#include "tests/testkit/FakeFont.h"
#include "tests/testkit/FakeLabel.h"

#include <cmath>

namespace {

using namespace Velmora::Localization;
using namespace Velmora::Localization::Internal;
using Engine::Text::Utf16ToUtf8;
using LocalizationTests::LocalizationFixture;

using Testkit::FakeLabel;

class LocalizedLabelControllerTest : public LocalizationFixture {
protected:
    // The base SetUp runs first. Most glyphs get advance 10, so a width is ten times the letter
    // count. The right-to-left mark U+200F gets 0 and adds nothing to a line.
    void SetUp() override {
        LocalizationFixture::SetUp();
        font->AddAscii(10).Add(u"\u05D0\u05D1\u05D2\u05D3\u05D4\u05D5", 10).Add(u"\u200F", 0);
        font->Add(u"\u4F60\u597D\u4E16\u754C\u518D\u89C1\uFF0C", 10);
        // The joined Arabic forms are 15 wide while the plain letters are 10, so a measured width
        // tells which form was used: 20 for lam and alef as typed, 15 for the single ligature
        // U+FEFB.
        font->Add(u"\u0644\u0627", 10).Add(u"\uFEFB\uFEDF\uFE8E", 15);
        label.font = font;
    }
    std::shared_ptr<Testkit::FakeFont> font = std::make_shared<Testkit::FakeFont>("Fake");
    FakeLabel label;
};

// Widths follow from advance 10. "aaaa bbbb" is 90 and fits into 100, while a third word would
// make 140, hence four lines. With at most two lines, "aaaa bbbb cccc dddd" is 190 wide and
// shrinks by 100/190. Ten unbroken letters in a box of 50 give 0.5. Six ideographic glyphs take 60
// of 70, so the break falls after the second comma. A zero, negative or NaN width gives scale 0
// but keeps the text.
TEST_F(LocalizedLabelControllerTest, LayoutFollowsTheTableOfCases) {
    StartWith("en_US", Node());
    struct Case {
        std::string name;
        std::u16string text;
        float maxWidth, maxHeight;
        bool resize;
        WrapMode wrap;
        int maxWrapLines;
        std::u16string output;
        float scale;
    };
    const Case cases[] = {
        {"resize off", u"a   b", 10, 10, false, WrapMode::Allowed, 0, u"a b", 1.f},
        {"fits", u"ab cd", 1000, 1000, true, WrapMode::Allowed, 0, u"ab cd", 1.f},
        {"not allowed", u"abcdefghij", 50, 1000, true, WrapMode::NotAllowed, 0, u"abcdefghij", 0.5f},
        {"wrapped", u"aaaa bbbb cccc dddd eeee ffff gggg hhhh", 100, 1000, true, WrapMode::Allowed, 0,
         u"aaaa bbbb\ncccc dddd\neeee ffff\ngggg hhhh", 1.f},
        {"two lines at most", u"aaaa bbbb cccc dddd eeee ffff gggg hhhh", 100, 1000, true, WrapMode::Allowed, 2,
         u"aaaa bbbb cccc dddd\neeee ffff gggg hhhh", 100.f / 190.f},
        {"ideographic commas", u"\u4F60\u597D\uFF0C\u4E16\u754C\uFF0C\u518D\u89C1", 70, 1000, true,
         WrapMode::Allowed, 0, u"\u4F60\u597D\uFF0C\u4E16\u754C\uFF0C\n\u518D\u89C1", 1.f},
        {"no width", u"ab", 0, 1000, true, WrapMode::Allowed, 0, u"ab", 0.f},
        {"negative width", u"ab", -5, 1000, true, WrapMode::Allowed, 0, u"ab", 0.f},
        {"no box at all", u"ab", NAN, NAN, true, WrapMode::Allowed, 0, u"ab", 0.f},
        {"bold tag", u"<b>ab</b> c", 1000, 1000, true, WrapMode::Allowed, 0, u"<b>ab</b> c", 1.f},
        {"hebrew lines", u"\u05D0\u05D1 \u05D2\u05D3\n\u05D4\u05D5", 1000, 1000, true, WrapMode::Allowed, 0,
         u"\u05D3\u05D2 \u05D1\u05D0\u200F\n\u05D5\u05D4\u200F", 1.f},
    };
    // The label is shared by the rows while the controller is new in each, so no wrap setting
    // carries over. Box and wrap settings are in place before Initialize, and the text comes last
    // because it triggers the layout.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        label.maxWidth = c.maxWidth;
        label.maxHeight = c.maxHeight;
        label.resize = c.resize;
        LocalizedLabelController controller;
        controller.wrapMode = c.wrap;
        controller.maxWrapLines = c.maxWrapLines;
        controller.Initialize(&label);
        controller.SetNonLocalizedText(Utf16ToUtf8(c.text));
        EXPECT_EQ(label.text, Utf16ToUtf8(c.output));
        EXPECT_NEAR(label.scale, c.scale, 1e-5);
        EXPECT_FALSE(controller.UsingReplacementFont());
        // A finished layout leaves nothing pending, even in the rows that end with scale 0.
        EXPECT_FALSE(controller.IsDirty());
    }
}

TEST_F(LocalizedLabelControllerTest, WordsAreMeasuredWithoutTagsAndInVisualForm) {
    StartWith("en_US", Node());
    LocalizedLabelController controller;
    controller.Initialize(&label);
    controller.SetNonLocalizedText("<b>ab</b>");
    // Two letters of 10. Counting the tags as well would give nine characters and a width of 90.
    EXPECT_FLOAT_EQ(controller.PreferredWidth(), 20.f);
    EXPECT_FLOAT_EQ(controller.PreferredHeight(), 13.f); // the font's 12 plus 1 for an unconfigured font
    // Lam and alef make one ligature of advance 15, not two letters of 10.
    controller.SetNonLocalizedText("\u0644\u0627");
    EXPECT_FLOAT_EQ(controller.PreferredWidth(), 15.f);
}

TEST_F(LocalizedLabelControllerTest, KeysTranslateAndFailuresFallBack) {
    StartWith("en_US", Node());
    LocalizedLabelController controller;
    controller.Initialize(&label);
    // The parameter fills the placeholder of the translated string, so the key "coins" with "5"
    // shows "5 coins".
    controller.SetText("coins", "5");
    EXPECT_EQ(label.text, "5 coins");
    controller.caseFormat = Velmora::Utility::TextCaseFormat::UpperCase;
    // The translation needs a parameter with index 2 and gets just one. The failure is logged and
    // the unformatted string "{2}" is shown instead of an exception reaching the caller.
    controller.SetText("three", std::vector<std::string>{"a"});
    EXPECT_TRUE(log.Contains("Incorrect parameters count (1) in label using translated string key \"three\"."));
    EXPECT_EQ(label.text, "{2}");

    // An empty key still counts as a change: it clears the text, puts the scale back to 1, keeps
    // the font and costs exactly one label update.
    const int updates = label.updates;
    controller.SetText(std::string());
    EXPECT_EQ(label.text, "");
    EXPECT_EQ(label.scale, 1.f);
    EXPECT_EQ(label.font, font);
    EXPECT_EQ(label.updates, updates + 1);

    // Back to Raw, or the upper case set above would turn the expected "Hallo" into "HALLO".
    controller.caseFormat = Velmora::Utility::TextCaseFormat::Raw;
    controller.SetText("hello");
    // No second SetText follows: the controller keeps its key and translates it again when the
    // language changes.
    service->SetActiveLanguage(std::string_view("German"));
    EXPECT_EQ(label.text, "Hallo");
    Velmora::Exceptions::Initialize(nullptr);
    EXPECT_THROW(controller.SetParameterValue(-1, "x"), Velmora::ArgumentException);
}

TEST_F(LocalizedLabelControllerTest, AnInactiveLabelOrACoreNotStartedStaysDirty) {
    WriteConfig(""); // the service core does not start by itself
    LocalizedLabelController early;
    early.Initialize(&label);
    early.SetNonLocalizedText("ab");
    EXPECT_TRUE(early.IsDirty()); // the service core has not started
    EXPECT_EQ(label.updates, 0);

    StartWith("en_US", Node());
    LocalizedLabelController controller;
    label.active = false;
    controller.Initialize(&label);
    controller.SetNonLocalizedText("ab");
    EXPECT_TRUE(controller.IsDirty());
    label.active = true;
    // The text given while the label was inactive was kept, so MarkDirty on the now active label
    // lays out "ab" without it being set again.
    controller.MarkDirty();
    EXPECT_FALSE(controller.IsDirty());
    EXPECT_EQ(label.text, "ab");
}

TEST_F(LocalizedLabelControllerTest, AFontWithoutTheGlyphsGivesWayToTheDefault) {
    StartWith("en_US", Node());
    // The fallback reports size 0, which must not make the preferred height infinite or NaN. It
    // has the Cyrillic letter U+0416, which the label's own font lacks.
    auto fallback = std::make_shared<Testkit::FakeFont>("Fallback", true, 0); // no own size
    fallback->AddAscii(10).Add(u"\u05D0\u200F\u0416", 10);
    // The default has to be in place before the text is set, since that call picks the font.
    Velmora::Utility::FontUtility::SetDefaultFont(fallback);
    LocalizedLabelController controller;
    controller.Initialize(&label);
    controller.SetNonLocalizedText("\u0416a");
    EXPECT_EQ(label.font, fallback);
    EXPECT_TRUE(controller.UsingReplacementFont());
    EXPECT_TRUE(std::isfinite(controller.PreferredHeight()));
    EXPECT_FLOAT_EQ(controller.PreferredHeight(), 13.f); // measured with the ratio 1
    // The replacement does not stick: both letters exist in the label's own font, so that font
    // comes back.
    controller.SetNonLocalizedText("ab");
    EXPECT_EQ(label.font, font);
    EXPECT_FALSE(controller.UsingReplacementFont());

    // A failed glyph preparation is logged and the layout goes on.
    font->requestSucceeds = false;
    controller.SetNonLocalizedText("cd");
    EXPECT_TRUE(log.Contains("Could not fetch characters in font. Requested string in next log."));
    EXPECT_EQ(label.text, "cd");
}

TEST_F(LocalizedLabelControllerTest, DestroyedControllersAreNotToldOfChanges) {
    StartWith("en_US", Node());
    {
        LocalizedLabelController controller;
        controller.Initialize(&label);
        controller.SetText("hello");
        EXPECT_TRUE(controller.RegisteredInLocalizationService());
    }
    service->SetActiveLanguage(std::string_view("German")); // would reach freed memory otherwise
    // The label keeps "Hello". A controller that was still registered would have written "Hallo".
    EXPECT_EQ(label.text, "Hello");
}

TEST_F(LocalizedLabelControllerTest, AnArabicLabelInTheDefaultFaceIsShaped) {
    StartWith("en_US", Node());
    label.font = Engine::Fonts::GetBuiltinResource("Arial.ttf");
    ASSERT_NE(label.font, nullptr);
    LocalizedLabelController controller;
    controller.Initialize(&label);
    controller.SetNonLocalizedText("\u0645\u0631\u062D\u0628\u0627 \u0644\u0627");
    EXPECT_FALSE(controller.UsingReplacementFont());
    const std::u16string shown = Engine::Text::Utf8ToUtf16(label.text);
    ASSERT_FALSE(shown.empty());
    // Letters as typed lie in the U+0600 block and would fail here. Shaped ones lie in U+FE70 to
    // U+FEFF, and besides them just the blank and the right-to-left mark may appear.
    for (char16_t unit : shown)
        EXPECT_TRUE((unit >= 0xFE70 && unit <= 0xFEFF) || unit == u' ' || unit == 0x200F) << std::hex << static_cast<int>(unit);
    EXPECT_NE(shown.find(u'\uFEFB'), std::u16string::npos); // the lam-alef ligature
    EXPECT_GT(controller.PreferredWidth(), 0.f);
}

} // namespace
