/*
 * Loads, downloads, queries and deletes cached assets, with many short overloads forwarding to a
 * few full ones. The short forms fill in empty callbacks, and the bundle forms of query, delete
 * and download reuse the resource functions, because a cached file is handled the same way
 * whatever it contains. Calls for configured resources then pass through the private Resolve,
 * which picks the resource and its variant. The shared state is the config node and the list of
 * default variants, both of which OnInitialize sets up and OnDeinitialize clears.
 */
#pragma once

#include "sdk/core/locator/CoreService.h"
#include "sdk/services/assets/AssetsConfigNode.h"
#include "sdk/services/assets/IAssetsService.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Velmora::Assets {

class AssetFileDownloadRequest;

// The assets service: configured resources from "CoreAssets" and temporary files by URL, kept in
// "AssetBundles" and "Temp" under the persistent data directory. Main thread only.
class AssetsService : public CoreService, public virtual AssetsModule {
public:
    using Clock = std::chrono::system_clock;
    // The clock of the retention and the access time of a cached file (relative path); tests set
    // them, an empty function restores the real one.
    static void SetTimeSourcesForTests(std::function<Clock::time_point()> now,
                                       std::function<std::optional<Clock::time_point>(const std::string&)> accessTime);

    void AddDefaultVariant(std::string variantIdentifier) override;
    // Hands out the live list, so an edit by the caller affects the next call that names no
    // variant. Initialization and shutdown both empty it.
    std::vector<std::string>& GetDefaultVariants() override { return defaultVariants; }
    // Here and below, the form without var uses the default variant. It throws ArgumentException
    // when the resource has named variants and none of them is among the defaults.
    bool IsDownloadingResource(std::string_view res) override;
    bool IsDownloadingResource(std::string_view res, std::string_view var) override;
    std::shared_ptr<IAssetRequest> GetCurrentDownloadRequest(std::string_view res) override;
    std::shared_ptr<IAssetRequest> GetCurrentDownloadRequest(std::string_view res, std::string_view var) override;
    // With no download under way this logs a warning and returns.
    void CancelDownload(std::string_view res) override;
    void CancelDownload(std::string_view res, std::string_view var) override;
    bool IsResourceUpToDate(std::string_view res) override;
    bool IsResourceUpToDate(std::string_view res, std::string_view var) override;
    void DeleteCachedResource(std::string_view res) override;
    void DeleteCachedResource(std::string_view res, std::string_view var) override;
    void DownloadResource(std::string_view res) override { DownloadResource(res, {}, {}, {}); }
    // Five arguments fit the private overload as well, but the exact match on string_view wins
    // over the conversion to optional.
    void DownloadResource(std::string_view res, std::string_view var) override { DownloadResource(res, var, {}, {}, {}); }
    void DownloadResource(std::string_view res, ProgressCallback progressChangedTo, FileDownloadCallback succeeded,
                          FileDownloadCallback failed) override;
    void DownloadResource(std::string_view res, std::string_view var, ProgressCallback progressChangedTo,
                          FileDownloadCallback succeeded, FileDownloadCallback failed) override;
    // The version is the lowest one accepted: a cached file of the same or a higher version ends
    // the call as a success without a transfer.
    void DownloadTemporaryResource(std::string_view url, uint32_t resourceVersion, ProgressCallback progressChangedTo,
                                   FileDownloadCallback succeeded, FileDownloadCallback failed) override;
    bool IsTemporaryResourceUpToDate(std::string_view url, uint32_t resourceVersion) override;
    void DeleteTemporaryResource(std::string_view url) override;
    std::string GetCachedResourcePath(std::string_view res) override;
    std::string GetCachedResourcePath(std::string_view res, std::string_view var) override;
    std::optional<std::string> GetCachedTemporaryResourcePath(std::string_view url) override;

