#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace Engine {

// An RGBA8 image in memory, rows stored bottom row first.
class Texture2D {
public:
    // Images beyond either bound are refused from their header, before pixel memory is taken.
    static constexpr uint64_t MaxPixels = 16'777'216;
    static constexpr uint32_t MaxSide = 16'384;

    Texture2D(); // 2 x 2, transparent black
    Texture2D(uint32_t width, uint32_t height);

    uint32_t width() const { return width_; }
    uint32_t height() const { return height_; }
    // width * height * 4 bytes, bottom row first.
    std::span<const uint8_t> pixels() const { return {pixels_.get(), size_t(width_) * height_ * 4}; }
    // RGBA of the pixel at x, y counted from the bottom left.
    uint32_t GetPixel(uint32_t x, uint32_t y) const;

    // Decodes PNG (grey, palette, RGB, alpha, 16-bit, interlaced) or JPEG (baseline or progressive, grey
    // or colour), found by signature, and takes the image's size. CMYK, other formats, truncated or
    // corrupt data and images over the pixel limit answer false and leave the texture as it was.
    bool LoadImage(std::span<const uint8_t> bytes);

private:
    uint32_t width_ = 0;
    uint32_t height_ = 0;
    // The decoders' own buffer is kept as it is, so a decoded picture is never copied.
    struct Free {
        void operator()(uint8_t* p) const;
    };
    std::unique_ptr<uint8_t, Free> pixels_;
};

using Texture2DPtr = std::shared_ptr<Texture2D>;

} // namespace Engine
