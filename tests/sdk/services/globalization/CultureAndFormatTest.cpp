/*
 * Pins down how composite formats are filled, how a language entry resolves to a culture, and how
 * invariant casing behaves. The culture tests set a process-wide locale first and restore the
 * default configuration at the end, so that later tests do not inherit it.
 */
#include "sdk/services/globalization/CompositeFormat.h"
#include "sdk/services/globalization/CultureInfo.h"
#include "sdk/services/localization/Language.h"

#include "engine/io/Application.h"

#include <gtest/gtest.h>

namespace {

using namespace Velmora::Globalization;

TEST(CompositeFormat, TextsFillPlaceholdersAndBadFormatsThrow) {
    const std::vector<std::string> values = {"a", "bc"};
    struct Case {
        std::string format, expected;
    };
    // A positive width pads on the left and a negative one on the right, a format suffix such as
    // ":F2" has no effect on a text, and doubled braces give one: "{{{0}}}" is "{", the value,
    // "}".
    const Case valid[] = {
        {"{0}-{1}", "a-bc"},      {"{1}{1}", "bcbc"},   {"[{0,3}]", "[  a]"},  {"[{1,-4}]", "[bc  ]"},
        {"{0:F2}", "a"},          {"{{{0}}}", "{a}"},   {"none", "none"},
    };
    for (const Case& c : valid)
        EXPECT_EQ(FormatTexts(c.format, values), c.expected) << c.format;
    // With two values, index 2 is already out of range; lone braces and huge indexes or widths
    // throw too.
    for (const char* bad : {"{2}", "{0", "{x}", "}", "{", "a } b", "{-1}", "{1000000}", "{0,1000000}"})
        EXPECT_THROW(FormatTexts(bad, values), FormatException) << bad;
}

TEST(CultureInfo, IdentifiersAndTheLanguageTableResolveCultures) {
    using Velmora::Localization::Language;
    Engine::Application::Configure({{}, {}, "fr_CA"});
    struct Case {
        std::string name;
        std::optional<std::string> identifier;
        std::string culture;
    };
    const Case cases[] = {
        {"German", std::nullopt, "fr-CA"}, // absent: the process's culture
        {"German", "", "de-DE"},           // empty: the table
        {"ChineseTraditional", "", "zh-HK"},
        {"Klingon", "", ""}, // not in the table: invariant
        {"German", "de-AT", "de-AT"},
        {"German", "xx-YY", ""}, // rejected: invariant
    };
    for (const Case& c : cases) {
        Language language(c.name, true, c.name, false, c.identifier);
        EXPECT_EQ(language.CultureInfo().Name(), c.culture) << c.name << " " << c.identifier.value_or("<absent>");
    }
    // Pins the size of the language table, so adding an entry means changing this number.
    EXPECT_EQ(Language::CultureInfos().size(), 24u);
    Engine::Application::Configure({});
}

TEST(CultureInfo, InvariantLowerCaseAndCaseFoldingIgnoreTheProcessCulture) {
    // Turkish rules would lower "I" to a dotless i, which makes this locale a real test of
    // invariance.
    Engine::Application::Configure({{}, {}, "tr_TR"});
    EXPECT_EQ(CultureInfo::ToLowerInvariant("ENGLISH"), "english");
    // The dotted capital becomes two code points, i and a combining dot, so the result can be
    // longer than the input.
    EXPECT_EQ(CultureInfo::ToLowerInvariant("İI"), "i̇i");
    EXPECT_TRUE(CultureInfo::EqualsIgnoreCase("English", "eNGLISH"));
    // The last letters differ as capital and final sigma, yet fold to the same one.
    EXPECT_TRUE(CultureInfo::EqualsIgnoreCase("ΣΊΣΥΦΟΣ", "σίσυφος"));
    EXPECT_FALSE(CultureInfo::EqualsIgnoreCase("English", "Englis"));
    Engine::Application::Configure({});
}

} // namespace
