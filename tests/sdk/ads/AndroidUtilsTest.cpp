/*
 * Checks that a dictionary of mixed C++ values crosses to Java as a bundle and as a map with the
 * same rendered values. Both tests convert the one shared dictionary and compare it with the
 * expected list, which matches it index by index, so an entry added to one must be added to the
 * other.
 */
#include "platform/native/Bundle.h"
#include "platform/native/NativeRegistry.h"
#include "sdk/ads/AndroidUtils.h"

#include <gtest/gtest.h>

namespace {

using Platform::Native::JObject;
using Quarlo::VarozIrivez::AndroidUtils;

// A type the conversion has no Java counterpart for; it crosses as its type name in quotes.
struct Probe {};

class AndroidUtilsTest : public ::testing::Test {
protected:
    AndroidUtilsTest() { registry.MakeCurrent(); }

    // Every kind of value a dictionary may hold, with the Java rendering it must cross as.
    const Quarlo::VarozIrivez::Dictionary dictionary{
        {"int", int32_t{7}},       {"long", int64_t{1} << 40}, {"float", 0.5f},
        {"double", 0.25},          {"bool", true},             {"text", std::string("a\"b")},
        {"literal", "c"},          {"unsigned", 42u},          {"other", Probe{}},
        {"empty", std::any{}},
    };
    // For example, 1 << 40 renders as 1099511627776L, while the unsigned 42 becomes the text "42"
    // and an empty value the text "null".
    const std::vector<std::string> expected{
        "int=7",     "long=1099511627776L", "float=0.5F",        "double=0.25D",      "bool=true",
        "text=\"a\\\"b\"", "literal=\"c\"", "unsigned=\"42\"", "other=\"(anonymous namespace)::Probe\"",
        "empty=\"null\"",
    };

    Platform::Native::NativeRegistry registry;
};

TEST_F(AndroidUtilsTest, BundleKeepsTypesAndOrderAndWritesOtherValuesAsText) {
    JObject bundle = AndroidUtils::CreateAndroidBundleFromDictionary(dictionary);
    std::vector<std::string> entries;
    for (const auto& [key, value] : bundle.As<Platform::Native::Bundle>()->Entries())
        entries.push_back(key + "=" + value.Render());
    EXPECT_EQ(entries, expected);
}

TEST_F(AndroidUtilsTest, MapHoldsTheSameValuesByKey) {
    JObject map = AndroidUtils::CreateJavaMapFromDictionary(dictionary);
    ASSERT_EQ(map.Call("size").AsInt(), static_cast<int32_t>(dictionary.size()));
    // Looked up by key, so the map's own order does not matter.
    for (size_t i = 0; i < dictionary.size(); ++i) {
        const std::string& key = dictionary[i].first;
        EXPECT_EQ(key + "=" + map.Call("get", {key}).Render(), expected[i]);
    }
}

} // namespace
