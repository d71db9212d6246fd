#pragma once

#include "engine/core/Routine.h"
#include "engine/graphics/Texture2D.h"
#include "sdk/core/io/TargetDirectory.h"
#include "sdk/services/assets/AssetRequest.h"
#include "sdk/services/assets/AssetsConfigNode.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Velmora::Assets {

class BundleRequest;
class TextureRequest;

// Turns cached files into a request's texture or archive, downloading them first when asked.
class AssetsResourcesLoader {
public:
    // Image files larger than this are refused before they are read.
    static constexpr uint64_t MaxImageFileBytes = 64ull * 1024 * 1024;

    // A texture request loads at once, an archive request one step per frame on the loop host;
    // any other kind is an argument error through the throw point.
    static void LoadResourceFromFile(const std::shared_ptr<AssetRequest>& request, const std::string& relativePath,
                                     Utility::TargetDirectory targetDirectory);
    static void LoadTexture(const std::shared_ptr<TextureRequest>& request, const std::string& relativePath,
                            Utility::TargetDirectory targetDirectory);
    // The decoded file at the absolute path; none when it is missing, too large or no PNG / JPEG.
    static Engine::Texture2DPtr LoadTexture(const std::string& texturePath);
    static Engine::Routine LoadBundleFromFile(std::shared_ptr<BundleRequest> request, std::string absolutePath);
    // Fails every archive load under way with status 200 and unloads its archive; the service calls
    // it when the service core shuts down.
    static void InterruptBundleLoads();

    // A temporary resource: the URL into relativeSavePath, then the load.
    static void DownloadResourceFromRemoteAndLoad(const std::shared_ptr<AssetRequest>& request,
                                                  const std::string& relativeSavePath, const std::string& url,
                                                  uint32_t version, int timeout);
    // A configured variant: its server's URL into its cache path, marked as the variant's download.
    static void DownloadResourceFromRemoteAndLoad(const std::shared_ptr<AssetRequest>& request,
                                                  const Config::ServerConfig& serverConfig,
                                                  const Config::AssetsResourcePtr& resource,
                                                  const Config::AssetsResourceVariantPtr& variant, int timeout);
};

} // namespace Velmora::Assets
