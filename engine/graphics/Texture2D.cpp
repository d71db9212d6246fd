/*
 * Turns PNG or JPEG bytes into an RGBA8 picture stored bottom row first. LoadImage picks a decoder
 * by signature; the decoder checks the size from the header, allocates the pixel buffer and has
 * the library write rows straight into it. Errors raised while decoding jump back to the decoder's
 * setjmp branch, which frees the buffers and answers false. On success the buffer passes through
 * Decoded to the texture, whose deleter calls free to match the malloc.
 */
#include "engine/graphics/Texture2D.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <cstring>
#include <jpeglib.h>
#include <png.h>

namespace Engine {
namespace {

// The decoders report errors by longjmp, which must not cross C++ objects with destructors: the
// decode functions below hold only plain values and a malloc'd buffer they free on every exit.
struct Decoded {
    uint32_t width = 0;
    uint32_t height = 0;
    uint8_t* rgba = nullptr; // bottom row first; malloc'd
};

// The sides are checked before the product, and 64-bit arithmetic keeps it from wrapping. 4096 x
// 4096 is exactly 16,777,216 and passes; 16384 x 1025 has legal sides but 16,793,600 pixels and is
// refused.
bool WithinLimits(uint64_t w, uint64_t h) {
    return w > 0 && h > 0 && w <= Texture2D::MaxSide && h <= Texture2D::MaxSide && w * h <= Texture2D::MaxPixels;
}

struct PngSource {
    const uint8_t* data;
    size_t size;
    size_t offset;
};

void PngRead(png_structp png, png_bytep out, png_size_t length) {
    auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
    // offset never passes size, so this subtraction cannot wrap, whereas offset + length could.
    // png_error does not return, so the copy stays inside the input.
    if (length > src->size - src->offset) png_error(png, "truncated");
    std::memcpy(out, src->data + src->offset, length);
    src->offset += length;
}

void PngWarning(png_structp, png_const_charp) {}
// libpng requires that an error handler not return; the jump lands in DecodePng's setjmp branch.
void PngError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

bool DecodePng(const uint8_t* data, size_t size, Decoded* out) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, &PngError, &PngWarning);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    PngSource src{data, size, 0};
    // Both pointers change after setjmp, so without volatile their values would be indeterminate
    // in the error branch that frees them. They start null, which free accepts.
    uint8_t* volatile rgba = nullptr;
    png_bytep* volatile rows = nullptr;
    if (setjmp(png_jmpbuf(png))) {
        std::free(rows);
        std::free(rgba);
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &src, &PngRead);
    png_set_user_limits(png, Texture2D::MaxSide, Texture2D::MaxSide);
    png_set_chunk_malloc_max(png, 8u << 20); // ancillary chunks (text, profiles) stay small
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info);
    const png_uint_32 h = png_get_image_height(png, info);
    if (!WithinLimits(w, h)) png_error(png, "too large");

    const int colour = png_get_color_type(png, info);
    png_set_expand(png); // palette and low-bit grey to 8 bits, tRNS to alpha
    png_set_scale_16(png);
    // colour is the type stored in the file, so grey still has to be widened to three channels
    // before alpha makes four.
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER); // no effect where alpha exists
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // The buffer and the row pointers assume four bytes a pixel; a longer row would run over its
    // neighbour.
    if (png_get_rowbytes(png, info) != size_t(w) * 4) png_error(png, "unexpected layout");

    rgba = static_cast<uint8_t*>(std::malloc(size_t(w) * h * 4));
    rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * h));
    if (rgba == nullptr || rows == nullptr) png_error(png, "out of memory");
    // PNG rows arrive top first, so the pointers run backwards: with h = 3, row 0 goes to offset 2
    // * w * 4 and row 2 to offset 0.
    for (png_uint_32 y = 0; y < h; ++y)
        rows[y] = rgba + size_t(h - 1 - y) * w * 4;
    png_read_image(png, rows);
    // Reads on to the end chunk, so a file cut off after its pixels still fails, while the error
    // branch can free both buffers.
    png_read_end(png, nullptr);
    std::free(rows);
    png_destroy_read_struct(&png, &info, nullptr);
    out->width = w;
    out->height = h;
    out->rgba = rgba;
    return true;
}

