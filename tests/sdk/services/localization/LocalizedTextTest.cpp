/*
 * Checks LocalizedText, a key or raw string with parameters, first by itself and then inside the
 * setter component that hands its value to listeners. Value() translates, fills in the parameters
 * and falls back to the key or the unformatted string on failure; batch edits hold the evaluation
 * back until the outermost one ends. The component tests build scenes in code, with Recorder
 * collecting the values passed on, or write scene files whose listeners are bound by name. The
 * service has to be started before a scene is loaded, because the setters evaluate during their
 * start.
 */
#include "sdk/services/localization/LocalizedText.h"
#include "sdk/services/localization/LocalizedTextComponent.h"

#include "engine/content/ContentError.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "sdk/core/locator/Exceptions.h"
#include "tests/sdk/services/localization/LocalizationFixture.h"

#include <fstream>

namespace {

using namespace Velmora::Localization;
using LocalizationTests::LocalizationFixture;

class LocalizedTextTest : public LocalizationFixture {
protected:
    // Wraps the given objects into a scene file, then points the world's loader at the content
    // folder and type registry. The stream is a temporary, closed at the end of its statement, so
    // the file is complete before a load. A second call with the same name overwrites the first
    // scene.
    void WriteScene(const std::string& name, const std::string& objects) {
        std::filesystem::create_directories(root / "content/scenes");
        std::ofstream(root / "content/scenes" / (name + ".json")) << R"({"objects": [)" << objects << "]}";
        Engine::ContentLoader::Of(world.world()).Configure(world.registry(), root / "content");
    }
};

// Counts the values a setter hands on.
class Recorder : public Internal::LocalizedTextSetter {
public:
    // Subscribing in Awake puts the listener in place before the setter's start, so the values
    // sent at start are recorded too.
    void Awake() override {
        textChanged.AddListener([this](const std::string& v) { values.push_back(v); });
    }
    std::vector<std::string> values;
};

// Runs without the fixture, so no service translates and a key stands for itself. ToString gives
// the last evaluated value without evaluating: it is empty until Value() has run, then returns
// what that call stored. The parameter "25" has no placeholder in the key and is dropped.
TEST(LocalizedTextWithoutService, KeysShowAsTheyAre) {
    LocalizedText text("score_title", {LocalizedEntry("25", false)});
    EXPECT_EQ(text.ToString(), "");
    EXPECT_EQ(text.Value(), "score_title");
    EXPECT_EQ(text.ToString(), "score_title");
    EXPECT_EQ(LocalizedEntry("raw", false).Value(), "raw");
}

TEST_F(LocalizedTextTest, ValuesFollowTheTableOfCases) {
    StartWith("en_US", Node());
    struct Case {
        std::string name;
        LocalizedText text;
        std::string value;
        bool error;
    };
    std::vector<Case> cases;
    cases.push_back({"translated", LocalizedText("hello"), "Hello", false});
    // A key known to another language but not to the active one shows as the key, not as the
    // foreign text.
    cases.push_back({"only in another language", LocalizedText("nowhere"), "nowhere", false});
    // Without parameters no formatting takes place, so the braces stay and nothing is logged.
    cases.push_back({"raw", LocalizedText("plain {0}", false), "plain {0}", false});
    // The translation of "swap" places parameter 1 before parameter 0. Parameter 0 is itself a key
    // and is translated to "coins" first, which gives "25 coins".
    cases.push_back({"parameters in any order",
                     LocalizedText("swap", {LocalizedEntry("coins_name"), LocalizedEntry("25", false)}), "25 coins",
                     false});
    cases.push_back({"raw with parameters", LocalizedText("{0}/{1}", false, {LocalizedEntry("hello"), LocalizedEntry("x", false)}),
                     "Hello/x", false});
    // Two parameters cover the indexes 0 and 1, but the string asks for 2, so it is shown
    // unformatted and the error is logged.
    cases.push_back({"too few parameters",
                     LocalizedText("three", {LocalizedEntry("a", false), LocalizedEntry("b", false)}), "{2}", true});
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each row, so a message from an earlier row cannot count. The comparison with
        // c.error also fails a row that logs without reason.
        log.Clear();
        EXPECT_EQ(c.text.Value(), c.value);
        EXPECT_EQ(log.Contains("Incorrect parameters count (2) in LocalizedText using localized string key \"three\". "
                               "FormatException message: "),
                  c.error);
    }

