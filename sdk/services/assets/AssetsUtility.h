#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Velmora::Assets {

namespace Config {
class AssetsResource;
class AssetsResourceVariant;
} // namespace Config

// Names of the assets cache, relative to the persistent data directory.
class AssetsUtility {
public:
    static constexpr std::string_view ResourcesRelativePath = "AssetBundles";
    static constexpr std::string_view TemporaryFilesRelativePath = "Temp";
    // Longest name part taken from a URL's last segment.
    static constexpr size_t MaxTemporaryNameBytes = 64;

    // "Temp/" + name + "_" + hash of the URL, without the extension a download adds. Cached files are
    // found again by this name in later runs: changing it orphans every cached temporary file.
    static std::string GetTemporaryCachePathForUrl(std::string_view url);
    // FNV-1a over the URL's bytes, read as a signed 32-bit value.
    static int32_t UrlHash(std::string_view url);
    // "AssetBundles/" + the resource's identifier, plus "/" + the variant's when it has one.
    static std::string GetVariantCachePath(const Config::AssetsResource& resource,
                                           const Config::AssetsResourceVariant& variant);
    // "AssetBundles/" + the path without its leading separators.
    static std::string GetFilePathInCache(std::string_view path);
    // base without trailing "/", "/", relative without leading "/"; an empty base throws
    // std::invalid_argument "Server url cannot be empty.".
    static std::string CombineUri(std::string_view base, std::string_view relative);
};

} // namespace Velmora::Assets
