/*
 * Exercises the localization service through its interface: choice of the first language, text
 * lookup, language changes with their observers, font coverage and right-to-left display. Most
 * tests start the core with a JSON node and a device locale, act on `service`, and then check
 * results together with captured log lines. Observers write to a shared journal of strings, so the
 * order of notifications can be compared exactly. The last two tests need no running core and
 * check the data types for sheets and translations directly.
 */
#include "sdk/services/localization/LocalizationService.h"

#include "engine/text/BidiReorderer.h"
#include "engine/text/Utf.h"
#include "sdk/core/config/Config.h"
#include "sdk/core/json/JsonSerializer.h"
#include "sdk/core/locator/Exceptions.h"
#include "sdk/services/localization/BidiReordering.h"
#include "sdk/services/localization/LocalizationConfigNode.h"
#include "tests/sdk/services/localization/LocalizationFixture.h"
#include "tests/testkit/FakeFont.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using namespace Velmora::Localization;
using Engine::LogSeverity;
using LocalizationTests::LocalizationFixture;

class LocalizationServiceTest : public LocalizationFixture {};

// Records what the service tells it; a test may act from inside a notification.
class Observer : public ILanguageChangeObserver {
public:
    // Several observers may share one journal, which shows their calls interleaved. Only the
    // pointer is kept, so the journal must outlive the observer.
    explicit Observer(std::vector<std::string>* journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    void OnRegisteredToLanguageChanges() override { journal_->push_back(name_ + " registered"); }
    void OnUnregisteredFromLanguageChanges() override { journal_->push_back(name_ + " unregistered"); }
    void OnLanguageChanged(const LanguagePtr& language) override {
        journal_->push_back(name_ + " " + language->Name());
        // Runs after the entry is written, so whatever the callback causes appears behind this
        // observer's own line.
        if (onChange) onChange();
    }
    // Writes a text that no expected journal contains, so a notification through this overload
    // would fail the comparisons.
    void OnLanguageChanged(const std::string&) override { journal_->push_back(name_ + " by name"); }
    std::function<void()> onChange;

private:
    std::vector<std::string>* journal_;
    std::string name_;
};

TEST_F(LocalizationServiceTest, StartUpPicksTheDeviceLanguageOrFallsBack) {
    struct Case {
        const char* locale;
        std::string extra;
        const char* active;
        std::vector<std::string> lines;
        std::string defaultLanguage = "English";
    };
    // `lines` need not be the whole log. With "fr_FR" the device language resolves to French, the
    // node has no French, and the configured default English takes over; with "ar_SA" Arabic is
    // found and every later step keeps it.
    const Case cases[] = {
        {"ar_SA", "", "Arabic",
         {"Resolved initial language identifier: 'Arabic'.", "Language identifier after save: 'Arabic'.",
          "Language identifier after fallback: 'Arabic'.", "Starting localization with language identifier 'Arabic'."}},
        {"fr_FR", "", "English",
         {"Resolved initial language identifier: 'French'.",
          "There's no language with identifier: 'French' in the Localization Config Node.",
          "Language identifier after fallback: 'English'."}},
        {"xx_XX", "", "English", {"Resolved initial language identifier: 'Unknown'."}},
        {"ar_SA", R"(, "forceDefaultLanguage": true)", "English", {"Resolved initial language identifier: 'English'."}},
        // Neither the default nor a language named like "english": the first supported one.
        {"fr_FR", "", "English", {"Language identifier after fallback: 'English'."}, "Dutch"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale + c.extra);
        // Cleared for each case, so a line logged by an earlier start cannot satisfy this one.
        log.Clear();
        StartWith(c.locale, Node(c.extra, c.defaultLanguage));
        ASSERT_NE(service->ActiveLanguage(), nullptr);
        EXPECT_EQ(service->ActiveLanguage()->Name(), c.active);
        for (const std::string& line : c.lines)
            EXPECT_TRUE(log.Contains(line)) << line;
    }
}

TEST_F(LocalizationServiceTest, WithoutEnglishTheFirstSupportedLanguageStarts) {
    // Neither French nor Dutch is listed and there is no English, so the list decides. Klingon
    // comes first but is unsupported, which leaves German; an entry without "isSupported" counts
    // as supported.
    StartWith("fr_FR", R"("localization": {"defaultLanguage": "Dutch", "languages": [
        {"name": "Klingon", "isSupported": false}, {"name": "German"}, {"name": "Arabic"}]})");
    EXPECT_EQ(service->ActiveLanguage()->Name(), "German");
}

