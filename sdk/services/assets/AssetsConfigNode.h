#pragma once

#include "sdk/core/config/ConfigNode.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Velmora::Assets {
class AssetRequest;
}

namespace Velmora::Assets::Config {

struct ServerConfig {
    std::string url;
};

class AssetsResourceVariant {
public:
    std::string identifier; // empty for a default variant
    std::string resourceName; // an archive that may be loaded in the engine already
    uint32_t requiredVersion = 1;
    std::string serverRelativePath;
    std::shared_ptr<ServerConfig> customServerConfig;
    std::string streamingAssetsPath;
    uint32_t versionInStreamingAssets = 1;

    // Run time only: the request downloading this variant now; at most one at a time.
    std::shared_ptr<AssetRequest> DownloadRequest;
    bool IsDownloading() const { return DownloadRequest != nullptr; }
};
using AssetsResourceVariantPtr = std::shared_ptr<AssetsResourceVariant>;

class AssetsResource {
public:
    std::string identifier;
    AssetsResourceVariantPtr defaultVariant; // used when variants is empty
    std::vector<AssetsResourceVariantPtr> variants;

    // The list, or the default variant alone when the list is empty.
    std::vector<AssetsResourceVariantPtr> GetVariants() const;
};
using AssetsResourcePtr = std::shared_ptr<AssetsResource>;

// "CoreAssets": the asset server, the configured resources and the cache's time limits.
class AssetsConfigNode : public ::Velmora::Config::ConfigNode {
public:
    static constexpr const char* ConfigKey = "CoreAssets";
    static constexpr const char* DefaultFileName = "Assets Config Node";
    static constexpr int DefaultTimeout = 60000;
    static constexpr int DefaultTemporaryResourcesRetention = 7;

    int32_t timeout = DefaultTimeout;                                         // stall limit, milliseconds
    int32_t temporaryResourcesRetention = DefaultTemporaryResourcesRetention; // days
    std::shared_ptr<ServerConfig> serverConfig;
    std::vector<AssetsResourcePtr> resources;

    std::string Key() const override { return ConfigKey; }
    // Fills what a configuration left out (null variants and entries) and puts out-of-range
    // limits back to their defaults, with a warning each.
    bool Validate() override;
    // The retention as a time span, computed on first use and kept.
    std::chrono::hours TemporaryResourcesRetention();

private:
    std::optional<std::chrono::hours> retention;
};

// Older name of the node.
class AssetsConfig : public AssetsConfigNode {};

} // namespace Velmora::Assets::Config
