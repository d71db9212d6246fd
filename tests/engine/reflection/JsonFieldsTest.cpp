/*
 * Checks the conversion between reflected C++ objects and JSON: writing an object as text or as a
 * document, and reading either back over an existing object. The fixture registers the sample
 * structs in a new registry for each test and hands it, with an in-memory asset lookup, to the
 * readers and writers through the options. The earlier tests fix exact texts, round trips, error
 * messages and what a refused field keeps. The last two hold the direct text writer and text
 * reader against the JSON library's own dump and parse, so the two routes cannot drift apart.
 */
#include "engine/reflection/JsonFields.h"

#include "engine/content/EngineTypes.h"

#include <cmath>
#include <limits>
#include <memory>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

using namespace Engine;

namespace {

class ItemDefinition : public ScriptableObject {
public:
    int price = 0;
};

// Written as its number, so the default appears as -1, but read from either a number or a
// registered name.
enum class BoostType { Null = -1, Income = 0, Speed = 1 };

struct SkinData {
    int AdsWatched = 0;
    bool IsUnlocked = false;
};

// The defaults matter: tests compare a refused read with a fresh Record, for example CurrentBank 0
// and IncomeModifier 1.
struct Record {
    bool SoundEnabled = true;
    int CurrentBank = 0;
    std::string TutorialVersion;
    float IncomeModifier = 1;
    BoostType ActiveBoost = BoostType::Null;
    std::vector<int> ItemData{0, 0, 0};
    std::vector<SkinData> SkinsList;
    std::vector<Ref<ItemDefinition>> StackData;
    std::map<std::string, int> Counters;
    int hidden = 5;    // NotSerialized
    int internal_ = 6; // non-public, not serialized
    int kept_ = 7;     // non-public, Serialized
};

// Assets as a content loader would hand them out, without files.
struct Assets {
    // Owns the assets. The resolver hands out raw pointers, so an entry has to stay here while a
    // Record refers to it.
    std::map<std::string, std::shared_ptr<ItemDefinition>> byPath;
    // The returned function keeps a pointer to this object, which must neither move nor die before
    // it. The lookup happens at call time, so assets added after SetUp are found too. For an
    // unknown path it returns null and fills the error text, which the reader passes on in its own
    // message.
    std::function<ScriptableObject*(const std::string&, std::string&)> Resolver() {
        return [this](const std::string& path, std::string& error) -> ScriptableObject* {
            auto it = byPath.find(path);
            if (it == byPath.end()) {
                error = "asset '" + path + "' does not exist";
                return nullptr;
            }
            return it->second.get();
        };
    }
};

struct Inner {
    double ratio = 0;
    std::vector<int> steps;
};

// Every value kind the text writer spells differently from a plain number or string.
struct Wide {
    int64_t big = 0;
    uint64_t huge = 0;
    double precise = 0;
    float tiny = 0;
    float negativeZero = 0;
    float notANumber = 0;
    std::string text;
    Vector3 where;
    Color tint;
    Inner inner;
    std::vector<Inner> inners;
    std::map<std::string, float> weights;
    std::shared_ptr<Inner> shared;
    std::shared_ptr<Inner> none;
};

class JsonFieldsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Supplies ScriptableObject, which ItemDefinition names as its base.
        RegisterEngineTypes(reg);
        reg.Class<ItemDefinition>("Game.ItemDefinition")
            .Base<ScriptableObject>()
            .Field("price", &ItemDefinition::price);
        reg.Enum<BoostType>("Game.EBoostType")
            .Value("Null", BoostType::Null)
            .Value("Income", BoostType::Income)
            .Value("Speed", BoostType::Speed);
        reg.Class<SkinData>("Game.SkinData")
            .Field("AdsWatched", &SkinData::AdsWatched)
            .Field("IsUnlocked", &SkinData::IsUnlocked);
        // Fields are registered in the order the struct declares them, and the expected texts rely
        // on that order for their keys. The flags on the last three decide what is written: hidden
        // and internal_ stay out, while kept_ goes in although it is marked non-public.
        reg.Class<Record>("Game.Record")
            .Field("SoundEnabled", &Record::SoundEnabled)
            .Field("CurrentBank", &Record::CurrentBank)
            .Field("TutorialVersion", &Record::TutorialVersion)
            .Field("IncomeModifier", &Record::IncomeModifier)
            .Field("ActiveBoost", &Record::ActiveBoost)
            .Field("ItemData", &Record::ItemData)
            .Field("SkinsList", &Record::SkinsList)
            .Field("StackData", &Record::StackData)
            .Field("Counters", &Record::Counters)
            .Field("hidden", &Record::hidden, FieldFlags::Public | FieldFlags::NotSerialized)
            .Field("internal_", &Record::internal_, FieldFlags::NonPublic)
            .Field("kept_", &Record::kept_, FieldFlags::NonPublic | FieldFlags::Serialized);
        reg.Class<Inner>("Game.Inner").Field("ratio", &Inner::ratio).Field("steps", &Inner::steps);
        reg.Class<Wide>("Game.Wide")
            .Field("big", &Wide::big)
            .Field("huge", &Wide::huge)
            .Field("precise", &Wide::precise)
            .Field("tiny", &Wide::tiny)
            .Field("negativeZero", &Wide::negativeZero)
            .Field("notANumber", &Wide::notANumber)
            .Field("text", &Wide::text)
            .Field("where", &Wide::where)
            .Field("tint", &Wide::tint)
            .Field("inner", &Wide::inner)
            .Field("inners", &Wide::inners)
            .Field("weights", &Wide::weights)
            .Field("shared", &Wide::shared)
            .Field("none", &Wide::none);
        // Options hold a pointer to the registry, not a copy. Both are members of the fixture, so
        // the pointer stays valid through the test.
        options.registry = &reg;
        options.resolveAsset = assets.Resolver();
    }
    TypeRegistry reg;
    Assets assets;
    JsonFieldsOptions options;
};

