#include "sdk/services/assets/AssetsUtility.h"

#include "sdk/services/assets/AssetsConfigNode.h"

#include "sdk/core/io/FileUtility.h"

#include <stdexcept>

namespace Velmora::Assets {

namespace {

bool KeptInName(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
           c == '_';
}

} // namespace

int32_t AssetsUtility::UrlHash(std::string_view url) {
    uint32_t h = 2166136261u;
    for (unsigned char c : url) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int32_t>(h);
}

std::string AssetsUtility::GetTemporaryCachePathForUrl(std::string_view url) {
    // The name rule of file paths applies to the whole URL text, query included.
    std::string name = Utility::FileUtility::GetFileNameWithoutExtension(url);
    for (char& c : name)
        if (!KeptInName(static_cast<unsigned char>(c))) c = '_';
    if (name.size() > MaxTemporaryNameBytes) name.resize(MaxTemporaryNameBytes);
    const int64_t hash = UrlHash(url);
    // The absolute value, except the most negative one, which has none in 32 bits and keeps its sign.
    const std::string digits = hash == INT32_MIN ? std::to_string(hash) : std::to_string(hash < 0 ? -hash : hash);
    return std::string(TemporaryFilesRelativePath) + "/" + name + "_" + digits;
}

std::string AssetsUtility::GetFilePathInCache(std::string_view path) {
    while (!path.empty() && (path.front() == '/' || path.front() == '\\'))
        path.remove_prefix(1);
    return Utility::FileUtility::CombinePath({ResourcesRelativePath, path});
}

std::string AssetsUtility::CombineUri(std::string_view base, std::string_view relative) {
    if (base.empty()) throw std::invalid_argument("Server url cannot be empty.");
    while (!base.empty() && base.back() == '/')
        base.remove_suffix(1);
    while (!relative.empty() && relative.front() == '/')
        relative.remove_prefix(1);
    return std::string(base) + "/" + std::string(relative);
}

std::string AssetsUtility::GetVariantCachePath(const Config::AssetsResource& resource,
                                              const Config::AssetsResourceVariant& variant) {
    std::string path = std::string(ResourcesRelativePath) + "/" + resource.identifier;
    if (!variant.identifier.empty()) path += "/" + variant.identifier;
    return path;
}

} // namespace Velmora::Assets
