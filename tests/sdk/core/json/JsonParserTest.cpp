/*
 * Feeds tables of texts to the JSON reader and writer. A reader row that succeeds goes full
 * circle: JsonParser builds a property tree, writes it back, and the result is compared with the
 * expected text. A failing row expects InvalidJsonFormatException with a given fragment in its
 * message. The writer tests cover changed leaves, escaping, pretty printing and the number
 * grammar.
 */
#include "sdk/core/json/JsonParser.h"

#include "sdk/core/json/InvalidJsonFormatException.h"
#include "sdk/core/json/Json.h"
#include "sdk/core/json/JsonProperty.h"
#include "sdk/core/json/JsonUtility.h"
#include "tests/testkit/LogCapture.h"

#include <gtest/gtest.h>
#include <string>

using namespace Velmora;
using namespace Velmora::Serialization::Json;

namespace {

// Depth counts the open brackets: Nested(2) is "[[]]". Depths 256 and 257 thus lie on either side
// of the reader's limit.
std::string Nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// An empty written field selects the failure branch, so a row cannot expect a successful read to
// write back nothing. Even empty input writes "{}".
struct ReadCase {
    const char* name;
    std::string input;
    // What the tree writes back; empty when reading must fail.
    std::string written;
    // A fragment of the failure message, or of a logged error when reading succeeds.
    std::string message;
};

TEST(JsonReader, Table) {
    // Some rows do not come back as they went in. An array writes its leaves before its sub-trees,
    // so 2 and "s" move ahead of {"k":1} and [null]. The value 01 is no JSON number, so it is kept
    // as quoted text and an error is logged. The pair d83d, de00 joins into U+1F600, which is the
    // four bytes F0 9F 98 80 in UTF-8, while half a pair becomes U+FFFD.
    const ReadCase cases[] = {
        {"empty text", "", "{}", ""},
        {"blank text", " \n\t", "{}", ""},
        {"empty array", "[]", "[]", ""},
        {"array: leaves before sub-trees", R"([{"k":1},2,[null],"s"])", R"([2,"s",{"k":1},[null]])", ""},
        {"bare kinds", R"({"t":true,"f":false,"n":null,"x":12.5e-3,"i":-0})",
         R"({"t":true,"f":false,"n":null,"x":12.5e-3,"i":-0})", ""},
        {"not a JSON number", R"({"v":01})", R"({"v":"01"})",
         "The value 01 is not a proper unescaped value in JSON. This will throw exceptions in future "
         "updates"},
        {"escapes", R"({"s":"q\"b\\\u00e9\/\t"})", "{\"s\":\"q\\\"b\\\\\xC3\xA9/\\t\"}", ""},
        {"escaped key", R"({"a\"b":1})", R"({"a\"b":1})", ""},
        {"surrogate pair", R"(["\ud83d\ude00"])", "[\"\xF0\x9F\x98\x80\"]", ""},
        {"lone surrogate (U+FFFD, written escaped)", R"(["\ud83d"])", R"(["\ufffd"])", ""},
        {"text after the top level is ignored", R"({"a":1} {"b":2})", R"({"a":1})", ""},
        {"unicode whitespace between tokens",
         "{\xC2\xA0\"a\" :\xE2\x80\xA8"
         "1 }",
         R"({"a":1})", ""},
        {"256 levels", Nested(256), Nested(256), ""},
        {"bare value at the top", "5", "",
         "Read a '5' character, but because currently not parsing neither key, nor value, this is not "
         "allowed."},
        {"colon without key", "{:1}", "",
         "JSON error at '1' '{:1}': Read a ':' character, but there is no key before it."},
        {"quote inside bare value", R"({"a":tr"ue})", "",
         "Read a '\"' character, but currently parsing unenquoted value, this is not allowed!"},
        {"unknown escape", R"({"a":"\x"})", "",
         "The incoming character 'x' (120) is not a valid escaped character!"},
        {"bad unicode escape", R"({"a":"\u12G4"})", "",
         "The incoming unicode sequence '0x12G4' can not be parsed to an integer!"},
        {"stray character after value", R"({"a":"x" "b":1})", "",
         "Read a '\"' character, but because currently"},
        {"duplicate key", R"({"a":1,"a":2})", "", "A key occurs twice in one object."},
        {"duplicate key, leaf then tree", R"({"a":1,"a":{}})", "", "A key occurs twice in one object."},
        {"unterminated object", R"({"a":1)", "", "The text ends before the JSON is complete."},
        {"unterminated text", R"({"a":"x)", "", "The text ends before the JSON is complete."},
        {"unterminated array", "[1,2", "", "The text ends before the JSON is complete."},
        {"257 levels", Nested(257), "", "Nesting is deeper than 256 levels."},
        {"mismatched bracket", R"({"a":1])", "", "Read a ']' character, but the open bracket is '{'."},
        {"missing value", R"({"a":})", "", "Read a '}' character, but a value is missing before it."},
        {"trailing comma", "[1,]", "", "Read a ']' character, but a value is missing before it."},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each row keeps a message logged by an earlier row from satisfying this
        // one.
        Testkit::LogCapture log;
        if (c.written.empty()) {
            // EXPECT_THROW would check only the type; catching the exception here allows its
            // message to be compared too.
            try {
                JsonParser::ParseJsonToPropertyTree(c.input);
                ADD_FAILURE() << "no failure";
            } catch (const InvalidJsonFormatException& e) {
                EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            }
            continue;
        }
        auto tree = JsonParser::ParseJsonToPropertyTree(c.input);
        EXPECT_EQ(JsonParser::GetJsonFromPropertyTree(*tree), c.written);
        // Rows with an empty message do not check the log at all.
        if (!c.message.empty()) {
            EXPECT_TRUE(log.Contains(c.message));
        }
    }
}