TEST_F(JsonFieldsTest, WritesSerializableFieldsInDeclarationOrderCompactly) {
    Record r;
    // Must come out as 0.1. The float widened to a double would print as 0.10000000149011612.
    r.IncomeModifier = 0.1f;
    r.SkinsList = {{3, true}};
    // Given as b, a but written as a, b, because std::map iterates in key order.
    r.Counters = {{"b", 2}, {"a", 1}};
    EXPECT_EQ(
        ToJsonText(r, options),
        "{\"SoundEnabled\":true,\"CurrentBank\":0,\"TutorialVersion\":\"\",\"IncomeModifier\":0.1,"
        "\"ActiveBoost\":-1,\"ItemData\":[0,0,0],\"SkinsList\":[{\"AdsWatched\":3,\"IsUnlocked\":true}],"
        "\"StackData\":[],\"Counters\":{\"a\":1,\"b\":2},\"kept_\":7}");
}

TEST_F(JsonFieldsTest, RoundTripsNestedListsEnumsAndMaps) {
    Record r;
    r.SoundEnabled = false;
    r.CurrentBank = 4;
    // The inner quotes have to be escaped on writing and restored on reading.
    r.TutorialVersion = "1.2 \"beta\"";
    r.IncomeModifier = 2.75f;
    r.ActiveBoost = BoostType::Speed;
    // 2147483647 is the largest 32-bit int, so the range check must let the limit itself through.
    r.ItemData = {10, 0, -3, 2147483647};
    r.SkinsList = {{1, false}, {0, true}};
    r.Counters = {{"x", 9}};
    r.kept_ = 70;
    std::string text = ToJsonText(r, options);

    Record back;
    // Three old entries against two in the text: a reader that merged or appended would leave the
    // wrong size or old values behind.
    back.SkinsList = {{5, true}, {5, true}, {5, true}};
    JsonReadResult result = FromJsonOverwrite(text, back, options);
    ASSERT_TRUE(result.ok()) << result.errors.front();
    EXPECT_EQ(back.SoundEnabled, false);
    EXPECT_EQ(back.CurrentBank, 4);
    EXPECT_EQ(back.TutorialVersion, "1.2 \"beta\"");
    EXPECT_EQ(back.IncomeModifier, 2.75f);
    EXPECT_EQ(back.ActiveBoost, BoostType::Speed);
    EXPECT_EQ(back.ItemData, r.ItemData);
    ASSERT_EQ(back.SkinsList.size(), 2u); // a list is replaced whole
    EXPECT_EQ(back.SkinsList[0].AdsWatched, 1);
    EXPECT_TRUE(back.SkinsList[1].IsUnlocked);
    EXPECT_EQ(back.Counters, r.Counters);
    EXPECT_EQ(back.kept_, 70);
    // Writing the result again also covers fields that have no check of their own above.
    EXPECT_EQ(ToJsonText(back, options), text);
}

