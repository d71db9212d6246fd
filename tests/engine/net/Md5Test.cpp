/*
 * Checks the MD5 functions against known digests, comparing the hex text for four inputs and the
 * two end bytes of the raw digest for one.
 */
#include "engine/crypto/Md5.h"

#include <gtest/gtest.h>

namespace {

TEST(Md5, KnownVectors) {
    using namespace std::string_view_literals;
    const struct {
        std::string_view input;
        const char* hex;
    } cases[] = {
        {""sv, "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc"sv, "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog"sv, "9e107d9d372bb6826bd81d3542a419d6"},
        {"a\0b"sv, "70350f6027bce3713f6b76473084309b"}, // bytes after a NUL count
    };
    for (const auto& c : cases)
        EXPECT_EQ(Engine::Md5Hex(c.input), c.hex) << c.hex;
}

TEST(Md5, RawDigestMatchesHexOrder) {
    const Engine::Md5Digest d = Engine::Md5("abc");
    // The hex form of this digest starts with 90 and ends with 72.
    EXPECT_EQ(d.front(), 0x90);
    EXPECT_EQ(d.back(), 0x72);
}

} // namespace
