/*
 * Turns registered C++ objects into JSON text and back. SetUp describes the test types in a
 * registry and hands it to ReflectionUtility, from which the Json calls learn field names, flags
 * and attributes, so they need the fixture. Many defaults in Sample are not zero, which lets the
 * tests tell a field that kept its constructor value from one reset to its type's default.
 */
#include "sdk/core/json/JsonSerializer.h"

#include "sdk/core/json/Json.h"
#include "sdk/core/json/JsonAttributes.h"
#include "sdk/core/locator/ReflectionUtility.h"
#include "tests/testkit/LogCapture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Velmora;
using namespace Velmora::Serialization::Json;
using Engine::FieldFlags;

namespace {

// Has no flags marker: it is written as its number unless a field asks for text.
enum class Mode { Off = 0, On = 1, Auto = 2 };
// The values are single bits and the enum is registered with Flags, so names can be combined:
// "Sound, Voice" is 1 + 4 = 5.
enum class Channels { None = 0, Sound = 1, Music = 2, Voice = 4 };

// The virtual destructor makes the type polymorphic, which dynamic_pointer_cast in the tests
// depends on. It is registered as an interface, so the reader cannot create one itself.
class IShape {
public:
    virtual ~IShape() = default;
};
class Circle : public IShape {
public:
    float radius = 1;
};
class Square : public IShape {
public:
    int side = 2;
};

// Unrelated to IShape, which makes it useful as a type tag that does not fit.
struct Inner {
    int a = 1;
    std::string s = "x";
};

// Written with its class name wherever it appears.
struct Tagged {
    int v = 4;
};

// The members differ mainly in the markers SetUp gives them. A new member takes part only once it
// is registered there, and the expected text has to change with it.
struct Sample {
    std::string name = "n";
    int count = 3;
    // 0.1 has no exact float value; the writer must still give the short "0.1", not the digits of
    // the nearest float.
    float ratio = 0.1f;
    // JSON has no NaN, so this is written as null.
    float broken = NAN;
    Mode mode = Mode::Auto;
    Mode modeText = Mode::On;
    Channels channels = Channels::None;
    std::vector<int> list{1, 2};
    std::map<std::string, int> map{{"k", 5}};
    Inner inner;
    // The declared type is the interface, so the class name must be written along with the object
    // for it to be made again.
    std::shared_ptr<IShape> shape = std::make_shared<Circle>();
    std::vector<std::shared_ptr<IShape>> shapes{std::make_shared<Square>()};
    Tagged tagged;
    int aliased = 6;
    int skipped = 7;
    // Registered as non-public only, so it is neither written nor read; kept_ also has the
    // Serialized flag and is both.
    int hidden_ = 8;
    int kept_ = 9;
};

class JsonObjects : public ::testing::Test {
protected:
    // The calls are chained, and an attribute applies to the type or field registered just before
    // it. Moving a FieldAttribute line would therefore mark another field.
    void SetUp() override {
        registry.Enum<Mode>("Test.Mode")
            .Value("Off", Mode::Off)
            .Value("On", Mode::On)
            .Value("Auto", Mode::Auto);
        registry.Enum<Channels>("Test.Channels")
            .Value("None", Channels::None)
            .Value("Sound", Channels::Sound)
            .Value("Music", Channels::Music)
            .Value("Voice", Channels::Voice)
            .Flags();
        registry.Class<IShape>("Test.IShape").AsInterface();
        registry.Class<Circle>("Test.Circle").Interface<IShape>().Field("radius", &Circle::radius);
        registry.Class<Square>("Test.Square").Interface<IShape>().Field("side", &Square::side);
        registry.Class<Inner>("Test.Inner").Field("a", &Inner::a).Field("s", &Inner::s);
        registry.Class<Tagged>("Test.Tagged")
            .Field("v", &Tagged::v)
            .Attribute(EncodeInstanceTypeToJsonAttribute{});
        registry.Class<Sample>("Test.Sample")
            .Field("name", &Sample::name)
            .Field("count", &Sample::count)
            .Field("ratio", &Sample::ratio)
            .Field("broken", &Sample::broken)
            .Field("mode", &Sample::mode)
            .Field("modeText", &Sample::modeText)
            .FieldAttribute(SerializeToJsonAsStringAttribute{})
            .Field("channels", &Sample::channels)
            .Field("list", &Sample::list)
            .Field("map", &Sample::map)
            .Field("inner", &Sample::inner)
            .Field("shape", &Sample::shape)
            .Field("shapes", &Sample::shapes)
            .Field("tagged", &Sample::tagged)
            .Field("aliased", &Sample::aliased)
            .FieldAttribute(SerializeToJsonAsAttribute{"alias"})
            .Field("skipped", &Sample::skipped)
            .FieldAttribute(DontSerializeToJsonAttribute{})
            .Field("hidden_", &Sample::hidden_, FieldFlags::NonPublic)
            .Field("kept_", &Sample::kept_, FieldFlags::NonPublic | FieldFlags::Serialized);
        Utility::ReflectionUtility::SetRegistry(&registry);
    }
    // Runs before the fixture's members are destroyed, so ReflectionUtility is not left with a
    // pointer to a dead registry.
    void TearDown() override { Utility::ReflectionUtility::SetRegistry(nullptr); }