TEST_F(LocalizationServiceTest, WithoutTheNodeOnlyEnglishExistsAndKeysShow) {
    // Without a node the German device locale has no effect, and a lookup falls back to showing
    // the key.
    StartWith("de_DE", "");
    ASSERT_NE(service->ActiveLanguage(), nullptr);
    EXPECT_EQ(service->ActiveLanguage()->Name(), "English");
    EXPECT_EQ(service->ActiveLanguage()->CultureInfo().Name(), "en-US");
    EXPECT_EQ(service->GetString("hello"), "hello");
    EXPECT_TRUE(log.Contains("Key 'hello' not found in localization data for 'English'"));
}

TEST_F(LocalizationServiceTest, GetLanguageIgnoresCaseAndRefusesUnsupportedEntries) {
    StartWith("en_US", Node());
    // Compares pointers: both spellings return the same object. This matters because
    // SetActiveLanguage() refuses an equal copy.
    EXPECT_EQ(service->GetLanguage("english"), service->GetLanguage("ENGLISH"));
    EXPECT_EQ(service->GetLanguage("german")->TranslatedName(), "Deutsch");
    log.Clear();
    // Asked for in lower case but logged as `Klingon`, so the message takes its name from the
    // config entry and not from the request.
    EXPECT_EQ(service->GetLanguage("klingon"), nullptr);
    EXPECT_TRUE(log.Contains("Language `Klingon` is in config, but is unsupported."));
    EXPECT_EQ(service->GetLanguage("Elvish"), nullptr);
    EXPECT_TRUE(log.Contains("There's no language with identifier: 'Elvish' in the Localization Config Node."));
    EXPECT_EQ(service->GetAllLanguageNames(), (std::vector<std::string>{"English", "German", "Arabic"}));
}

TEST_F(LocalizationServiceTest, LookupsAnswerTheTextTheKeyOrADiagnostic) {
    struct Case {
        std::string key;
        bool withLanguage;
        bool found;
        std::string plain, debug;
    };
    // When nothing is found the result is false, but the text is still filled: with the key
    // normally, or with a reason in debug mode. For "missing" that is "missing" or "key not found
    // in lang English / missing".
    const Case cases[] = {
        {"", true, false, "", "key is empty"},
        {"hello", false, false, "hello", "language is null / hello"},
        {"hello", true, true, "Hello", "Hello"},
        {"missing", true, false, "missing", "key not found in lang English / missing"},
        {"menu/title", true, true, "Menu", "Menu"}, // a key with "/" is a path
    };
    for (bool debug : {false, true}) {
        // The debug switch is part of the node, so each mode needs its own start.
        StartWith("en_US", Node(debug ? R"(, "returnDebugInfoInLocalizedStrings": true)" : ""));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.key + (debug ? " debug" : "") + (c.withLanguage ? "" : " no language"));
            std::string text;
            const LanguagePtr language = c.withLanguage ? service->ActiveLanguage() : nullptr;
            EXPECT_EQ(service->TryGetString(c.key, language, text), c.found);
            EXPECT_EQ(text, debug ? c.debug : c.plain);
        }
    }
    EXPECT_TRUE(log.Contains("Language passed to 'TryGetString' is null."));
    EXPECT_EQ(service->GetString("hello", "German"), "Hallo");
    EXPECT_EQ(service->GetStringFormat("coins", {"5"}), "5 coins");
}

TEST_F(LocalizationServiceTest, ALookupSeesAPatchedTree) {
    StartWith("en_US", Node());
    // The patch repeats only the path localization/languageTranslationsCollection/english/hello.
    // The new text shows without a restart or a language change, so lookups must not hold on to
    // texts read earlier.
    Velmora::PropertyTree patch;
    auto english = std::make_shared<Velmora::PropertyTree>();
    english->AddProperty("hello", "Howdy");
    auto collection = std::make_shared<Velmora::PropertyTree>();
    collection->AddPropertyTree("english", english);
    auto node = std::make_shared<Velmora::PropertyTree>();
    node->AddPropertyTree("languageTranslationsCollection", collection);
    patch.AddPropertyTree("localization", node);
    Velmora::Core::Config()->Update(patch);
    EXPECT_EQ(service->GetString("hello"), "Howdy");
}

