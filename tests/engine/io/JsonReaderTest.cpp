/*
 * Checks Parse from both sides: well-formed texts must dump exactly as nlohmann's own parse does,
 * and texts that nest too deep or break off must yield a result whose error starts with a known
 * phrase. Each row runs separately, so one helper can build large objects and a lambda can build
 * deep arrays without stored fixtures. Excerpt is held to a quote worked out here from the
 * expected dump.
 */
#include "engine/io/JsonReader.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using Engine::JsonReader;
using Json = JsonReader::Json;

// With repeat set the index is taken modulo 5, so ManyKeys(40, true) writes k0 to k4 eight times
// and the last value given for k0 is 35. Each pair ends in a comma, which only the closing "last"
// member makes legal JSON.
std::string ManyKeys(int count, bool repeat) {
    std::string text = "{";
    for (int i = 0; i < count; ++i)
        text += "\"k" + std::to_string(i % (repeat ? 5 : count)) + "\":" + std::to_string(i) + ",";
    return text + "\"last\":[1,{\"x\":null}]}";
}

// The reader gives what nlohmann's own parse gives (order, keys given twice, every kind of value), and
// quotes values as dump() did, cut at 60 characters.
TEST(JsonReader, ReadsAndQuotesAsNlohmannDoes) {
    const std::string texts[] = {
        R"({"b": 1, "a": [true, false, null, -2, 18446744073709551615, 1.5e300, "t\u00e9\n"]})",
        R"({"a": 1, "b": 2, "a": {"deep": [1, 2]}, "c": 3})",
        ManyKeys(40, false),
        ManyKeys(40, true), // twice-given keys in an object large enough for the hashed check
        R"("just a string")",
        "[]",
        "{}",
        R"({"long": ")" + std::string(100, 'x') + R"(", "z": 1})",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 60));
        const JsonReader::Result read = JsonReader::Parse(text);
        ASSERT_TRUE(read.ok()) << read.error;
        const Json expected = Json::parse(text);
        EXPECT_EQ(read.value.dump(), expected.dump());
        std::string quote = expected.dump();
        // 57 characters and three dots make exactly 60; a dump of 60 or fewer stays whole.
        if (quote.size() > 60) quote = quote.substr(0, 57) + "...";
        EXPECT_EQ(JsonReader::Excerpt(read.value), quote);
    }
}

TEST(JsonReader, RefusesDeepNestingAndMalformedText) {
    auto nested = [](int depth, char open, char close) {
        return std::string(depth, open) + std::string(depth, close);
    };
    // 256 levels is the deepest text accepted, and the first row below has one more.
    EXPECT_TRUE(JsonReader::Parse(nested(256, '[', ']')).ok());
    struct Row {
        std::string text;
        const char* error;
    };
    const Row rows[] = {
        {nested(257, '[', ']'), "JSON nesting is deeper than 256 levels"},
        {"{\"a\":" + nested(100000, '[', ']') + "}", "JSON nesting is deeper than 256 levels"},
        {"[1, 2", "malformed JSON: "},
        {"{\"a\": 1} trailing", "malformed JSON: "},
    };
    for (const Row& row : rows) {
        const JsonReader::Result read = JsonReader::Parse(row.text);
        // rfind from position 0 can match only at the start, so this is a prefix test and the
        // parser's own detail may follow. An empty error gives npos and fails.
        EXPECT_EQ(read.error.rfind(row.error, 0), 0u) << read.error;
    }
}

} // namespace