    // The callback types are spelled out because a bare {} could also start the overload that
    // takes var and ended, since string_view can be built from empty braces. The call would then
    // be ambiguous.
    std::shared_ptr<ITextureRequest> LoadTexture(std::string_view res) override { return LoadTexture(res, TextureRequestCallback{}, TextureRequestCallback{}); }
    std::shared_ptr<ITextureRequest> LoadTexture(std::string_view res, TextureRequestCallback ended) override {
        // Here the moved callback already fixes the overload, so empty braces are enough for the
        // last argument.
        return LoadTexture(res, std::move(ended), {});
    }
    std::shared_ptr<ITextureRequest> LoadTexture(std::string_view res, TextureRequestCallback ended,
                                                 TextureRequestCallback progressUpdated) override;
    std::shared_ptr<ITextureRequest> LoadTexture(std::string_view res, std::string_view var) override {
        return LoadTexture(res, var, {}, {});
    }
    std::shared_ptr<ITextureRequest> LoadTexture(std::string_view res, std::string_view var,
                                                 TextureRequestCallback ended) override {
        return LoadTexture(res, var, std::move(ended), {});
    }
    std::shared_ptr<ITextureRequest> LoadTexture(std::string_view res, std::string_view var,
                                                 TextureRequestCallback ended,
                                                 TextureRequestCallback progressUpdated) override;
    // Temporary files are identified by URL and need no entry in the config. How long they stay in
    // the cache depends on when they were last used.
    std::shared_ptr<ITextureRequest> LoadTemporaryTexture(std::string_view url, uint32_t resourceVersion) override {
        return LoadTemporaryTexture(url, resourceVersion, {}, {});
    }
    std::shared_ptr<ITextureRequest> LoadTemporaryTexture(std::string_view url, uint32_t resourceVersion,
                                                          TextureRequestCallback ended,
                                                          TextureRequestCallback progressUpdated) override;
    bool IsBundleUpToDate(std::string_view res) override { return IsResourceUpToDate(res); }
    bool IsBundleUpToDate(std::string_view res, std::string_view var) override { return IsResourceUpToDate(res, var); }
    // Typed empty callbacks are needed for the same reason as in LoadTexture.
    std::shared_ptr<IBundleRequest> LoadBundle(std::string_view res) override { return LoadBundle(res, BundleRequestCallback{}, BundleRequestCallback{}); }
    std::shared_ptr<IBundleRequest> LoadBundle(std::string_view res, BundleRequestCallback ended) override {
        return LoadBundle(res, std::move(ended), {});
    }
    std::shared_ptr<IBundleRequest> LoadBundle(std::string_view res, BundleRequestCallback ended,
                                               BundleRequestCallback progressUpdated) override;
    std::shared_ptr<IBundleRequest> LoadBundle(std::string_view res, std::string_view var) override {
        return LoadBundle(res, var, {}, {});
    }
    std::shared_ptr<IBundleRequest> LoadBundle(std::string_view res, std::string_view var,
                                               BundleRequestCallback ended) override {
        return LoadBundle(res, var, std::move(ended), {});
    }
    std::shared_ptr<IBundleRequest> LoadBundle(std::string_view res, std::string_view var, BundleRequestCallback ended,
                                               BundleRequestCallback progressUpdated) override;
    std::shared_ptr<IBundleRequest> LoadTemporaryBundle(std::string_view url, uint32_t resourceVersion) override {
        return LoadTemporaryBundle(url, resourceVersion, {}, {});
    }
    std::shared_ptr<IBundleRequest> LoadTemporaryBundle(std::string_view url, uint32_t resourceVersion,
                                                        BundleRequestCallback ended,
                                                        BundleRequestCallback progressUpdated) override;
    void DeleteCachedBundle(std::string_view res) override { DeleteCachedResource(res); }
    void DeleteCachedBundle(std::string_view res, std::string_view var) override { DeleteCachedResource(res, var); }
    // Puts the file into the cache and leaves opening it as an archive to LoadBundle.
    void DownloadBundle(std::string_view res) override { DownloadResource(res); }
    void DownloadBundle(std::string_view res, std::string_view var) override { DownloadResource(res, var); }
    void DownloadBundle(std::string_view res, ProgressCallback progressChangedTo, FileDownloadCallback succeeded,
                        FileDownloadCallback failed) override {
        DownloadResource(res, std::move(progressChangedTo), std::move(succeeded), std::move(failed));
    }
    void DownloadBundle(std::string_view res, std::string_view var, ProgressCallback progressChangedTo,
                        FileDownloadCallback succeeded, FileDownloadCallback failed) override {
        DownloadResource(res, var, std::move(progressChangedTo), std::move(succeeded), std::move(failed));
    }

