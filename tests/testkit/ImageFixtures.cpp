/*
 * Builds PNG and JPEG files in memory from a function that gives each pixel's colour. Both
 * encoders ask that function for a packed 32-bit value, split it with Channel into the samples the
 * format needs, and return the encoded bytes. EncodePng collects all rows before it writes
 * anything, because a palette is complete only after the last pixel; EncodeJpeg feeds the library
 * one row at a time.
 */
#include "tests/testkit/ImageFixtures.h"

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <png.h>
#include <stdexcept>

namespace Testkit {
namespace {

// libpng calls this with each piece of output. The io pointer is the vector that EncodePng
// registered in png_set_write_fn, so the pieces join up there in order.
void PngWrite(png_structp png, png_bytep data, png_size_t n) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}
// A vector has nothing to flush, but the function must be given: with a null one libpng falls back
// to its own flush, which takes the io pointer for a FILE.
void PngFlush(png_structp) {}

// Channel 0 is the top byte: for 0x11223344, i = 0 shifts by 24 and gives 0x11, i = 3 shifts by 0
// and gives 0x44.
uint8_t Channel(uint32_t rgba, int i) {
    return static_cast<uint8_t>(rgba >> (24 - 8 * i));
}

} // namespace

std::vector<uint8_t> EncodePng(uint32_t w, uint32_t h, int colourType, int bitDepth, bool interlaced,
                               const PixelAt& pixel) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) throw std::runtime_error("png encode failed");
    png_set_write_fn(png, &out, &PngWrite, &PngFlush);
    png_set_IHDR(png, info, w, h, bitDepth, colourType, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    std::vector<uint32_t> paletteRgba;
    int channels = 0;
    switch (colourType) {
    case PNG_COLOR_TYPE_GRAY: channels = 1; break;
    case PNG_COLOR_TYPE_GRAY_ALPHA: channels = 2; break;
    case PNG_COLOR_TYPE_RGB: channels = 3; break;
    case PNG_COLOR_TYPE_RGB_ALPHA: channels = 4; break;
    case PNG_COLOR_TYPE_PALETTE: channels = 1; break;
    }
    const int bytesPer = bitDepth == 16 ? 2 : 1;
    std::vector<std::vector<uint8_t>> rows(h, std::vector<uint8_t>(size_t(w) * channels * bytesPer));
    for (uint32_t y = 0; y < h; ++y) {
        for (uint32_t x = 0; x < w; ++x) {
            const uint32_t c = pixel(x, y);
            uint8_t* p = rows[y].data() + size_t(x) * channels * bytesPer;
            // At 16 bits the byte is written twice, so 0xAB becomes 0xABAB and 0xFF becomes the
            // full 0xFFFF. Both halves being equal, byte order does not matter.
            auto put = [&](int i, uint8_t v) {
                if (bytesPer == 2) {
                    p[i * 2] = v;
                    p[i * 2 + 1] = v;
                } else {
                    p[i] = v;
                }
            };
            switch (colourType) {
            case PNG_COLOR_TYPE_GRAY: put(0, Channel(c, 0)); break;
            case PNG_COLOR_TYPE_GRAY_ALPHA: put(0, Channel(c, 0)), put(1, Channel(c, 3)); break;
            case PNG_COLOR_TYPE_RGB:
                for (int i = 0; i < 3; ++i)
                    put(i, Channel(c, i));
                break;
            case PNG_COLOR_TYPE_RGB_ALPHA:
                for (int i = 0; i < 4; ++i)
                    put(i, Channel(c, i));
                break;
            // Entries are numbered in order of first appearance. The whole value is compared,
            // alpha included, so one colour with two alphas takes two entries.
            case PNG_COLOR_TYPE_PALETTE: {
                size_t index = 0;
                while (index < paletteRgba.size() && paletteRgba[index] != c)
                    ++index;
                if (index == paletteRgba.size()) {
                    paletteRgba.push_back(c);
                    palette.push_back({Channel(c, 0), Channel(c, 1), Channel(c, 2)});
                }
                p[0] = static_cast<uint8_t>(index);
                break;
            }
            }
        }
    }
    // The palette and its alphas have to be set before png_write_info, which writes them ahead of
    // the image data. Alpha i belongs to palette entry i, hence the two lists grow together above.
    if (colourType == PNG_COLOR_TYPE_PALETTE) {
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
        std::vector<png_byte> alpha;
        for (uint32_t c : paletteRgba)
            alpha.push_back(Channel(c, 3));
        png_set_tRNS(png, info, alpha.data(), static_cast<int>(alpha.size()), nullptr);
    }
    png_write_info(png, info);
    std::vector<png_bytep> pointers;
    for (auto& r : rows)
        pointers.push_back(r.data());
    // Takes the whole image at once and runs the Adam7 passes itself, so interlaced and plain
    // images share this path.
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::vector<uint8_t> EncodeJpeg(uint32_t w, uint32_t h, JpegKind kind, const PixelAt& pixel) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Starting from a null buffer, libjpeg allocates the memory and may replace it as the output
    // grows.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = w;
    cinfo.image_height = h;
    // Baseline and Progressive both take three RGB samples and drop the lowest byte of the pixel;
    // Cmyk passes all four bytes on unchanged as C, M, Y and K.
    const int channels = kind == JpegKind::Grey ? 1 : kind == JpegKind::Cmyk ? 4 : 3;
    cinfo.input_components = channels;
    cinfo.in_color_space = kind == JpegKind::Grey ? JCS_GRAYSCALE : kind == JpegKind::Cmyk ? JCS_CMYK : JCS_RGB;
    // Derives its settings from in_color_space, so that must be set first. It also resets the scan
    // script, so the progressive one can only be chosen afterwards.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    if (kind == JpegKind::Progressive) jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> row(size_t(w) * channels);
    // next_scanline is moved on by jpeg_write_scanlines, which is what ends this loop.
    while (cinfo.next_scanline < h) {
        for (uint32_t x = 0; x < w; ++x) {
            const uint32_t c = pixel(x, cinfo.next_scanline);
            for (int i = 0; i < channels; ++i)
                row[x * channels + i] = Channel(c, i);
        }
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_compress(&cinfo);
    // buffer and size are final only after jpeg_finish_compress. Destroying the compressor does
    // not release the buffer, so it is copied here and freed separately.
    std::vector<uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return out;
}

} // namespace Testkit