TEST_F(LocalizationServiceTest, AFormatFailureReachesTheCaller) {
    StartWith("en_US", Node());
    std::string text;
    // "three" is "{2}" and gets one argument. The key exists, so the failure is thrown and not
    // reported as a false result.
    EXPECT_THROW(service->TryGetStringFormat("three", text, {"a"}), Engine::FormatException);
    EXPECT_TRUE(service->TryGetStringFormat("swap", text, {"a", "b"}));
    EXPECT_EQ(text, "b a");
}

TEST_F(LocalizationServiceTest, AllStringsComeInStoredOrder) {
    StartWith("de_DE", Node());
    // Only the two German texts come back; keys that exist in English alone are not filled in.
    EXPECT_EQ(service->GetAllStrings(), (std::vector<std::string>{"Hallo", "{0} Münzen"}));
    EXPECT_EQ(service->GetAllStrings(service->GetLanguage("English")).front(), "Hello");
    EXPECT_TRUE(service->GetAllStrings(nullptr).empty());
}

TEST_F(LocalizationServiceTest, ChangingTheLanguageNotifiesEachObserverOnceBeforeTheEvent) {
    StartWith("en_US", Node());
    std::vector<std::string> journal;
    Observer a(&journal, "a"), b(&journal, "b");
    service->RegisterILanguageChangeObserver(&a);
    service->RegisterILanguageChangeObserver(&b);
    service->RegisterILanguageChangeObserver(&a); // once only, but told again
    auto token = service->LanguageChanged().Add([&](const LanguagePtr& l) { journal.push_back("event " + l->Name()); });

    // Drops the registration entries, so the comparison below covers the change alone.
    journal.clear();
    service->SetActiveLanguage(service->ActiveLanguage()); // the same object: nothing
    service->SetActiveLanguage(std::string_view("german"));
    // Observers are told in the order of their first registration and the event comes last. The
    // second registration of `a` adds no second call.
    EXPECT_EQ(journal, (std::vector<std::string>{"a German", "b German", "event German"}));
    EXPECT_EQ(service->GetString("hello"), "Hallo");

    journal.clear();
    // Same values but a different object from the one the service holds. It is refused with a log
    // line, nobody is notified and German stays active, so callers should pass what GetLanguage()
    // returns.
    auto copy = std::make_shared<Language>("English", true, "English", false, "en-US");
    service->SetActiveLanguage(copy);
    EXPECT_TRUE(log.Contains("Attempting to set language 'English' but it is not defined in Config"));
    Velmora::Exceptions::Initialize(nullptr);
    EXPECT_THROW(service->SetActiveLanguage(std::string_view("Elvish")), Velmora::ArgumentNullException);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(service->ActiveLanguage()->Name(), "German");

    service->SetActiveLanguage(Engine::SystemLanguage::Arabic);
    EXPECT_EQ(service->ActiveLanguage()->Name(), "Arabic");
    // The service outlives these locals and still holds their addresses. Shutting down calls
    // observers that remain registered, so they have to be removed before the test returns.
    service->LanguageChanged().Remove(token);
    service->UnregisterILanguageChangeObserver(&a);
    service->UnregisterILanguageChangeObserver(&b);
}

TEST_F(LocalizationServiceTest, ObserversMayRegisterUnregisterAndDieInsideANotification) {
    StartWith("en_US", Node());
    std::vector<std::string> journal;
    Observer first(&journal, "first");
    // On the heap, so it can be destroyed in the middle of a notification.
    auto second = std::make_unique<Observer>(&journal, "second");
    Observer late(&journal, "late");
    Observer absent(&journal, "absent");

    service->UnregisterILanguageChangeObserver(&absent); // not registered: only the callback
    EXPECT_EQ(journal, (std::vector<std::string>{"absent unregistered"}));

    service->RegisterILanguageChangeObserver(&first);
    service->RegisterILanguageChangeObserver(second.get());
    // The first observer registers another one and destroys the second during the walk.
    first.onChange = [&] {
        service->RegisterILanguageChangeObserver(&late);
        // Makes the removal happen once even if the callback runs again.
        if (second) {
            service->UnregisterILanguageChangeObserver(second.get());
            second.reset();
        }
    };
    journal.clear();
    service->SetActiveLanguage(std::string_view("German"));
    // The second observer is gone before its turn, so the walk must not touch its old pointer. The
    // late one gets its registration callback but not the change already under way; the next
    // change reaches it.
    EXPECT_EQ(journal, (std::vector<std::string>{"first German", "late registered", "second unregistered"}));

    journal.clear();
    first.onChange = nullptr;
    service->SetActiveLanguage(std::string_view("Arabic"));
    EXPECT_EQ(journal, (std::vector<std::string>{"first Arabic", "late Arabic"}));

    journal.clear();
    // Shutting down unregisters the remaining observers in order, so none of the locals is still
    // held when the test ends.
    Velmora::Core::Deinitialize();
    EXPECT_EQ(journal, (std::vector<std::string>{"first unregistered", "late unregistered"}));
}