// base must stay the first member: libjpeg hands back a pointer to it, and the handlers cast that
// to the whole struct.
struct JpegError {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    bool corrupt;
};

void JpegExit(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1);
}

// Warnings are how libjpeg reports corrupt or truncated data it decoded anyway.
void JpegMessage(j_common_ptr cinfo, int level) {
    if (level < 0) reinterpret_cast<JpegError*>(cinfo->err)->corrupt = true;
}

bool DecodeJpeg(const uint8_t* data, size_t size, Decoded* out) {
    jpeg_decompress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.base);
    err.base.error_exit = &JpegExit;
    err.base.emit_message = &JpegMessage;
    err.corrupt = false;
    uint8_t* volatile rgba = nullptr;
    if (setjmp(err.jump)) {
        std::free(rgba);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    if (cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK ||
        !WithinLimits(cinfo.image_width, cinfo.image_height))
        std::longjmp(err.jump, 1);
    // libjpeg-turbo writes RGBA rows itself (grey expands), straight into the picture.
    cinfo.out_color_space = JCS_EXT_RGBA;
    cinfo.mem->max_memory_to_use = 256L << 20;
    jpeg_start_decompress(&cinfo);
    const uint32_t w = cinfo.output_width;
    const uint32_t h = cinfo.output_height;
    if (cinfo.output_components != 4 || !WithinLimits(w, h)) std::longjmp(err.jump, 1);
    rgba = static_cast<uint8_t*>(std::malloc(size_t(w) * h * 4));
    if (rgba == nullptr) std::longjmp(err.jump, 1);
    while (cinfo.output_scanline < h) {
        // output_scanline advances with each row read, so the flipped target is worked out again
        // for every call.
        JSAMPROW row = rgba + size_t(h - 1 - cinfo.output_scanline) * w * 4;
        if (jpeg_read_scanlines(&cinfo, &row, 1) != 1) std::longjmp(err.jump, 1);
    }
    jpeg_finish_decompress(&cinfo);
    // Checked after finishing, because a warning can still arrive while the last data is read.
    if (err.corrupt) std::longjmp(err.jump, 1);
    jpeg_destroy_decompress(&cinfo);
    out->width = w;
    out->height = h;
    out->rgba = rgba;
    return true;
}

bool IsPng(std::span<const uint8_t> b) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return b.size() >= 8 && std::memcmp(b.data(), kSignature, 8) == 0;
}

bool IsJpeg(std::span<const uint8_t> b) {
    return b.size() >= 3 && b[0] == 0xff && b[1] == 0xd8 && b[2] == 0xff;
}

} // namespace

Texture2D::Texture2D() : Texture2D(2, 2) {}

Texture2D::Texture2D(uint32_t width, uint32_t height)
    : width_(width), height_(height), pixels_(static_cast<uint8_t*>(std::calloc(size_t(width) * height * 4, 1))) {
    // calloc may answer null for an empty picture, which is accepted; for a non-empty one it means
    // memory ran out.
    if (!pixels_ && size_t(width) * height != 0) throw std::bad_alloc();
}

void Texture2D::Free::operator()(uint8_t* p) const {
    std::free(p);
}

uint32_t Texture2D::GetPixel(uint32_t x, uint32_t y) const {
    // Out of range answers 0, which is also the value of a transparent black pixel. Otherwise red
    // takes the top byte: bytes 11 22 33 44 in hex give 0x11223344.
    if (x >= width_ || y >= height_) return 0;
    const uint8_t* p = pixels_.get() + (size_t(y) * width_ + x) * 4;
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

bool Texture2D::LoadImage(std::span<const uint8_t> bytes) {
    Decoded d;
    const bool ok = IsPng(bytes)    ? DecodePng(bytes.data(), bytes.size(), &d)
                    : IsJpeg(bytes) ? DecodeJpeg(bytes.data(), bytes.size(), &d)
                                    : false;
    if (!ok) return false;
    // Reached only after a complete decode, so a failure keeps the old pixels and size in step.
    // reset frees the previous buffer and takes ownership of the new one.
    pixels_.reset(d.rgba);
    width_ = d.width;
    height_ = d.height;
    return true;
}

} // namespace Engine