    LocalizedText padded("swap", {LocalizedEntry("p", false)});
    // Setting index 3 on a list of one grows it to four. The gap at 1 and 2 is filled with entries
    // that evaluate to empty strings.
    padded.SetRawStringParameter(3, "x");
    ASSERT_EQ(padded.localizedTextParams.size(), 4u);
    EXPECT_EQ(padded.Parameters(), (std::vector<std::string>{"p", "", "", "x"}));
    padded.SetLocalizedStringParameter(0, "hello");
    EXPECT_EQ(padded.Parameters()[0], "Hello");
    Velmora::Exceptions::Initialize(nullptr);
    // A negative index is refused before the list is touched, so the size stays at four.
    EXPECT_THROW(padded.SetRawStringParameter(-1, "y"), Velmora::ArgumentException);
    EXPECT_EQ(padded.localizedTextParams.size(), 4u);
}

TEST_F(LocalizedTextTest, BatchesEvaluateOnceWhenTheOutermostEnds) {
    StartWith("en_US", Node());
    LocalizedText text("hello");
    int dirty = 0, updated = 0;
    text.BecameDirty.Add([&] { ++dirty; });
    text.ValueUpdated.Add([&] { ++updated; });
    // Two nested batches. The four edits up to the outer end each raise BecameDirty at once,
    // giving 4. The inner end evaluates nothing, and the outer end evaluates once.
    text.BeginBatchEdit();
    text.BeginBatchEdit();
    text.SetLocalizedStringKey("coins");
    text.SetRawStringParameter(0, "3");
    text.EndBatchEdit();
    // The raw string replaces the key but leaves the parameters alone, so the "3" set earlier is
    // still there when the key "coins" returns and gives "3 coins".
    text.SetRawString("ignored {0}");
    EXPECT_EQ(updated, 0);
    text.SetLocalizedStringKey(std::string("coins"));
    text.EndBatchEdit();
    EXPECT_EQ(dirty, 4);
    EXPECT_EQ(updated, 1);
    EXPECT_EQ(text.Value(), "3 coins");

    // A null key is accepted with a logged message and makes the value empty.
    text.SetLocalizedStringKey(nullptr);
    EXPECT_TRUE(log.Contains("Setting null reference as a key. Make sure this was intended!"));
    EXPECT_EQ(text.Value(), "");

    Velmora::Exceptions::Initialize(nullptr);
    // The two begins are already matched by two ends, so a third end has no batch to close and
    // throws.
    EXPECT_THROW(text.EndBatchEdit(), Velmora::InvalidOperationException);
}

TEST_F(LocalizedTextTest, TheSetterHandsOnFourValuesAtStartAndTwoPerChange) {
    StartWith("en_US", Node());
    Recorder* recorder = nullptr;
    world.LoadScene([&](Engine::Scene&) {
        recorder = &world.Create("Label").AddComponent<Recorder>();
        recorder->localizedText = LocalizedText("hello");
    });
    // The exact number of repeats is part of what is checked: four identical values from the
    // start, then two for a language change. A listener therefore has to cope with receiving the
    // same text more than once.
    EXPECT_EQ(recorder->values, std::vector<std::string>(4, "Hello"));
    EXPECT_TRUE(recorder->RegisteredInLocalizationService());
    // Emptied so that the next count covers the language change alone.
    recorder->values.clear();
    service->SetActiveLanguage(std::string_view("German"));
    EXPECT_EQ(recorder->values, std::vector<std::string>(2, "Hallo"));

    // Destroyed, it is no longer told.
    Engine::Destroy(recorder->gameObject());
    // The frame step lets the destruction finish before the language changes again. The recorder
    // pointer must not be read after this, so the last call has no expectation: it must simply run
    // without reaching the dead component.
    world.StepFrames(1);
    service->SetActiveLanguage(std::string_view("English"));
}