    Engine::TypeRegistry registry;
};

// Three type tag cases meet here: shape has one because its object is a Circle behind an
// interface, tagged has one through its attribute, and the element of shapes has none. The fields
// skipped and hidden_ do not appear.
TEST_F(JsonObjects, WritesFieldsByTheirMarkers) {
    Testkit::LogCapture log;
    EXPECT_EQ(Json::SerializeToString(Sample{}),
              R"({"name":"n","count":3,"ratio":0.1,"broken":null,"mode":2,"modeText":"On","channels":0,)"
              R"("list":[1,2],"map":{"k":5},"inner":{"a":1,"s":"x"},)"
              R"("shape":{"core_InstanceType":"Test.Circle","radius":1},"shapes":[{"side":2}],)"
              R"("tagged":{"core_InstanceType":"Test.Tagged","v":4},"alias":6,"kept_":9})");
    // Writing NaN as null logs nothing either.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(JsonObjects, ReadsNamesAliasesTagsAndFallsBackOnBadValues) {
    Testkit::LogCapture log;
    // The text mixes good values with a wrong type for count, numbers in quotes, keys of fields
    // that are not read, and one unknown key.
    auto sample = Json::DeserializeFromString<Sample>(
        R"({"name":"m","alias":11,"kept_":12,"hidden_":13,"skipped":14,"unknown":1,"count":"x",)"
        R"("mode":"7","modeText":"Off","channels":"Sound, Voice","ratio":"1e3","list":[3,"4",5],)"
        R"("inner":{"s":"y"},"shape":{"core_InstanceType":"Test.Square","side":20},)"
        R"("shapes":[{"core_InstanceType":"Test.Circle","radius":2.5}],"map":{"a":1,"b":2}})");
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->name, "m");
    EXPECT_EQ(sample->aliased, 11);
    EXPECT_EQ(sample->kept_, 12);
    EXPECT_EQ(sample->hidden_, 8);
    EXPECT_EQ(sample->skipped, 7);
    EXPECT_EQ(sample->count, 0); // the type's default, not the constructor's
    EXPECT_TRUE(log.Contains("Can't parse and match type for field: count with value 'x'"));
    // No enumerator has the value 7, yet the number is stored as it is.
    EXPECT_EQ(static_cast<int>(sample->mode), 7);
    EXPECT_EQ(sample->modeText, Mode::Off);
    EXPECT_EQ(static_cast<int>(sample->channels), 5);
    EXPECT_EQ(sample->ratio, 1000.f);
    EXPECT_EQ(sample->list, (std::vector<int>{3, 4, 5}));
    // The key "a" was absent from the nested object, so the constructor's 1 stays.
    EXPECT_EQ(sample->inner.a, 1);
    EXPECT_EQ(sample->inner.s, "y");
    auto square = std::dynamic_pointer_cast<Square>(sample->shape);
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->side, 20);
    ASSERT_EQ(sample->shapes.size(), 1u);
    auto circle = std::dynamic_pointer_cast<Circle>(sample->shapes[0]);
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->radius, 2.5f);
    // The map read replaces the default one; the old key "k" is not merged in.
    EXPECT_EQ(sample->map, (std::map<std::string, int>{{"a", 1}, {"b", 2}}));
}

TEST_F(JsonObjects, ATypeTagOnlyNarrowsTheDeclaredType) {
    Testkit::LogCapture log;
    // Inner is no IShape: the tag is ignored, and the interface itself cannot be made.
    auto sample =
        Json::DeserializeFromString<Sample>(R"({"shape":{"core_InstanceType":"Test.Inner","a":3}})");
    ASSERT_NE(sample, nullptr);
    // The field keeps the Circle its constructor made and does not become null.
    EXPECT_NE(std::dynamic_pointer_cast<Circle>(sample->shape), nullptr);
    EXPECT_TRUE(log.Contains("The type 'Test.Inner' named in JSON is not a Test.IShape"));
    // At the top level an unrelated tag leaves the requested class.
    auto inner = Json::DeserializeFromString<Inner>(R"({"core_InstanceType":"Test.Sample","a":3})");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->a, 3);
}

// Empty text gives an object as its constructor leaves it, so count is 3. An explicit null resets
// a field to its type's default, so count is 0 and the list is empty.
TEST_F(JsonObjects, EmptyTextAndNullValues) {
    auto fresh = Json::DeserializeFromString<Sample>("");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->count, 3);
    EXPECT_EQ(fresh->list, (std::vector<int>{1, 2}));
    auto nulls =
        Json::DeserializeFromString<Sample>(R"({"name":null,"shape":null,"list":null,"count":null})");
    ASSERT_NE(nulls, nullptr);
    EXPECT_EQ(nulls->name, "");
    EXPECT_EQ(nulls->shape, nullptr);
    EXPECT_TRUE(nulls->list.empty());
    EXPECT_EQ(nulls->count, 0);
}

TEST_F(JsonObjects, RoundTripKeepsWhatWasWritten) {
    Testkit::LogCapture log;
    Sample sample;
    // Holds a quote, a backslash and U+2028, whose UTF-8 bytes are E2 80 A8. The writer has to
    // escape all three.
    sample.name = "q\"\\\xE2\x80\xA8";
    sample.ratio = -2.75e-7f;
    // 6 is Music plus Voice, a combination with no name of its own.
    sample.channels = static_cast<Channels>(6);
    // The list now has a Square and a Circle; reading back keeps both places, though without
    // objects.
    sample.shapes.push_back(std::make_shared<Circle>());
    std::string text = Json::SerializeToString(sample);
    EXPECT_NE(text.find("\\u2028"), std::string::npos);
    auto back = Json::DeserializeFromString<Sample>(text);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->name, sample.name);
    // The comparison is exact, so the written digits must lead back to the same float.
    EXPECT_EQ(back->ratio, sample.ratio);
    EXPECT_EQ(back->channels, sample.channels);
    // List elements carry no tag, so elements of an interface type cannot be made again.
    EXPECT_EQ(back->shapes, (std::vector<std::shared_ptr<IShape>>{nullptr, nullptr}));
}

} // namespace
