#include "engine/reflection/JsonFields.h"

#include "engine/content/EngineTypes.h"

#include <cmath>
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

enum class BoostType { Null = -1, Income = 0, Speed = 1 };

struct SkinData {
    int AdsWatched = 0;
    bool IsUnlocked = false;
};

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
    std::map<std::string, std::shared_ptr<ItemDefinition>> byPath;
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

class JsonFieldsTest : public ::testing::Test {
protected:
    void SetUp() override {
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
        options.registry = &reg;
        options.resolveAsset = assets.Resolver();
    }
    TypeRegistry reg;
    Assets assets;
    JsonFieldsOptions options;
};

TEST_F(JsonFieldsTest, WritesSerializableFieldsInDeclarationOrderCompactly) {
    Record r;
    r.IncomeModifier = 0.1f;
    r.SkinsList = {{3, true}};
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
    r.TutorialVersion = "1.2 \"beta\"";
    r.IncomeModifier = 2.75f;
    r.ActiveBoost = BoostType::Speed;
    r.ItemData = {10, 0, -3, 2147483647};
    r.SkinsList = {{1, false}, {0, true}};
    r.Counters = {{"x", 9}};
    r.kept_ = 70;
    std::string text = ToJsonText(r, options);

    Record back;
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
    EXPECT_EQ(ToJsonText(back, options), text);
}

TEST_F(JsonFieldsTest, OverwritesPresentFieldsAndRefusesMisfitsFieldByField) {
    Record r;
    r.CurrentBank = 2;
    r.ItemData = {1, 2, 3};
    r.SkinsList = {{4, true}};
    JsonReadResult result = FromJsonOverwrite(
        R"({"TutorialVersion":"9","unknown":1,"hidden":99,"internal_":99,"ActiveBoost":"Income",
            "CurrentBank":"fast","ItemData":[7,"x"],"SkinsList":[{"AdsWatched":1},{"AdsWatched":true}]})",
        r, options);
    EXPECT_TRUE(result.parsed);
    EXPECT_EQ(r.TutorialVersion, "9");
    EXPECT_EQ(r.ActiveBoost, BoostType::Income); // by name
    EXPECT_EQ(r.hidden, 5);                      // not serialized: ignored like an unknown key
    EXPECT_EQ(r.internal_, 6);
    // Misfits keep the whole field as it was, nested ones included.
    EXPECT_EQ(r.CurrentBank, 2);
    EXPECT_EQ(r.ItemData, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(r.SkinsList.size(), 1u);
    EXPECT_EQ(r.SkinsList[0].AdsWatched, 4);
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
    r.IncomeModifier = INFINITY;
    EXPECT_TRUE(ToJson(r, options)["IncomeModifier"].is_null());
}

TEST_F(JsonFieldsTest, MalformedTextChangesNothing) {
    for (const char* text : {"{\"CurrentBank\":3", "", "[1,2]", "\"text\"", "{\"CurrentBank\":1e400}"}) {
        Record r;
        JsonReadResult result = FromJsonOverwrite(text, r, options);
        EXPECT_FALSE(result.parsed) << text;
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(r.CurrentBank, 0) << text;
    }
}

TEST_F(JsonFieldsTest, AssetReferencesReadByPath) {
    assets.byPath["items/Money"] = std::make_shared<ItemDefinition>();
    assets.byPath["items/Gold"] = std::make_shared<ItemDefinition>();
    Record r;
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
    EXPECT_EQ(stack[0],
              (nlohmann::ordered_json{{"instanceID", assets.byPath["items/Money"]->GetInstanceID()}}));
    EXPECT_TRUE(stack[2].is_null());
}

} // namespace
