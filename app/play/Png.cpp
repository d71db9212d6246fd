/*
 * Moves pictures between memory and PNG files through libpng's simplified interface, with both
 * directions using four bytes per pixel. Writing goes to a partial file that replaces the target
 * once flushed and closed.
 */
#include "app/play/Png.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <system_error>

namespace bankfloor {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

} // namespace

std::string WritePng(const std::filesystem::path& file, const Picture& picture) {
    // libpng reads the whole buffer by these dimensions, so its size must match exactly: 2 by 3
    // pixels need 24 bytes.
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgba.size() != static_cast<size_t>(picture.width) * picture.height * 4)
        return "the picture is empty";
    std::filesystem::path partial = file;
    partial += ".partial";
    {
        File out(std::fopen(partial.c_str(), "wb"));
        if (!out) return "cannot write " + partial.string();
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = static_cast<png_uint_32>(picture.width);
        image.height = static_cast<png_uint_32>(picture.height);
        image.format = PNG_FORMAT_RGBA;
        const bool written = png_image_write_to_stdio(&image, out.get(), 0, picture.rgba.data(), 0, nullptr) != 0;
        const std::string why = written ? "" : image.message;
        png_image_free(&image);
        // Flushing here catches a write error that closing the file would drop.
        if (!written || std::fflush(out.get()) != 0) {
            out.reset();
            std::filesystem::remove(partial);
            return "cannot write " + file.string() + (why.empty() ? "" : ": " + why);
        }
    }
    std::error_code error;
    // The block above has closed the file, so the rename moves complete contents.
    std::filesystem::rename(partial, file, error);
    if (error) {
        std::filesystem::remove(partial);
        return "cannot write " + file.string() + ": " + error.message();
    }
    return {};
}

bool ReadPng(const std::filesystem::path& file, Picture& picture, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) {
        error = image.message;
        return false;
    }
    // Set between the two read calls, the format makes libpng convert to RGBA and also decides
    // PNG_IMAGE_SIZE.
    image.format = PNG_FORMAT_RGBA;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.rgba.assign(PNG_IMAGE_SIZE(image), 0);
    // On failure here the picture has already been resized, so its contents count only on true.
    const bool read = png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr) != 0;
    if (!read) error = image.message;
    png_image_free(&image);
    return read;
}

} // namespace bankfloor
