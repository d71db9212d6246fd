/*
 * Pins down how colours convert between text, floats and bytes, and which edges a rectangle counts
 * as its own. Colours are compared as Color32 where bytes matter, since that hides harmless float
 * differences. Rectangle checks share one example spanning x 10 to 40 and y 20 to 60.
 */
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(ColorTest, ParsesHex) {
    struct Case {
        const char* text;
        std::optional<Color32> expected;
    };
    const Case cases[] = {
        {"#FF8000", Color32(255, 128, 0, 255)},
        {"#ff800040", Color32(255, 128, 0, 64)},
        {"#000000", Color32(0, 0, 0, 255)},
        {"FF8000", std::nullopt},   // the hash is required
        {"#FF800", std::nullopt},   // wrong length
        {"#FF80001", std::nullopt}, // wrong length
        {"#GG8000", std::nullopt},  // not hex
        {"#", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<Color> parsed = ColorFromHex(c.text);
        // Stops the test when only one side has a value, so the expected colour is never read from
        // an empty optional.
        ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << c.text;
        if (parsed) {
            EXPECT_TRUE(Color32(*parsed) == *c.expected) << c.text;
        }
    }
}

TEST(ColorTest, ByteConversionRoundsAndClamps) {
    // 1.5 and -1 clamp to 255 and 0; 0.5 * 255 = 127.5 rounds up to 128, and 0.2 * 255 = 51.
    EXPECT_TRUE(Color32(Color(1.5f, -1.f, 0.5f, 0.2f)) == Color32(255, 0, 128, 51));
    for (int v : {0, 1, 127, 128, 254, 255}) {
        const auto b = static_cast<uint8_t>(v);
        EXPECT_TRUE(Color32(Color(Color32(b, b, b, b))) == Color32(b, b, b, b)) << v;
    }
    EXPECT_EQ(Color(0.2f, 0.3f, 0.4f).a, 1.f);
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 2.f), Color::white);
    // Alpha is scaled and added like the other channels and is not clamped: 1 * 0.5 + 1 * 1 = 1.5.
    EXPECT_EQ(Color::red * 0.5f + Color::blue * Color::gray, Color(0.5f, 0, 0.5f, 1.5f));
}

TEST(RectTest, EdgesContainAndOverlap) {
    const Rect r(10, 20, 30, 40);
    EXPECT_EQ(r.xMax(), 40.f);
    EXPECT_EQ(r.yMax(), 60.f);
    EXPECT_EQ(r.center(), Vector2(25, 40));
    // Takes the two corners, not a corner and a size: 40 - 10 = 30 wide and 60 - 20 = 40 high.
    EXPECT_EQ(Rect::MinMaxRect(10, 20, 40, 60), r);
    EXPECT_EQ(Rect(r.position(), r.size()), r);

    EXPECT_TRUE(r.Contains({10, 20}));  // minimum edges inside
    EXPECT_FALSE(r.Contains({40, 30})); // maximum edges outside
    EXPECT_FALSE(r.Contains({25, 60}));
    EXPECT_TRUE(r.Contains({39.9f, 59.9f}));

    // This one spans 35 to 45 and 55 to 65, so they share only the corner from (35, 55) to (40,
    // 60).
    EXPECT_TRUE(r.Overlaps(Rect(35, 55, 10, 10)));
    EXPECT_FALSE(r.Overlaps(Rect(40, 20, 10, 10))); // touching only
    EXPECT_FALSE(r.Overlaps(Rect(0, 0, 5, 5)));
    EXPECT_TRUE(r.Overlaps(Rect(0, 0, 100, 100))); // containing
}