TEST_F(JsonFieldsTest, OverwritesPresentFieldsAndRefusesMisfitsFieldByField) {
    Record r;
    r.CurrentBank = 2;
    r.ItemData = {1, 2, 3};
    r.SkinsList = {{4, true}};
    // Mixes good fields, keys to be ignored and three misfits, to show that one refused field does
    // not stop the others from being read.
    JsonReadResult result = FromJsonOverwrite(
        R"({"TutorialVersion":"9","unknown":1,"hidden":99,"internal_":99,"ActiveBoost":"Income",
            "CurrentBank":"fast","ItemData":[7,"x"],"SkinsList":[{"AdsWatched":1},{"AdsWatched":true}]})",
        r, options);
    // Speaks for the text as a whole, so it stays true although three fields are refused; those
    // are listed in the errors.
    EXPECT_TRUE(result.parsed);
    EXPECT_EQ(r.TutorialVersion, "9");
    EXPECT_EQ(r.ActiveBoost, BoostType::Income); // by name
    EXPECT_EQ(r.hidden, 5);                      // not serialized: ignored like an unknown key
    EXPECT_EQ(r.internal_, 6);
    // Misfits keep the whole field as it was, nested ones included.
    EXPECT_EQ(r.CurrentBank, 2);
    // The 7 fits and only the "x" does not, yet no element is taken over: a list is accepted or
    // refused as one value.
    EXPECT_EQ(r.ItemData, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(r.SkinsList.size(), 1u);
    // The first new entry, with AdsWatched 1, was fine, but the second one holds true, so the old
    // list with 4 stays.
    EXPECT_EQ(r.SkinsList[0].AdsWatched, 4);
    // One message for each misfit, with the path down to the element or nested field. The ignored
    // keys unknown, hidden and internal_ add none.
    EXPECT_EQ(result.errors, (std::vector<std::string>{
                                 "field 'CurrentBank': expected an integer, got \"fast\"",
                                 "field 'ItemData[1]': expected an integer, got \"x\"",
                                 "field 'SkinsList[1].AdsWatched': expected an integer, got true",
                             }));
}