// Array elements are stored under their index as text, so "0" to "3" are ordinary keys and "arr/3"
// is an ordinary path.
TEST(JsonReader, LeavesKeepTheirTextKindAndArrayIndexes) {
    auto tree = JsonParser::ParseJsonToPropertyTree(R"({"arr":[true,"x",null,1.5],"s":"q\"\\\u00e9"})");
    EXPECT_EQ(tree->GetProperty("s")->Value(), "q\"\\\xC3\xA9");
    auto array = tree->GetPropertyTree("arr");
    ASSERT_NE(array, nullptr);
    EXPECT_TRUE(array->HasSequentialLayout);
    const std::pair<const char*, JsonObjectType> expected[] = {{"0", JsonObjectType::Boolean},
                                                               {"1", JsonObjectType::String},
                                                               {"2", JsonObjectType::Null},
                                                               {"3", JsonObjectType::Number}};
    for (const auto& [key, type] : expected) {
        // GetProperty returns the general property type; the JSON kind is found only on
        // JsonProperty, hence the cast.
        auto leaf = std::dynamic_pointer_cast<JsonProperty>(array->GetProperty(key));
        ASSERT_NE(leaf, nullptr) << key;
        EXPECT_EQ(leaf->ObjectType, type) << key;
    }
    EXPECT_EQ(tree->GetProperty("arr/3")->Value(), "1.5");
}

// A leaf that was read bare is written bare only while its text still fits: 5 changed to "five"
// gains quotes, the untouched true does not. A leaf added as plain text is quoted even if it looks
// like a number, as 7 does.
TEST(JsonWriter, BareLeavesStayReadableAfterTheirTextChanged) {
    auto tree = JsonParser::ParseJsonToPropertyTree(R"({"n":5,"b":true})");
    tree->GetProperty("n")->SetValue("five");
    tree->AddProperty("plain", "7");
    EXPECT_EQ(JsonParser::GetJsonFromPropertyTree(*tree), R"({"n":"five","b":true,"plain":"7"})");
}

TEST(JsonWriter, EscapeTable) {
    // The pairs probe both sides of the escaped ranges. C2 9F decodes to 159 and is escaped, while
    // C2 A0 is 160 and is copied. The text with a zero byte needs its length of 3 given, or it
    // would end at that byte. The literals around \xFF are split because the following b would be
    // read as another hex digit.
    const std::pair<std::string, std::string> cases[] = {
        {"\"", "\\\""},
        {"\\", "\\\\"},
        {"\b\t\n\f\r", "\\b\\t\\n\\f\\r"},
        {std::string("\x00\x01\x1f", 3), "\\u0000\\u0001\\u001f"},
        {"\x7f", "\\u007f"},
        {"\xC2\x85", "\\u0085"},  // 133, next line
        {"\xC2\x9F", "\\u009f"},  // 159
        {"\xC2\xA0", "\xC2\xA0"}, // 160 is copied
        {"\xC2\xAD", "\\u00ad"},  // soft hyphen
        {"\xD8\x80\xD8\x84", "\\u0600\\u0604"},
        {"\xD8\x85", "\xD8\x85"}, // 1541 is copied
        {"\xDC\x8F", "\\u070f"},
        {"\xE1\x9E\xB4\xE1\x9E\xB5", "\\u17b4\\u17b5"},
        {"\xE2\x80\x8B", "\xE2\x80\x8B"}, // 8203 is copied
        {"\xE2\x80\x8C\xE2\x80\x8F", "\\u200c\\u200f"},
        {"\xE2\x80\xA8\xE2\x80\xAF", "\\u2028\\u202f"},
        {"\xE2\x81\xA0\xE2\x81\xAF", "\\u2060\\u206f"},
        {"\xEF\xBB\xBF", "\\ufeff"},
        {"\xEF\xBF\xB0\xEF\xBF\xBF", "\\ufff0\\uffff"},
        {"/\xC3\xA9\xF0\x9F\x98\x80", "/\xC3\xA9\xF0\x9F\x98\x80"},
        {"a\xFF"
         "b",
         "a\xFF"
         "b"}, // a stray byte is copied
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(Json::Escape(input), expected) << input;
    // Enquote only adds the outer quotes and leaves an inner quote as it is, so escaping is a
    // separate step.
    EXPECT_EQ(Json::Enquote("a\"b"), "\"a\"b\"");
}

// The quoted text contains a comma, a brace, a colon and an escaped quote. None of them may cause
// a line break or indentation, and the escaped quote must not end the text.
TEST(JsonWriter, PrettyPrintLeavesQuotedTextsAlone) {
    EXPECT_EQ(JsonUtility::PrettyPrintJson(R"({"a":[1,2],"b":"x,{\"y:"})"),
              "{\n\t\"a\": [\n\t\t1,\n\t\t2\n\t],\n\t\"b\": \"x,{\\\"y:\"\n}");
}

TEST(JsonWriter, NumberGrammar) {
    for (const char* number : {"0", "-0", "12", "1.5", "-1.5e10", "2E+3", "2e-3"})
        EXPECT_TRUE(JsonUtility::IsValidJsonNumber(number)) << number;
    // C number parsing takes several of these, such as "+1", ".5", "0x10" and "NaN", but the JSON
    // grammar does not. The trailing blank in "1 " shows that the whole text has to match.
    for (const char* text : {"", "01", "+1", "1.", ".5", "1e", "1e+", "-", "0x10", "1 ", "NaN", "Infinity"})
        EXPECT_FALSE(JsonUtility::IsValidJsonNumber(text)) << text;
}

} // namespace
