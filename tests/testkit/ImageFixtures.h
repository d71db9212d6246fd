#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace Testkit {

// RGBA of the pixel at x, y counted from the top left, as the encoders see the image.
using PixelAt = std::function<uint32_t(uint32_t x, uint32_t y)>;

// colourType and bitDepth as libpng names them; palette images take their colours from the pixels.
std::vector<uint8_t> EncodePng(uint32_t w, uint32_t h, int colourType, int bitDepth, bool interlaced,
                               const PixelAt& pixel);

enum class JpegKind { Baseline, Progressive, Grey, Cmyk };
std::vector<uint8_t> EncodeJpeg(uint32_t w, uint32_t h, JpegKind kind, const PixelAt& pixel);

} // namespace Testkit