TEST_F(JsonFieldsTest, RefusesValuesOutsideTheirType) {
    struct Case {
        const char* json;
        const char* error;
    };
    // The numbers sit just past what the type can hold: 3000000000 is above the int limit of
    // 2147483647, and 1e39 is above the float limit of about 3.4e38. The enum value 7 is a valid
    // integer but not one of the registered -1, 0 and 1.
    std::vector<Case> cases = {
        {R"({"CurrentBank":2.5})", "expected an integer"},
        {R"({"CurrentBank":3000000000})", "integer out of range"},
        {R"({"CurrentBank":-3000000000})", "integer out of range"},
        {R"({"IncomeModifier":1e39})", "out of range for a float"},
        {R"({"IncomeModifier":"1,5"})", "expected a number"},
        {R"({"ActiveBoost":7})", "not a value of 'Game.EBoostType'"},
        {R"({"ActiveBoost":"Fast"})", "not a value of 'Game.EBoostType'"},
        {R"({"SoundEnabled":1})", "expected true or false"},
        {R"({"ItemData":{"0":1}})", "expected an array"},
        {R"({"StackData":[{"instanceID":3}]})", "expected an asset path"},
        {R"({"StackData":["items/Nowhere"]})", "asset 'items/Nowhere' does not exist"},
    };
    for (const Case& c : cases) {
        Record r;
        // Comparing the written text before and after covers all serialized fields at once, not
        // just the one named in the case.
        std::string before = ToJsonText(r, options);
        JsonReadResult result = FromJsonOverwrite(c.json, r, options);
        ASSERT_EQ(result.errors.size(), 1u) << c.json;
        EXPECT_NE(result.errors[0].find(c.error), std::string::npos) << c.json << " -> " << result.errors[0];
        EXPECT_EQ(ToJsonText(r, options), before) << c.json;
    }
    // Non-finite numbers cannot come from text (the parser refuses them) but can from a built tree.
    Record r;
    JsonReadResult result = FromJsonOverwrite(nlohmann::ordered_json{{"IncomeModifier", NAN}}, r, options);
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_NE(result.errors[0].find("finite"), std::string::npos);
    EXPECT_EQ(r.IncomeModifier, 1.f);
    // JSON has no form for infinity, so the writer puts null in its place.
    r.IncomeModifier = INFINITY;
    EXPECT_TRUE(ToJson(r, options)["IncomeModifier"].is_null());
}

TEST_F(JsonFieldsTest, MalformedTextChangesNothing) {
    // A cut-off object, an empty text, two valid values that are not objects, and a number too
    // large for a double. 1e400 spoils the whole text, whereas 1e39 parses and is refused for its
    // float field alone.
    for (const char* text : {"{\"CurrentBank\":3", "", "[1,2]", "\"text\"", "{\"CurrentBank\":1e400}"}) {
        Record r;
        JsonReadResult result = FromJsonOverwrite(text, r, options);
        EXPECT_FALSE(result.parsed) << text;
        EXPECT_FALSE(result.ok());
        // The first text gives CurrentBank a good 3 before it breaks off. Still 0 here means that
        // no field is applied until the whole text has been accepted.
        EXPECT_EQ(r.CurrentBank, 0) << text;
    }
}

TEST_F(JsonFieldsTest, AssetReferencesReadByPath) {
    assets.byPath["items/Money"] = std::make_shared<ItemDefinition>();
    assets.byPath["items/Gold"] = std::make_shared<ItemDefinition>();
    Record r;
    // Money is listed twice and must give equal references to one object, and null must give an
    // empty reference in its place, so that later entries keep their index.
    JsonReadResult result =
        FromJsonOverwrite(R"({"StackData":["items/Money","items/Gold",null,"items/Money"]})", r, options);
    ASSERT_TRUE(result.ok()) << result.errors.front();
    ASSERT_EQ(r.StackData.size(), 4u);
    EXPECT_EQ(r.StackData[0].Get(), assets.byPath["items/Money"].get());
    EXPECT_EQ(r.StackData[1].Get(), assets.byPath["items/Gold"].get());
    EXPECT_FALSE(r.StackData[2]);
    EXPECT_EQ(r.StackData[3], r.StackData[0]);
    // An asset made in code has no path: it is written by instance, as the engine names objects.
    nlohmann::ordered_json stack = ToJson(r, options)["StackData"];
    // This form is for writing: the range test above shows that an instanceID object is refused on
    // reading, where a path is expected.
    EXPECT_EQ(stack[0],
              (nlohmann::ordered_json{{"instanceID", assets.byPath["items/Money"]->GetInstanceID()}}));
    EXPECT_TRUE(stack[2].is_null());
}

