/*
 * Checks that Texture2D decodes PNG and JPEG data to RGBA rows stored bottom first, and that data
 * it refuses leaves the earlier picture alone. The images are encoded in memory from Halves, a
 * picture with two flat colours, so a single pixel from each half is enough to judge size,
 * orientation and colour conversion. Damaged or oversized input is made by cutting or patching
 * bytes of a good file. Both decoding tests are tables whose rows each start with a fresh texture.
 */
#include "engine/graphics/Texture2D.h"
#include "tests/testkit/ImageFixtures.h"

#include <gtest/gtest.h>
#include <png.h>
#include <string>

namespace {

using Engine::Texture2D;
using Testkit::EncodeJpeg;
using Testkit::EncodePng;
using Testkit::JpegKind;

constexpr uint32_t kTop = 0x20406080;    // upper half, half transparent
constexpr uint32_t kBottom = 0xa0b0c0ff; // lower half

// Flat halves on 16-row boundaries, so JPEG blocks and chroma samples never straddle the edge.
uint32_t Halves(uint32_t, uint32_t y) {
    // Here y counts from the top of the image, the opposite of GetPixel, so kTop belongs to the
    // rows 0 to 15.
    return y < 16 ? kTop : kBottom;
}

uint32_t Channel(uint32_t rgba, int i) {
    // Channel 0 is the highest byte: for 0x20406080, i = 0 shifts by 24 and gives 0x20, i = 3
    // shifts by 0 and gives 0x80.
    return (rgba >> (24 - 8 * i)) & 0xff;
}

void ExpectNear(uint32_t actual, uint32_t expected, uint32_t tolerance) {
    for (int i = 0; i < 4; ++i) {
        // Converted to signed first, since an unsigned difference would wrap around when the
        // actual value is the smaller one.
        const int a = static_cast<int>(Channel(actual, i)), e = static_cast<int>(Channel(expected, i));
        EXPECT_LE(std::abs(a - e), static_cast<int>(tolerance)) << "channel " << i << std::hex << " of " << actual;
    }
}

TEST(Texture2D, StartsAtTwoByTwo) {
    Texture2D t;
    EXPECT_EQ(t.width(), 2u);
    EXPECT_EQ(t.height(), 2u);
    // 2 * 2 pixels of 4 bytes each.
    EXPECT_EQ(t.pixels().size(), 16u);
}

// Each kind decodes to RGBA with its size, bottom row first: (0, 0) is the image's lower left.
TEST(Texture2D, DecodesEachPngAndJpegKind) {
    struct Row {
        const char* name;
        std::vector<uint8_t> bytes;
        uint32_t bottom, top, tolerance;
    };
    const uint32_t w = 24, h = 32;
    // Kinds without alpha must come out opaque, and the grey ones repeat the red value, so
    // 0x20406080 becomes 0x202020ff, or 0x20202080 with alpha. PNG is lossless and must match
    // exactly; JPEG gets a small tolerance.
    const Row rows[] = {
        {"png grey", EncodePng(w, h, PNG_COLOR_TYPE_GRAY, 8, false, Halves), 0xa0a0a0ff, 0x202020ff, 0},
        {"png grey alpha", EncodePng(w, h, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, Halves), 0xa0a0a0ff, 0x20202080, 0},
        {"png palette", EncodePng(w, h, PNG_COLOR_TYPE_PALETTE, 8, false, Halves), kBottom, kTop, 0},
        {"png rgb", EncodePng(w, h, PNG_COLOR_TYPE_RGB, 8, false, Halves), kBottom, 0x204060ff, 0},
        {"png rgba", EncodePng(w, h, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, Halves), kBottom, kTop, 0},
        {"png 16-bit", EncodePng(w, h, PNG_COLOR_TYPE_RGB_ALPHA, 16, false, Halves), kBottom, kTop, 0},
        {"png interlaced", EncodePng(w, h, PNG_COLOR_TYPE_RGB_ALPHA, 8, true, Halves), kBottom, kTop, 0},
        {"jpeg baseline", EncodeJpeg(w, h, JpegKind::Baseline, Halves), kBottom, 0x204060ff, 4},
        {"jpeg progressive", EncodeJpeg(w, h, JpegKind::Progressive, Halves), kBottom, 0x204060ff, 4},
        {"jpeg grey", EncodeJpeg(w, h, JpegKind::Grey, Halves), 0xa0a0a0ff, 0x202020ff, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Texture2D t;
        ASSERT_TRUE(t.LoadImage(row.bytes));
        EXPECT_EQ(t.width(), w);
        EXPECT_EQ(t.height(), h);
        EXPECT_EQ(t.pixels().size(), size_t(w) * h * 4);
        ExpectNear(t.GetPixel(0, 0), row.bottom, row.tolerance);
        ExpectNear(t.GetPixel(w - 1, h - 1), row.top, row.tolerance);
    }
}

// Patches the size in a PNG's header and its checksum, or in a JPEG's frame header.
std::vector<uint8_t> WithPngSize(std::vector<uint8_t> png, uint32_t w, uint32_t h) {
    auto put = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            png[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
    };
    // Width and height are big-endian and follow the 8-byte signature, the 4-byte chunk length and
    // the 4-byte chunk type.
    put(16, w);
    put(20, h);
    uint32_t crc = 0xffffffff;
    // The checksum covers the chunk type and its 13 data bytes, offsets 12 to 28. It has to be
    // right, or the file would be refused for its checksum and the size check would not be tested.
    for (size_t i = 12; i < 29; ++i) {
        crc ^= png[i];
        for (int k = 0; k < 8; ++k)
            crc = crc & 1 ? 0xedb88320 ^ (crc >> 1) : crc >> 1;
    }
    put(29, ~crc);
    return png;
}

std::vector<uint8_t> WithJpegSize(std::vector<uint8_t> jpeg, uint16_t w, uint16_t h) {
    // The bound keeps jpeg[i + 8], the last byte written, inside the data.
    for (size_t i = 0; i + 8 < jpeg.size(); ++i) {
        // The baseline frame marker; after it come two length bytes and one precision byte, then
        // height before width. Data without this marker is returned unchanged.
        if (jpeg[i] == 0xff && jpeg[i + 1] == 0xc0) {
            jpeg[i + 5] = static_cast<uint8_t>(h >> 8), jpeg[i + 6] = static_cast<uint8_t>(h);
            jpeg[i + 7] = static_cast<uint8_t>(w >> 8), jpeg[i + 8] = static_cast<uint8_t>(w);
            break;
        }
    }
    return jpeg;
}

// Refused data answers false and leaves the texture as it was; a too-large header is refused before
// pixel memory is taken (the sanitizer build would report a huge allocation).
TEST(Texture2D, RefusesWhatItCannotDecodeAndKeepsThePicture) {
    const std::vector<uint8_t> png = EncodePng(24, 32, PNG_COLOR_TYPE_RGB, 8, false, Halves);
    const std::vector<uint8_t> jpeg = EncodeJpeg(24, 32, JpegKind::Baseline, Halves);
    std::vector<uint8_t> badCrc = png;
    // The header checksum takes up bytes 29 to 32, so the header fields stay intact and only the
    // check fails.
    badCrc[30] ^= 0xff;
    struct Row {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // The oversized rows hit different rules: 20000 by 1 has few pixels but too long a side, while
    // 16384 by 16384 would need 1 GiB at 4 bytes a pixel.
    const Row rows[] = {
        {"empty", {}},
        {"garbage", std::vector<uint8_t>(500, 0x5a)},
        {"gif", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}},
        {"png signature only", std::vector<uint8_t>(png.begin(), png.begin() + 8)},
        {"png truncated", std::vector<uint8_t>(png.begin(), png.begin() + png.size() / 2)},
        {"png bad checksum", badCrc},
        {"jpeg truncated", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + jpeg.size() / 2)},
        {"jpeg cmyk", EncodeJpeg(16, 16, JpegKind::Cmyk, Halves)},
        {"png wider than a side", WithPngSize(png, 20000, 1)},
        {"png over the pixel limit", WithPngSize(png, 16384, 16384)},
        {"jpeg over the pixel limit", WithJpegSize(jpeg, 10000, 2000)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Texture2D t;
        // Loads a good picture first, so that there is something other than the 2 by 2 start state
        // to lose.
        ASSERT_TRUE(t.LoadImage(jpeg));
        // A copy of the pixels, so a failed load that wrote into the texture's buffer shows up as
        // a difference.
        const std::vector<uint8_t> before(t.pixels().begin(), t.pixels().end());
        EXPECT_FALSE(t.LoadImage(row.bytes));
        EXPECT_EQ(t.width(), 24u);
        EXPECT_EQ(t.height(), 32u);
        EXPECT_EQ(std::vector<uint8_t>(t.pixels().begin(), t.pixels().end()), before);
    }
}

} // namespace
