#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace bankfloor {

// An RGBA picture, rows from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

// Writes the picture as an 8-bit RGBA PNG through a temporary file renamed when complete; the
// error, or empty.
std::string WritePng(const std::filesystem::path& file, const Picture& picture);
// Reads an 8-bit RGB or RGBA PNG (as RGBA); false with `error` set otherwise.
bool ReadPng(const std::filesystem::path& file, Picture& picture, std::string& error);

} // namespace bankfloor