// The text is written without a document, but must stay byte for byte what the JSON library writes
// for the document of the same values: stored records are compared and kept as text.
TEST_F(JsonFieldsTest, TextIsWhatTheJsonLibraryWritesForTheSameDocument) {
    Wide w;
    w.big = std::numeric_limits<int64_t>::min();
    w.huge = std::numeric_limits<uint64_t>::max();
    w.precise = 1e300 / 3;
    w.tiny = 1e-7f;
    w.negativeZero = -0.0f;
    w.notANumber = NAN;
    // Covers short escapes, a control character without one, DEL, and characters of two and four
    // UTF-8 bytes. The space after \x7f is needed: a hex escape takes in every hex digit that
    // follows, and c, a and f are such digits.
    w.text = "quote \" back \\ tab \t nl \n bell \x01 del \x7f caf\xc3\xa9 \xf0\x9f\x92\xb0";
    w.where = {0.1f, -2.5f, 1e30f};
    w.tint = {1, 0.5f, 0.25f, 0};
    w.inner = {0.125, {1, -2}};
    // The first entry is all defaults and the second has an empty list, so empty arrays inside
    // nested objects are covered.
    w.inners = {{}, {2.5, {}}};
    // The key with a quote checks that keys are escaped like values. It sorts after "a", which the
    // expected document below repeats.
    w.weights = {{"z\"q", 0.3f}, {"a", 100.f}};
    w.shared = std::make_shared<Inner>(Inner{7, {3}});

    using J = nlohmann::ordered_json;
    // Floats go through the same conversion as in the writer. Put into the document directly they
    // would widen to double and print extra digits.
    auto f = [](float x) { return FieldJson::FloatJson(x); };
    auto inner = [](const Inner& i) { return J{{"ratio", i.ratio}, {"steps", i.steps}}; };
    // An ordered document keeps keys in the order they are added, so the lines below must follow
    // the order in which Wide's fields are registered.
    J expected = J::object();
    expected["big"] = w.big;
    expected["huge"] = w.huge;
    expected["precise"] = w.precise;
    expected["tiny"] = f(w.tiny);
    expected["negativeZero"] = f(w.negativeZero);
    expected["notANumber"] = nullptr;
    expected["text"] = w.text;
    expected["where"] = J::array({f(0.1f), f(-2.5f), f(1e30f)});
    expected["tint"] = J::array({f(1), f(0.5f), f(0.25f), f(0)});
    expected["inner"] = inner(w.inner);
    expected["inners"] = J::array({inner(w.inners[0]), inner(w.inners[1])});
    expected["weights"] = J{{"a", f(100.f)}, {"z\"q", f(0.3f)}};
    // An object held by shared_ptr carries its registered type name ahead of its fields; the same
    // struct held by value, as in inner, does not.
    expected["shared"] = J{{"$type", "Game.Inner"}, {"ratio", 7.0}, {"steps", {3}}};
    expected["none"] = nullptr;
    EXPECT_EQ(ToJsonText(w, options), expected.dump());

    Record r;
    r.SkinsList = {{1, true}, {0, false}};
    r.Counters = {{"k", 1}};
    // A second type, compared through the engine's own document writer this time, so both writers
    // are tied to each other.
    EXPECT_EQ(ToJsonText(r, options), ToJson(r, options).dump());

    // Text that is not UTF-8 fails as the library fails on it.
    w.text = "\xff";
    EXPECT_THROW(ToJsonText(w, options), nlohmann::ordered_json::type_error);
}