TEST_F(LocalizedTextTest, TheLegacyKeyMovesIntoAnEmptyTextOnly) {
    StartWith("en_US", Node());
    Recorder* empty = nullptr;
    Recorder* filled = nullptr;
    world.LoadScene([&](Engine::Scene&) {
        empty = &world.Create("Empty").AddComponent<Recorder>();
        // The fields are set after AddComponent has returned, so the move of the old key has to
        // happen later, in the course of the scene load.
        empty->localizedStringKey = "hello";
        filled = &world.Create("Filled").AddComponent<Recorder>();
        filled->localizedStringKey = "hello";
        filled->localizedText = LocalizedText("coins_name");
    });
    EXPECT_EQ(empty->localizedText.Value(), "Hello");
    // Moving the key also empties the old field. In the filled component nothing moves: the text
    // keeps "coins_name", the old key stays and the conflict is logged.
    EXPECT_TRUE(empty->localizedStringKey.empty());
    EXPECT_EQ(filled->localizedText.Value(), "coins");
    EXPECT_EQ(filled->localizedStringKey, "hello");
    EXPECT_TRUE(log.Contains("LocalizedTextSetter contains legacy localization key (hello), but it cannot be restored "
                             "to already filled localizedText (coins_name)."));
}

TEST_F(LocalizedTextTest, ASceneFileNamesTheFormerClassAndBindsTheTextSetter) {
    StartWith("de_DE", Node());
    // The first object uses the former type name LocaleTextSetter and binds to object 2, which
    // comes later in the file, so both must resolve. Its key "coins" with the raw parameter "7"
    // gives "7 coins". The third object binds a command instead of a method and targets the
    // LanguageParam beside it, whose field names English.
    WriteScene("Localized", R"(
        {"id": 1, "name": "Setter", "components": [{"type": "Velmora.Localization.Internal.LocaleTextSetter",
          "fields": {"localizedText": {"localizedEntry": {"localizedStringKey": "coins"},
                                       "localizedTextParams": [{"isValueLocalizedStringKey": false, "rawString": "7"}]},
                     "textChanged": {"persistentCalls": [{"target": {"id": 2}, "type": "Engine.Text", "method": "SetText"}]}}}]},
        {"id": 2, "name": "Label", "components": [{"type": "Engine.Text"}]},
        {"id": 3, "name": "Picker", "components": [{"type": "Velmora.Localization.LanguageParam", "fields": {"language": "English"}},
          {"type": "Velmora.Localization.Internal.LocalizedTextSetter", "fields": {
            "localizedText": {"localizedEntry": {"localizedStringKey": "hello"}},
            "textChanged": {"persistentCalls": [{"target": {"id": 3}, "type": "Velmora.Localization.LanguageParam",
                                                 "command": "Velmora.Localization.LocalizationCommands.SetActiveLanguage"}]}}}]})");
    Engine::ContentLoader::Of(world.world()).LoadScene("Localized");
    auto* label = Engine::GameObject::Find("Label")->GetComponent<Engine::Text>();
    ASSERT_NE(label, nullptr);
    // The picker's command switched the language to English during its start.
    EXPECT_EQ(service->ActiveLanguage()->Name(), "English");
    EXPECT_EQ(label->text(), "7 coins");
}

TEST_F(LocalizedTextTest, AnUnknownListenerIsAContentErrorNamingTheFile) {
    StartWith("en_US", Node());
    // Pairs the broken part of a listener with the text expected in the error: unknown method,
    // unknown type, unknown command, and a known type without that method.
    const std::pair<std::string, std::string> cases[] = {
        {R"("type": "Engine.Text", "method": "NoSuchMethod")", "has no method 'NoSuchMethod'"},
        {R"("type": "Engine.Nothing", "method": "SetText")", "no type named 'Engine.Nothing'"},
        {R"("type": "Velmora.Localization.LanguageParam", "command": "Velmora.Localization.LocalizationCommands.Nope")",
         "no command named"},
        {R"("type": "Engine.Image", "method": "SetText")", "has no method"},
    };
    for (const auto& [call, error] : cases) {
        // Target object 1 exists and has a Text and a LanguageParam, so in the first three rows
        // the name is the one thing that cannot be resolved. The Image row expects the complaint
        // about the method although the object has no Image.
        WriteScene("Broken", R"({"id": 1, "components": [{"type": "Engine.Text"}, {"type": "Velmora.Localization.LanguageParam"},
            {"type": "Velmora.Localization.Internal.LocalizedTextSetter",
             "fields": {"textChanged": {"persistentCalls": [{"target": {"id": 1}, )" + call + "}]}}}]}");
        try {
            Engine::ContentLoader::Of(world.world()).LoadScene("Broken");
            // Reached when the load does not throw. The failure is not fatal, so the remaining
            // rows still run.
            ADD_FAILURE() << "loaded: " << call;
        } catch (const Engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("scenes/Broken.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(error), std::string::npos) << e.what();
        }
    }
}

} // namespace