TEST_F(LocalizationServiceTest, TheFontCheckSkipsPlaceholdersAndCachesPerFontAndLanguage) {
    struct Case {
        std::string text;
        bool supported;
        int queries; // units asked of the font
        bool curlyWarning;
    };
    const Case cases[] = {
        {"{0} coins", true, 6, false},
        {"{{", true, 1, false},
        {"}", true, 0, true},
        {"a{b{c}d", true, 2, true},
        {"{0}}}x", true, 1, true}, // inside a placeholder "}}" is a warning, not a brace
        {"ab\u00A0\t", true, 2, false}, // the always-drawable units are not asked
        {"a\u05D0b", false, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Velmora::Core::ResetForTests();
        StartWith("en_US", R"("localization": {"languages": [{"name": "English"}, {"name": "German"}],
            "languageTranslationsCollection": {"english": {"t": ")" + c.text + R"("}}})");
        auto font = std::make_shared<Testkit::FakeFont>("Fake");
        font->AddAscii();
        // Start-up messages are dropped, so a curly bracket warning found below comes from the
        // font check.
        log.Clear();
        EXPECT_EQ(service->FontSupportsLanguage(font, service->GetLanguage("English")), c.supported);
        EXPECT_EQ(font->hasCharacterQueries, c.queries);
        EXPECT_EQ(log.Contains("Incorrect curly brackets sequence in phrase"), c.curlyWarning);
        // 1488 is the decimal value of U+05D0. The one unsupported case is the one with this text,
        // so the message is expected exactly when the font fails.
        EXPECT_EQ(log.Contains("Unsupported character '\u05D0' (1488) in text \"a\u05D0b\""), !c.supported);
        // Answered from the cache the second time.
        EXPECT_EQ(service->FontSupportsLanguage(font, service->GetLanguage("English")), c.supported);
        // An unchanged count proves that the second answer did not go back to the font.
        EXPECT_EQ(font->hasCharacterQueries, c.queries);
        // A language without texts passes.
        EXPECT_TRUE(service->FontSupportsLanguage(font, service->GetLanguage("German")));
        // Another font with the same name is checked on its own.
        auto other = std::make_shared<Testkit::FakeFont>("Fake");
        other->AddAscii();
        // Needs the full number of queries again, so the cache has to tell font objects apart by
        // more than their name.
        EXPECT_EQ(service->FontSupportsLanguage(other, service->GetLanguage("English")), c.supported);
        EXPECT_EQ(other->hasCharacterQueries, c.queries);
    }
}

TEST_F(LocalizationServiceTest, AFontConfiguredAsUnsupportedForALanguageIsRefusedUnscanned) {
    // The entry matches the font by its name, "Fake", and blocks English only.
    StartWith("en_US", Node(R"(, "fontsConfiguration": [{"fontName": "Fake", "unsupportedLanguages": ["English"]}])"));
    auto font = std::make_shared<Testkit::FakeFont>("Fake");
    // The German text "Münzen" needs U+00FC beyond ASCII; without it the German check below would
    // fail for lack of a glyph.
    font->AddAscii().Add(u"\u00FC", 1);
    EXPECT_FALSE(service->FontSupportsLanguage(font, service->ActiveLanguage()));
    // ASCII covers the English texts, so a scan would have passed. Zero queries show that the
    // configuration refuses the font first.
    EXPECT_EQ(font->hasCharacterQueries, 0);
    EXPECT_TRUE(service->ValidateFont(font, "German"));
    Velmora::Exceptions::Initialize(nullptr);
    // A null font or a null language is an error for the caller, not a false answer.
    EXPECT_THROW(service->FontSupportsLanguage(nullptr, service->ActiveLanguage()), Velmora::ArgumentException);
    EXPECT_THROW(service->FontSupportsLanguage(font, nullptr), Velmora::ArgumentException);
}