// The text reader and the document reader take the same texts, refuse the same ones, report the same
// errors and leave the same values.
TEST_F(JsonFieldsTest, TextAndDocumentReadersAgree) {
    // Valid JSON nested 3001 arrays deep. Both readers must get through the depth and then refuse
    // the field alike, since an array is no integer.
    const std::string deep = "{\"ItemData\":[" + std::string(3000, '[') + std::string(3000, ']') + "]}";
    // The first group parses as an object, though some fields are refused. It includes a byte
    // order mark, a repeated key, where the library keeps the last value, 1e-400, which shrinks to
    // zero instead of failing, and integers at or past the 64-bit limits. The second group has
    // broken syntax, lone surrogates, invalid bytes and values that are not objects.
    const std::vector<std::string> texts = {
        R"({"SoundEnabled":false,"CurrentBank":4,"TutorialVersion":"v\u00e9 \ud83d\udcb0 \"x\"","IncomeModifier":2.75})",
        R"(  {"ItemData":[1,2,3],"SkinsList":[{"AdsWatched":2,"IsUnlocked":true}],"Counters":{"a":1,"b\n":2}}  )",
        "\xEF\xBB\xBF{\"CurrentBank\":1}",
        R"({"CurrentBank":"fast","ItemData":[7,"x"],"SkinsList":[{"AdsWatched":1},{"AdsWatched":true}]})",
        R"({"unknown":{"deep":[1,{"x":null}]},"CurrentBank":-0,"kept_":70,"hidden":1})",
        R"({"CurrentBank":3000000000,"IncomeModifier":1e39,"ActiveBoost":"Speed","StackData":[null]})",
        R"({"IncomeModifier":1e-400,"CurrentBank":1E2,"ItemData":[18446744073709551615,-9223372036854775809]})",
        R"({"CurrentBank":1,"CurrentBank":2})",
        R"({"SkinsList":{"AdsWatched":1},"Counters":[1],"TutorialVersion":null})",
        R"({"TutorialVersion":"\u0000"})",
        deep,
        // malformed, or not one object
        R"({"CurrentBank":1,})", R"({"CurrentBank":01})", R"({"CurrentBank":1e400})", R"({"a":"\ud800"})",
        R"({"a":"\udc00"})", "{\"a\":\"\xff\"}", "{\"a\":\"\xed\xa0\x80\"}", "{\"a\":\"\t\"}", R"({"a":tru})",
        R"({"a":[1,2,]})", R"({} x)", R"({"a" 1})", R"({"a":-})", R"({"a":1.})", R"({"a":.5})", R"({"a":"\x"})",
        R"({"a":+1})", "", "   ", "[1,2]", R"("text")", "null", R"({"a":1}{)", "{\"a\":\"x", "{\"a\":1", "[",
    };
    for (const std::string& text : texts) {
        Record fromText, fromDocument;
        // Called outside the try block: the text reader has to report malformed input through its
        // result, while the library throws.
        const JsonReadResult a = FromJsonOverwrite(text, fromText, options);
        nlohmann::ordered_json document;
        bool libraryParses = true;
        try {
            document = nlohmann::ordered_json::parse(text);
        } catch (const nlohmann::ordered_json::exception&) {
            libraryParses = false;
        }
        // The nested text runs to over 6000 characters, so failure messages show just its start.
        const std::string shown = text.substr(0, 80);
        // A text such as [1,2] parses in the library but is no object, and the text reader must
        // call it not parsed.
        EXPECT_EQ(a.parsed, libraryParses && document.is_object()) << shown;
        if (!libraryParses || !document.is_object()) {
            // A refused text must leave the record equal to a new one, even where good fields came
            // before the error.
            EXPECT_EQ(ToJsonText(fromText, options), ToJsonText(Record{}, options)) << shown;
            continue;
        }
        // Reads into a second record, so nothing that the text reader stored can hide a
        // difference.
        const JsonReadResult b = FromJsonOverwrite(document, fromDocument, options);
        EXPECT_EQ(a.errors, b.errors) << shown;
        EXPECT_EQ(ToJsonText(fromText, options), ToJsonText(fromDocument, options)) << shown;
    }
}

} // namespace
