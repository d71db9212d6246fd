#pragma once

#include "sdk/core/locator/ICoreService.h"
#include "sdk/services/assets/BundleRequest.h"
#include "sdk/services/assets/IAssetFileDownloadRequest.h"
#include "sdk/services/assets/TextureRequest.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Velmora::Assets {

using TextureRequestCallback = std::function<void(ITextureRequest&)>;
using BundleRequestCallback = std::function<void(IBundleRequest&)>;

// Configured and temporary files in the persistent data directory's cache. Forms without a variant
// use the resolved default variant. An unknown resource or variant, a resource with variants and no
// default among them, and an empty server address are argument errors thrown to the caller.
class IAssetsService : public virtual ICoreService {
public:
    virtual void AddDefaultVariant(std::string variantIdentifier) = 0;
    virtual std::vector<std::string>& GetDefaultVariants() = 0;
    virtual bool IsDownloadingResource(std::string_view resourceIdentifier) = 0;
    virtual bool IsDownloadingResource(std::string_view resourceIdentifier, std::string_view variantIdentifier) = 0;
    virtual std::shared_ptr<IAssetRequest> GetCurrentDownloadRequest(std::string_view resourceIdentifier) = 0;
    virtual std::shared_ptr<IAssetRequest> GetCurrentDownloadRequest(std::string_view resourceIdentifier,
                                                                     std::string_view variantIdentifier) = 0;
    virtual void CancelDownload(std::string_view resourceIdentifier) = 0;
    virtual void CancelDownload(std::string_view resourceIdentifier, std::string_view variantIdentifier) = 0;
    virtual bool IsResourceUpToDate(std::string_view resourceIdentifier) = 0;
    virtual bool IsResourceUpToDate(std::string_view resourceIdentifier, std::string_view variantIdentifier) = 0;
    virtual void DeleteCachedResource(std::string_view resourceIdentifier) = 0;
    virtual void DeleteCachedResource(std::string_view resourceIdentifier, std::string_view variantIdentifier) = 0;
    virtual void DownloadResource(std::string_view resourceIdentifier) = 0;
    virtual void DownloadResource(std::string_view resourceIdentifier, std::string_view variantIdentifier) = 0;
    virtual void DownloadResource(std::string_view resourceIdentifier, ProgressCallback progressChangedTo,
                                  FileDownloadCallback succeeded, FileDownloadCallback failed) = 0;
    virtual void DownloadResource(std::string_view resourceIdentifier, std::string_view variantIdentifier,
                                  ProgressCallback progressChangedTo, FileDownloadCallback succeeded,
                                  FileDownloadCallback failed) = 0;
    virtual void DownloadTemporaryResource(std::string_view url, uint32_t resourceVersion,
                                           ProgressCallback progressChangedTo, FileDownloadCallback succeeded,
                                           FileDownloadCallback failed) = 0;
    virtual bool IsTemporaryResourceUpToDate(std::string_view url, uint32_t resourceVersion) = 0;
    virtual void DeleteTemporaryResource(std::string_view url) = 0;
    virtual std::string GetCachedResourcePath(std::string_view resourceIdentifier) = 0;
    virtual std::string GetCachedResourcePath(std::string_view resourceIdentifier, std::string_view variantIdentifier) = 0;
    virtual std::optional<std::string> GetCachedTemporaryResourcePath(std::string_view url) = 0;
    virtual std::shared_ptr<ITextureRequest> LoadTexture(std::string_view resourceIdentifier) = 0;
    virtual std::shared_ptr<ITextureRequest> LoadTexture(std::string_view resourceIdentifier,
                                                         TextureRequestCallback ended) = 0;
    virtual std::shared_ptr<ITextureRequest> LoadTexture(std::string_view resourceIdentifier,
                                                         TextureRequestCallback ended,
                                                         TextureRequestCallback progressUpdated) = 0;
    virtual std::shared_ptr<ITextureRequest> LoadTexture(std::string_view resourceIdentifier,
                                                         std::string_view variantIdentifier) = 0;
    virtual std::shared_ptr<ITextureRequest> LoadTexture(std::string_view resourceIdentifier,
                                                         std::string_view variantIdentifier,
                                                         TextureRequestCallback ended) = 0;
    virtual std::shared_ptr<ITextureRequest> LoadTexture(std::string_view resourceIdentifier,
                                                         std::string_view variantIdentifier,
                                                         TextureRequestCallback ended,
                                                         TextureRequestCallback progressUpdated) = 0;
    virtual std::shared_ptr<ITextureRequest> LoadTemporaryTexture(std::string_view url, uint32_t resourceVersion) = 0;
    virtual std::shared_ptr<ITextureRequest> LoadTemporaryTexture(std::string_view url, uint32_t resourceVersion,
                                                                  TextureRequestCallback ended,
                                                                  TextureRequestCallback progressUpdated) = 0;
    virtual bool IsBundleUpToDate(std::string_view resourceIdentifier) = 0;
    virtual bool IsBundleUpToDate(std::string_view resourceIdentifier, std::string_view variantIdentifier) = 0;
    virtual std::shared_ptr<IBundleRequest> LoadBundle(std::string_view resourceIdentifier) = 0;
    virtual std::shared_ptr<IBundleRequest> LoadBundle(std::string_view resourceIdentifier,
                                                       BundleRequestCallback ended) = 0;
    virtual std::shared_ptr<IBundleRequest> LoadBundle(std::string_view resourceIdentifier, BundleRequestCallback ended,
                                                       BundleRequestCallback progressUpdated) = 0;
    virtual std::shared_ptr<IBundleRequest> LoadBundle(std::string_view resourceIdentifier,
                                                       std::string_view variantIdentifier) = 0;
    virtual std::shared_ptr<IBundleRequest> LoadBundle(std::string_view resourceIdentifier,
                                                       std::string_view variantIdentifier,
                                                       BundleRequestCallback ended) = 0;
    virtual std::shared_ptr<IBundleRequest> LoadBundle(std::string_view resourceIdentifier,
                                                       std::string_view variantIdentifier, BundleRequestCallback ended,
                                                       BundleRequestCallback progressUpdated) = 0;
    virtual std::shared_ptr<IBundleRequest> LoadTemporaryBundle(std::string_view url, uint32_t resourceVersion) = 0;
    virtual std::shared_ptr<IBundleRequest> LoadTemporaryBundle(std::string_view url, uint32_t resourceVersion,
                                                                BundleRequestCallback ended,
                                                                BundleRequestCallback progressUpdated) = 0;
    virtual void DeleteCachedBundle(std::string_view resourceIdentifier) = 0;
    virtual void DeleteCachedBundle(std::string_view resourceIdentifier, std::string_view variantIdentifier) = 0;
    virtual void DownloadBundle(std::string_view resourceIdentifier) = 0;
    virtual void DownloadBundle(std::string_view resourceIdentifier, std::string_view variantIdentifier) = 0;
    virtual void DownloadBundle(std::string_view resourceIdentifier, ProgressCallback progressChangedTo,
                                FileDownloadCallback succeeded, FileDownloadCallback failed) = 0;
    virtual void DownloadBundle(std::string_view resourceIdentifier, std::string_view variantIdentifier,
                                ProgressCallback progressChangedTo, FileDownloadCallback succeeded,
                                FileDownloadCallback failed) = 0;
};

// Marker of the assets module; adds nothing.
class AssetsModule : public virtual IAssetsService {};

} // namespace Velmora::Assets