TEST_F(LocalizationServiceTest, ApplyBiDiReordersRightToLeftTextForDisplay) {
    StartWith("en_US", Node());
    using Engine::Text::Utf16ToUtf8;
    struct Case {
        std::u16string logical, visual;
    };
    // Left-to-right text comes back unchanged. Right-to-left text is reversed for display and gets
    // one U+200F, which in the two-line case stands at the end of the first line only. Numbers
    // keep their digit order while the letters around them swap sides. Arabic letters are also
    // replaced by joined shapes: beh and kaf turn into the initial form U+FE91 and the final form
    // U+FEDA, with kaf placed first.
    const Case cases[] = {
        {u"Hello (world)", u"Hello (world)"},
        {u"\u05D0\u05D1\u05D2", u"\u05D2\u05D1\u05D0\u200F"},
        {u"\u05D0\u05D1\n\u05D2\u05D3", u"\u05D1\u05D0\u200F\n\u05D3\u05D2"},
        {u"\u05D0 123 \u05D1", u"\u05D1 123 \u05D0\u200F"},
        // Lam, alef, meem: the ligature and the final meem, in visual order.
        {u"\u0644\u0627\u0645", u"\uFEE1\uFEFB\u200F"},
        {u"\u0628\u0643", u"\uFEDA\uFE91\u200F"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(service->ApplyBiDi(Utf16ToUtf8(c.logical)), Utf16ToUtf8(c.visual)) << Utf16ToUtf8(c.logical);
}

TEST_F(LocalizationServiceTest, AFailedReorderingSetUpLogsTwiceAndOnlyAddsTheMark) {
    // Set before the start, because the reordering component is set up while the service starts.
    Engine::Text::BidiReorderer::FailNextSetupForTests(true);
    StartWith("en_US", Node());
    EXPECT_TRUE(log.Contains("Could not set up the bidirectional reordering component."));
    EXPECT_TRUE(log.Contains("the bidi object could not be allocated"));
    // The letters keep their logical order and the mark goes in front, whereas a working set-up
    // reverses them and puts the mark behind.
    EXPECT_EQ(service->ApplyBiDi("\u05D0\u05D1"), "\u200F\u05D0\u05D1");
    // The component is set up through a static call and is not tied to this service, so a working
    // one is put back for later tests.
    Internal::BidiReordering::Setup();
}

TEST(LocalizationData, ThePreferredSheetGuidIsBesideThePreferredName) {
    struct Case {
        std::vector<std::string> names, guids;
        std::string preferred, guid;
    };
    // The guid is taken at the position of the first matching name: with "b" twice the answer is
    // "2", not "3". If the name is absent, or the guid list is too short for its position, the
    // result is empty.
    const Case cases[] = {
        {{"a", "b"}, {"1", "2"}, "b", "2"},
        {{"a", "b", "b"}, {"1", "2", "3"}, "b", "2"},
        {{"a", "b"}, {"1"}, "b", ""},
        {{"a"}, {"1"}, "c", ""},
        {{}, {}, "", ""},
    };
    for (const Case& c : cases) {
        Velmora::Google::Sheets::GoogleSheetsCache cache{"", c.names, c.guids, c.preferred};
        EXPECT_EQ(cache.PreferredSheetGuid(), c.guid) << c.preferred;
    }
}

TEST(LocalizationData, TheTranslationsCollectionWritesOneMemberPerLanguage) {
    Configuration::LanguageTranslationsCollection collection;
    // The entry without a language name and the text without a key are both left out when written,
    // so three languages give two members and English keeps two of its three texts.
    collection.languageTranslations = {
        {"English", {{"hello", "Hello"}, {"", "dropped"}, {"bye", "Bye"}}},
        {"", {{"x", "y"}}},
        {"ChineseSimplified", {{"hello", "你好"}}},
    };
    auto tree = collection.Serialize();
    ASSERT_EQ(tree->PropertyTrees().size(), 2u);
    EXPECT_EQ(tree->GetProperty("english/hello")->Value(), "Hello");
    EXPECT_EQ(tree->GetProperty("english/bye")->Value(), "Bye");
    EXPECT_EQ(tree->GetPropertyTree("english")->Properties().size(), 2u);
    EXPECT_EQ(tree->GetProperty("chinesesimplified/hello")->Value(), "你好");
    // The member name is the language name in lower case, the same form the config nodes use for
    // their translation tables.
    EXPECT_EQ(Configuration::LanguageTranslationsCollection::ConverLanguageToConfigString("German"), "german");
}

} // namespace