    // Null before OnInitialize and after OnDeinitialize. A caller that keeps the pointer keeps the
    // node alive, but the service no longer uses it after shutdown.
    std::shared_ptr<Config::AssetsConfigNode> ConfigNode() const { return configNode; }

protected:
    // Also sweeps the cache, so files the config no longer names are deleted at startup, before
    // the first load.
    void OnInitialize() override;
    // Interrupts archive loads and cancels the downloads tracked in variants while their names can
    // still be resolved.
    void OnDeinitialize() override;

private:
    using Variant = Config::AssetsResourceVariantPtr;
    using Resource = Config::AssetsResourcePtr;

    // A name that matches nothing throws ArgumentException, so callers use the result without
    // testing it.
    Resource GetResource(std::string_view res) const;
    Variant GetDefaultVariant(const Resource& resource) const;
    Variant GetVariant(const Resource& resource, std::string_view var) const;
    // With nullopt the default variant is chosen, while an empty string is taken as a name and
    // looked up.
    std::pair<Resource, Variant> Resolve(std::string_view res, std::optional<std::string_view> var) const;
    // The reference points into the variant, the config node or a static empty config, so it
    // should be used at once and not stored.
    const Config::ServerConfig& ServerOf(const Config::AssetsResourceVariant& variant) const;
    bool IsShippedCopyUpToDate(const Config::AssetsResourceVariant& variant) const;
    // True for a good enough shipped or cached copy. The earlier location is not considered, so
    // callers that can use it ask for it separately.
    bool IsVariantUpToDate(const Resource& resource, const Variant& variant) const;
    // The earlier location, when it holds an up-to-date copy.
    std::optional<std::string> UpToDateEarlierLocation(const Config::AssetsResourceVariant& variant) const;

    // Works on the base request type, so textures and archives share one choice of source; the
    // loader tells the kinds apart.
    void LoadConfigured(const std::shared_ptr<AssetRequest>& request, const Resource& resource, const Variant& variant);
    // Adds what depends on the concrete type: it creates the request, attaches the callbacks and,
    // for bundles, first looks for an archive already in memory.
    template <class Request, class Callback>
    std::shared_ptr<Request> LoadConfigured(std::string_view res, std::optional<std::string_view> var, Callback ended,
                                            Callback progressUpdated);
    void LoadTemporary(const std::shared_ptr<AssetRequest>& request, std::string_view url, uint32_t version);
    // Common end of the public overloads. The variant comes first here, and nullopt stands for the
    // default one.
    void DownloadResource(std::optional<std::string_view> var, std::string_view res, ProgressCallback progressChangedTo,
                          FileDownloadCallback succeeded, FileDownloadCallback failed);
    // Needs configNode to be set, since it keeps the files that the configured variants name.
    void CleanCache();

    // Set between OnInitialize and OnDeinitialize, by a default node if the config has none. Its
    // variants also carry the downloads under way.
    std::shared_ptr<Config::AssetsConfigNode> configNode;
    // Identifiers and not pointers, so one entry such as "hd" applies to whichever resources have
    // a variant of that name. Their order has no effect.
    std::vector<std::string> defaultVariants;
};

} // namespace Velmora::Assets
