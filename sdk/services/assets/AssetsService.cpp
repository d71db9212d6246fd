/*
 * Finds a configured resource or a temporary file by URL in the copy shipped with the application,
 * the disk cache or on a server, in that order of preference. Calls for configured resources go
 * through Resolve, which turns a resource name and an optional variant name into config objects;
 * temporary calls go through GetCachedFilePathForUrl, which looks up the cache by URL and compares
 * versions. Opening files is left to AssetsResourcesLoader and record keeping to Cache. A running
 * download is tracked in the variant's DownloadRequest, which status queries, cancellation and the
 * already-downloading checks share. Configured calls resolve only between OnInitialize, which sets
 * configNode, and OnDeinitialize, which releases it.
 */
#include "sdk/services/assets/AssetsService.h"

#include "engine/content/ResourceArchive.h"
#include "sdk/core/config/Config.h"
#include "sdk/core/io/FileUtility.h"
#include "sdk/core/locator/Core.h"
#include "sdk/core/locator/Exceptions.h"
#include "sdk/core/logging/Log.h"
#include "sdk/services/assets/AssetFileDownloadRequest.h"
#include "sdk/services/assets/AssetsResourcesLoader.h"
#include "sdk/services/assets/AssetsUtility.h"
#include "sdk/services/assets/Cache.h"

#include <algorithm>
#include <type_traits>

namespace Velmora::Assets {

namespace {

using Utility::FileUtility;
using Utility::TargetDirectory;
using Code = AssetsRequestStatusCode;
using Clock = AssetsService::Clock;

// A function-local static is constructed on first use, so the override works whatever the order of
// static initialization. While it is empty, Now reads the real clock.
std::function<Clock::time_point()>& NowSource() {
    static std::function<Clock::time_point()> now;
    return now;
}
// An override that returns nullopt makes CleanCache treat the file as expired, the same as a scan
// without an access time.
std::function<std::optional<Clock::time_point>(const std::string&)>& AccessTimeSource() {
    static std::function<std::optional<Clock::time_point>(const std::string&)> source;
    return source;
}
Clock::time_point Now() {
    return NowSource() ? NowSource()() : Clock::now();
}

// " variant \"{0}\"" for a named variant, nothing for a default one.
std::string VariantText(const Config::AssetsResourceVariant& variant) {
    // The leading space lets messages join this straight to the quoted name: resource "icon" with
    // variant "hd" reads "icon" variant "hd", and a default variant adds nothing.
    return variant.identifier.empty() ? std::string() : " variant \"" + variant.identifier + "\"";
}

// A cache path from identifiers: neither identifier may be absolute, and the joined path must stay
// inside the data directory.
bool IsConfined(const Config::AssetsResource& resource, const Config::AssetsResourceVariant& variant) {
    // The identifiers are tested one by one before joining, because the joined path no longer
    // shows that one of its parts began with a slash.
    if (resource.identifier.starts_with('/') || variant.identifier.starts_with('/')) return false;
    return FileUtility::GetGlobalPathToFile(AssetsUtility::GetVariantCachePath(resource, variant),
                                            Cache::CacheTargetDirectory)
        .has_value();
}

// Shared by LoadConfigured and DownloadResource, so a refused path reads the same from both.
std::string RefusedPathError(const std::string& path) {
    return "Invalid cache path '" + path + "': a resource or variant identifier must name a place inside the cache.";
}

// The record's file when the record exists, else the bare name.
std::string RecordedOrBare(const std::string& bare) {
    // No separator is inserted, so the recorded extension carries its own dot: "a/b" with ".png"
    // gives "a/b.png". Without a record the result is "a/b", which spares callers a separate
    // branch.
    return bare + Cache::GetRecordedExtension(bare).value_or(std::string());
}

// The temporary rule: the cached file's path when a record and its file exist, and whether its
// version is enough.
std::pair<std::optional<std::string>, bool> GetCachedFilePathForUrl(std::string_view url, uint32_t requiredVersion) {
    // The record lies beside the file under the same bare name. It has to be read first, because
    // the file's extension is known only from it.
    const std::string bare = AssetsUtility::GetTemporaryCachePathForUrl(url);
    const std::string record = bare + std::string(Cache::MetaExtension);
    if (!FileUtility::FileExists(record, Cache::CacheTargetDirectory)) return {std::nullopt, false};
    const std::optional<AssetMetadata> meta = Cache::LoadFileMeta(record);
    if (!meta) return {std::nullopt, false};
    const std::string file = bare + meta->fileExtension;
    // A record can outlive its file. Without this test the caller would get a path to nothing and
    // skip the download that would restore it.
    if (!FileUtility::FileExists(file, Cache::CacheTargetDirectory)) return {std::nullopt, false};
    // An older file still yields its path, but with false. With version 2 cached, requiring 3
    // gives false, requiring 2 gives true, and requiring 1 gives true plus the warning below.
    if (meta->fileVersion < requiredVersion) return {file, false};
    if (meta->fileVersion > requiredVersion)
        Log::WarningFormat("Cached resource for URL '{0}' version is higher than required. It can cause unexpected "
                           "error in future updates.",
                           std::string(url));
    // True is returned only together with a path, which lets callers dereference the optional
    // after testing the flag alone.
    return {file, true};
}

// Serving a cached temporary file counts as its use, also where the file system keeps no access times.
void MarkUsed(const std::string& path) {
    // CleanCache measures retention from this time, so serving a file starts its period afresh.
    FileUtility::TouchLastAccessTime(path, Cache::CacheTargetDirectory);
}

// Callbacks are attached before loading starts because a request can finish inside the load call,
// as one with a refused path does, before the caller holds the pointer. Empty callbacks are left
// out, so the events hold nothing that cannot be called.
template <class Request, class Callback> std::shared_ptr<Request> NewRequest(Callback ended, Callback progressUpdated) {
    auto request = std::make_shared<Request>();
    if (ended) request->Finished().Add(std::move(ended));
    if (progressUpdated) request->ProgressUpdated().Add(std::move(progressUpdated));
    return request;
}

// A download that is never started, finished at once.
std::shared_ptr<AssetFileDownloadRequest> Settled(const std::string& url, const std::string& path, uint32_t version,
                                                  int timeout, bool success) {
    // Lets a call that needs no transfer hand its callbacks the same type of request that a real
    // download passes. The callers keep the result in a local pointer and give out the raw one, so
    // a callback should copy what it needs later.
    auto request = AssetFileDownloadRequest::Create(url, path, version, timeout);
    request->Finalize(success);
    return request;
}

} // namespace

// Both sources are static: they are shared between service instances and stay until set again.
// CleanCache runs during OnInitialize, so a test has to set them before the service is
// initialized.
void AssetsService::SetTimeSourcesForTests(std::function<Clock::time_point()> now,
                                           std::function<std::optional<Clock::time_point>(const std::string&)> accessTime) {
    NowSource() = std::move(now);
    AccessTimeSource() = std::move(accessTime);
}

void AssetsService::OnInitialize() {
    if (std::shared_ptr<::Velmora::Config::Config> config = Core::Config())
        configNode = config->GetDeserializedPropertyTree<Config::AssetsConfigNode>(Config::AssetsConfigNode::ConfigKey);
    // With no config, or no such section in it, the pointer is still null here. A default node
    // takes its place because CleanCache and the loading code dereference configNode without a
    // test.
    if (!configNode) configNode = std::make_shared<Config::AssetsConfigNode>();
    configNode->Validate();
    defaultVariants.clear();
    // Runs last because the sweep decides from configNode which files to keep and how long
    // temporary ones may stay.
    CleanCache();
}

void AssetsService::OnDeinitialize() {
    defaultVariants.clear();
    AssetsResourcesLoader::InterruptBundleLoads();
    // CancelDownload finds its variant by name through configNode, so the loop has to run before
    // the node is released. The test covers a shutdown without a preceding initialization.
    if (configNode) {
        for (const Resource& resource : configNode->resources) {
            // The two cases need different overloads. For a resource with named variants, the
            // overload without a name would search defaultVariants, which has just been cleared,
            // and throw.
            if (!resource->variants.empty()) {
                for (const Variant& variant : resource->variants)
                    if (variant->IsDownloading()) CancelDownload(resource->identifier, variant->identifier);
            } else if (resource->defaultVariant->IsDownloading()) {
                CancelDownload(resource->identifier);
            }
        }
    }
    // Downloads still under way hold their variants themselves.
    configNode.reset();
}

// The two directories follow different rules: a configured resource stays as long as the config
// names it, a temporary file as long as it was used recently enough. Leftovers that neither rule
// covers go at the end.
void AssetsService::CleanCache() {
    const std::string resourcesRoot(AssetsUtility::ResourcesRelativePath);
    const std::string temporaryRoot(AssetsUtility::TemporaryFilesRelativePath);

    Cache::DirectoryScan resources = Cache::ScanDirectory(resourcesRoot);
    std::vector<std::string>& files = resources.files;
    for (const Resource& resource : configNode->resources)
        for (const Variant& variant : resource->GetVariants()) {
            // Taking a path out of the list is what protects the file, so the string built here
            // must equal the scanned entry, extension included.
            std::erase(files, RecordedOrBare(AssetsUtility::GetVariantCachePath(*resource, *variant)));
            // A file still at its earlier location is moved by the next load, not thrown away.
            if (!variant->serverRelativePath.empty())
                std::erase(files, RecordedOrBare(AssetsUtility::GetFilePathInCache(variant->serverRelativePath)));
        }
    // What is left belongs to no configured variant. With a.png, b.png and c.png scanned and only
    // the first two in the config, c.png is deleted.
    for (const std::string& entry : files) {
        Log::InfoFormat("Removed undefined assets resource from the cache: {0}", entry);
        Cache::DeleteFile(entry, true);
    }

    Cache::DirectoryScan temporary = Cache::ScanDirectory(temporaryRoot);
    // The clock is read once, so the whole sweep is judged against the same moment.
    const Clock::time_point now = Now();
    const auto retention = configNode->TemporaryResourcesRetention();
    // The loop runs by index because lastAccess[i] belongs to files[i]. Erasing from this list, as
    // is done with the resources above, would break that pairing.
    for (size_t i = 0; i < temporary.files.size(); ++i) {
        const std::string& entry = temporary.files[i];
        // A record whose file is gone has nothing left to keep.
        const std::optional<Clock::time_point> accessed =
            AccessTimeSource() ? AccessTimeSource()(entry) : temporary.lastAccess[i];
        // An age equal to the retention still keeps the file, and so does an access time in the
        // future, which gives a negative age. With a retention of 7 days, a file last used exactly
        // 7 days ago stays and one a second older goes. Without an access time the test is skipped
        // and the entry is deleted.
        if (accessed && now - *accessed <= retention) continue;
        Log::InfoFormat("Removed unused assets temporary file from the cache: {0}", entry);
        Cache::DeleteFile(entry, false);
    }

    // What a crash between a download's steps leaves: partial files, files no record names, damaged records.
    auto removeDebris = [](const std::vector<std::string>& debris, bool removeParents) {
        for (const std::string& path : debris) {
            Log::WarningFormat("Removed a leftover file from the cache: {0}", path);
            FileUtility::DeleteFile(path, Cache::CacheTargetDirectory);
            if (removeParents) Cache::RemoveEmptyParentDirectories(path, Cache::CacheTargetDirectory);
        }
    };
    // Identifiers may contain inner slashes and so create nested folders, which are pruned here
    // once they are empty. Temporary leftovers are deleted without touching their folder.
    removeDebris(resources.unnamed, true);
    removeDebris(temporary.unnamed, false);
}

// --- resolution ---

AssetsService::Resource AssetsService::GetResource(std::string_view res) const {
    // Without a config node the search falls through to the throw, so a call before initialization
    // or after shutdown reports an unknown resource. If identifiers repeat, the first one wins.
    if (configNode)
        for (const Resource& resource : configNode->resources)
            if (resource->identifier == res) return resource;
    throw ArgumentException("Could not find resource named \"" + std::string(res) + "\" in Assets config.");
}

// The order of variants in the config decides, not the order in which defaults were added. With
// variants sd and hd in the config and defaults added as hd, sd, the result is sd. A resource
// without variants does not consult the defaults.
AssetsService::Variant AssetsService::GetDefaultVariant(const Resource& resource) const {
    if (resource->variants.empty()) return resource->defaultVariant;
    for (const Variant& variant : resource->variants)
        if (std::find(defaultVariants.begin(), defaultVariants.end(), variant->identifier) != defaultVariants.end())
            return variant;
    throw ArgumentException("Resource with identifier \"" + resource->identifier +
                            "\" contains at least one variant. None from default variants were found. Use "
                            "GetVariant with variantName instead.");
}

// The resource's defaultVariant is not searched, so passing a name, even an empty one, for a
// resource without variants throws.
AssetsService::Variant AssetsService::GetVariant(const Resource& resource, std::string_view var) const {
    for (const Variant& variant : resource->variants)
        if (variant->identifier == var) return variant;
    throw ArgumentException("Variant with identifier \"" + std::string(var) + "\" does not exist in \"" +
                            resource->identifier + "\" resource.");
}

std::pair<AssetsService::Resource, AssetsService::Variant> AssetsService::Resolve(
    std::string_view res, std::optional<std::string_view> var) const {
    // Both lookups throw ArgumentException. As loads and downloads resolve before they do anything
    // else, a wrong name reaches the caller as an exception and not through its callbacks. The
    // returned shared pointers stay valid even if the config is released meanwhile.
    Resource resource = GetResource(res);
    Variant variant = var ? GetVariant(resource, *var) : GetDefaultVariant(resource);
    return {std::move(resource), std::move(variant)};
}

// The result is a reference, which is why the fallback is a static empty config. Otherwise it
// points into the variant or configNode and must not be kept longer than they live. A custom
// server with an empty URL counts as not set.
const Config::ServerConfig& AssetsService::ServerOf(const Config::AssetsResourceVariant& variant) const {
    static const Config::ServerConfig none;
    if (variant.customServerConfig && !variant.customServerConfig->url.empty()) return *variant.customServerConfig;
    return configNode && configNode->serverConfig ? *configNode->serverConfig : none;
}

bool AssetsService::IsShippedCopyUpToDate(const Config::AssetsResourceVariant& variant) const {
    // Shipped version 3 satisfies a required 2 or 3 but not 4. The versions come from the config,
    // so the file system is asked only when they already fit.
    return !variant.streamingAssetsPath.empty() && variant.versionInStreamingAssets >= variant.requiredVersion &&
           FileUtility::FileExists(variant.streamingAssetsPath, TargetDirectory::StreamingAssets);
}

bool AssetsService::IsVariantUpToDate(const Resource& resource, const Variant& variant) const {
    return IsShippedCopyUpToDate(*variant) ||
           Cache::IsCachedVersionUpToDate(AssetsUtility::GetVariantCachePath(*resource, *variant), variant->requiredVersion);
}

// This location derives from the server path, where the current one derives from the identifiers.
// Both can be the same path, so callers compare them before moving anything.
std::optional<std::string> AssetsService::UpToDateEarlierLocation(const Config::AssetsResourceVariant& variant) const {
    if (variant.serverRelativePath.empty()) return std::nullopt;
    std::string earlier = AssetsUtility::GetFilePathInCache(variant.serverRelativePath);
    if (!Cache::IsCachedVersionUpToDate(earlier, variant.requiredVersion)) return std::nullopt;
    return earlier;
}

// --- configured resources ---

void AssetsService::AddDefaultVariant(std::string variantIdentifier) {
    // A duplicate changes nothing in resolution, which just tests membership. OnInitialize clears
    // the list, so defaults have to be added after it.
    defaultVariants.push_back(std::move(variantIdentifier));
}

bool AssetsService::IsDownloadingResource(std::string_view res) {
    // An unknown name throws here too, so false means a known variant with no download under way.
    return Resolve(res, std::nullopt).second->IsDownloading();
}
bool AssetsService::IsDownloadingResource(std::string_view res, std::string_view var) {
    return Resolve(res, var).second->IsDownloading();
}
std::shared_ptr<IAssetRequest> AssetsService::GetCurrentDownloadRequest(std::string_view res) {
    // For a download started by DownloadResource the field is cleared when it succeeds or fails. A
    // caller interested in the outcome has to keep the pointer it got earlier.
    return Resolve(res, std::nullopt).second->DownloadRequest;
}
std::shared_ptr<IAssetRequest> AssetsService::GetCurrentDownloadRequest(std::string_view res, std::string_view var) {
    return Resolve(res, var).second->DownloadRequest;
}

void AssetsService::CancelDownload(std::string_view res) {
    const Variant variant = Resolve(res, std::nullopt).second;
    if (!variant->DownloadRequest) {
        Log::WarningFormat("There is no asset download request being active for the resource: {0}.", std::string(res));
        return;
    }
    // A tracked request in another state is left alone, without a warning.
    if (variant->DownloadRequest->State() == AssetRequestState::Downloading) variant->DownloadRequest->CancelDownload();
}

void AssetsService::CancelDownload(std::string_view res, std::string_view var) {
    const Variant variant = Resolve(res, var).second;
    if (!variant->DownloadRequest) {
        Log::WarningFormat("There is no asset download request being active for the resource: {0} with variant {1}.",
                           std::string(res), std::string(var));
        return;
    }
    if (variant->DownloadRequest->State() == AssetRequestState::Downloading) variant->DownloadRequest->CancelDownload();
}

bool AssetsService::IsResourceUpToDate(std::string_view res) {
    const auto [resource, variant] = Resolve(res, std::nullopt);
    return IsVariantUpToDate(resource, variant);
}
bool AssetsService::IsResourceUpToDate(std::string_view res, std::string_view var) {
    const auto [resource, variant] = Resolve(res, var);
    return IsVariantUpToDate(resource, variant);
}

void AssetsService::DeleteCachedResource(std::string_view res) {
    const auto [resource, variant] = Resolve(res, std::nullopt);
    // Removes the cached copy and leaves a shipped one in place, so IsResourceUpToDate can still
    // return true afterwards.
    Cache::DeleteFile(RecordedOrBare(AssetsUtility::GetVariantCachePath(*resource, *variant)), true);
}
void AssetsService::DeleteCachedResource(std::string_view res, std::string_view var) {
    const auto [resource, variant] = Resolve(res, var);
    Cache::DeleteFile(RecordedOrBare(AssetsUtility::GetVariantCachePath(*resource, *variant)), true);
}

std::string AssetsService::GetCachedResourcePath(std::string_view res) {
    const auto [resource, variant] = Resolve(res, std::nullopt);
    // The path is computed without checking that the file exists: with no record it ends in the
    // bare name. An empty string means that the path was refused.
    return FileUtility::GetGlobalPathToFile(RecordedOrBare(AssetsUtility::GetVariantCachePath(*resource, *variant)),
                                            Cache::CacheTargetDirectory)
        .value_or(std::string());
}
std::string AssetsService::GetCachedResourcePath(std::string_view res, std::string_view var) {
    const auto [resource, variant] = Resolve(res, var);
    return FileUtility::GetGlobalPathToFile(RecordedOrBare(AssetsUtility::GetVariantCachePath(*resource, *variant)),
                                            Cache::CacheTargetDirectory)
        .value_or(std::string());
}

// Tries the shipped copy, then the cache, then the server. The refusals decided here are reported
// by finishing the request as failed, not by an exception.
void AssetsService::LoadConfigured(const std::shared_ptr<AssetRequest>& request, const Resource& resource,
                                   const Variant& variant) {
    const std::string s = VariantText(*variant);
    const std::string& name = resource->identifier;
    if (IsShippedCopyUpToDate(*variant)) {
        if (variant->requiredVersion < variant->versionInStreamingAssets)
            Log::WarningFormat("Resource \"{0}\"{1} version in streaming assets is higher than required. It can cause "
                               "unexpected error in future updates.",
                               name, s);
        Log::InfoFormat("Loading resource \"{0}\"{1} from streaming assets...", name, s);
        AssetsResourcesLoader::LoadResourceFromFile(request, variant->streamingAssetsPath, TargetDirectory::StreamingAssets);
        return;
    }
    const std::string cachePath = AssetsUtility::GetVariantCachePath(*resource, *variant);
    // From here on the identifiers become a path that is read, moved to or written, so they are
    // checked before the first such use. The shipped copy above has its own path and does not
    // depend on them.
    if (!IsConfined(*resource, *variant)) {
        // Error and status are set before Finish, so that a handler run by it finds them in place.
        request->SetError(RefusedPathError(cachePath));
        request->SetStatusCode(Code::BadWebRequest);
        request->Finish(false);
        return;
    }
    bool cached = false;
    // The earlier location is asked first, so that an up-to-date file there is moved into place
    // and not downloaded again.
    if (const std::optional<std::string> earlier = UpToDateEarlierLocation(*variant)) {
        if (*earlier != cachePath) {
            Log::InfoFormat("Moving resource \"{0}\"{1} to the new path...", name, s);
            Cache::MoveFile(*earlier, cachePath);
        }
        cached = true;
    } else {
        cached = Cache::IsCachedVersionUpToDate(cachePath, variant->requiredVersion);
    }
    // Even with cached set, an empty result here sends the load on to the download. A move that
    // left no record at cachePath therefore costs a transfer, not the request.
    if (const std::optional<std::string> file = cached ? Cache::GetRecordedFilePath(cachePath) : std::nullopt) {
        Log::InfoFormat("Loading resource \"{0}\"{1} from local cache...", name, s);
        AssetsResourcesLoader::LoadResourceFromFile(request, *file, TargetDirectory::PersistentDataPath);
        return;
    }
    // Two downloads of one variant would write to the same cache path, so the second request fails
    // at once and does not join the first. The caller can follow the running one through
    // GetCurrentDownloadRequest.
    if (variant->IsDownloading()) {
        request->SetError("Another request is already downloading the resource variant. Check if any request is "
                          "downloading the variant before starting the download. ");
        request->SetState(AssetRequestState::Idle);
        request->SetStatusCode(Code::AlreadyDownloading);
        request->Finish(false);
        return;
    }
    Log::InfoFormat("Downloading resource \"{0}\"{1} from remote server...", name, s);
    // The variant is passed along so that the loader can mark it as downloading, which is what the
    // check above sees on the next call.
    AssetsResourcesLoader::DownloadResourceFromRemoteAndLoad(request, ServerOf(*variant), resource, variant,
                                                             configNode->timeout);
}

namespace {

// An archive of that name already in the engine serves the request at once.
bool ServeLoadedArchive(const std::shared_ptr<BundleRequest>& request, const Config::AssetsResourceVariant& variant) {
    // Without a resourceName there is nothing to recognise a loaded archive by, so the request
    // takes the ordinary path.
    if (variant.resourceName.empty()) return false;
    for (const Engine::ResourceArchivePtr& archive : Engine::ResourceArchive::GetAllLoadedArchives()) {
        // The match is by name alone and comes before the version checks, so a newer required
        // version takes effect once the loaded archive is gone.
        if (archive->name() != variant.resourceName) continue;
        Log::InfoFormat("Loading asset bundle \"{0}\" from memory...", variant.resourceName);
        request->SetBundle(archive);
        request->SetStatusCode(AssetsRequestStatusCode::Success);
        request->Finish(true);
        return true;
    }
    return false;
}

} // namespace

// Defined in this file because its callers are the functions just below. The returned request may
// already be finished, for example when the archive was in memory.
template <class Request, class Callback>
std::shared_ptr<Request> AssetsService::LoadConfigured(std::string_view res, std::optional<std::string_view> var,
                                                       Callback ended, Callback progressUpdated) {
    const auto [resource, variant] = Resolve(res, var);
    auto request = NewRequest<Request>(std::move(ended), std::move(progressUpdated));
    // The branch has to be dropped at compile time: ServeLoadedArchive takes a BundleRequest, so
    // the call would not compile for textures.
    if constexpr (std::is_same_v<Request, BundleRequest>)
        if (ServeLoadedArchive(request, *variant)) return request;
    LoadConfigured(request, resource, variant);
    return request;
}

std::shared_ptr<ITextureRequest> AssetsService::LoadTexture(std::string_view res, TextureRequestCallback ended,
                                                            TextureRequestCallback progressUpdated) {
    return LoadConfigured<TextureRequest>(res, std::nullopt, std::move(ended), std::move(progressUpdated));
}

std::shared_ptr<ITextureRequest> AssetsService::LoadTexture(std::string_view res, std::string_view var,
                                                            TextureRequestCallback ended,
                                                            TextureRequestCallback progressUpdated) {
    return LoadConfigured<TextureRequest>(res, var, std::move(ended), std::move(progressUpdated));
}

std::shared_ptr<IBundleRequest> AssetsService::LoadBundle(std::string_view res, BundleRequestCallback ended,
                                                          BundleRequestCallback progressUpdated) {
    return LoadConfigured<BundleRequest>(res, std::nullopt, std::move(ended), std::move(progressUpdated));
}

std::shared_ptr<IBundleRequest> AssetsService::LoadBundle(std::string_view res, std::string_view var,
                                                          BundleRequestCallback ended,
                                                          BundleRequestCallback progressUpdated) {
    return LoadConfigured<BundleRequest>(res, var, std::move(ended), std::move(progressUpdated));
}

void AssetsService::DownloadResource(std::string_view res, ProgressCallback progressChangedTo,
                                     FileDownloadCallback succeeded, FileDownloadCallback failed) {
    DownloadResource(std::nullopt, res, std::move(progressChangedTo), std::move(succeeded), std::move(failed));
}

void AssetsService::DownloadResource(std::string_view res, std::string_view var, ProgressCallback progressChangedTo,
                                     FileDownloadCallback succeeded, FileDownloadCallback failed) {
    // The explicit optional selects the private overload. With two plain string_views the call
    // would match this same function and recurse with its arguments swapped.
    DownloadResource(std::optional<std::string_view>(var), res, std::move(progressChangedTo), std::move(succeeded),
                     std::move(failed));
}

void AssetsService::DownloadResource(std::optional<std::string_view> var, std::string_view res,
                                     ProgressCallback progressChangedTo, FileDownloadCallback succeeded,
                                     FileDownloadCallback failed) {
    const auto [resource, variant] = Resolve(res, var);
    const std::string url = AssetsUtility::CombineUri(ServerOf(*variant).url, variant->serverRelativePath);
    const std::string cachePath = AssetsUtility::GetVariantCachePath(*resource, *variant);
    const int timeout = configNode->timeout;
    // Ends the call without a transfer. Progress goes to 1 on failure as well, then either
    // succeeded or failed is called, if given. The lambda captures locals by reference, so it must
    // not outlive this call.
    auto settle = [&](bool success, int status, std::string error) {
        auto request = Settled(url, cachePath, variant->requiredVersion, timeout, success);
        if (!success) {
            request->SetStatusCode(status);
            request->SetError(std::move(error));
        }
        if (progressChangedTo) progressChangedTo(1.f);
        if (success && succeeded) succeeded(request.get());
        if (!success && failed) failed(request.get());
    };
    if (!IsConfined(*resource, *variant)) return settle(false, Code::BadWebRequest, RefusedPathError(cachePath));
    if (IsVariantUpToDate(resource, variant)) return settle(true, Code::Success, {});
    const std::string s = VariantText(*variant);
    // IsVariantUpToDate looks at the shipped copy and the current cache path, so a file at the
    // earlier location needs its own test. Moving it spares a transfer.
    if (const std::optional<std::string> earlier = UpToDateEarlierLocation(*variant)) {
        Log::InfoFormat("Moving resource \"{0}\"{1} to the new path...", resource->identifier, s);
        if (*earlier != cachePath) Cache::MoveFile(*earlier, cachePath);
        return settle(true, Code::Success, {});
    }
    if (variant->IsDownloading()) return settle(false, Code::AlreadyDownloading, {});

    // This request loads nothing. It stands in the variant's slot so that queries, cancellation
    // and the check above treat a plain download like a load.
    auto current = std::make_shared<AssetRequest>();
    auto download = AssetFileDownloadRequest::Create(url, cachePath, variant->requiredVersion, timeout);
    // CancelDownload ignores a tracked request that is not in this state.
    current->SetState(AssetRequestState::Downloading);
    current->FileDownloadRequest = download;
    variant->DownloadRequest = current;
    // The handlers capture this copy, which keeps the variant alive until the download ends, even
    // after OnDeinitialize has released configNode.
    const Variant held = variant;
    download->Inner().DownloadProgressChangedTo().Add([held, current](float value) {
        // Progress is dropped when the slot no longer holds this request or when the request has
        // already finished.
        if (held->DownloadRequest == current && !current->IsDone()) current->SetProgress(value);
    });
    download->Succeeded.Add([held, current](IAssetFileDownloadRequest*) {
        // The slot is freed before Finish, so a handler run by it sees the variant as idle and can
        // start a new download. The comparison keeps a late event from clearing the slot of a
        // newer download.
        if (held->DownloadRequest == current) held->DownloadRequest.reset();
        if (current->IsDone()) return;
        current->SetStatusCode(Code::Success);
        current->Finish(true);
    });
    download->Failed.Add([held, current](IAssetFileDownloadRequest* done) {
        if (held->DownloadRequest == current) held->DownloadRequest.reset();
        // A request that already finished, for instance through cancellation, keeps its first
        // result.
        if (current->IsDone()) return;
        current->SetError(done->Error());
        current->SetStatusCode(done->StatusCode());
        current->Finish(false);
    });
    Log::InfoFormat("Downloading resource \"{0}\"{1} from remote server...", resource->identifier, s);
    // Starts after the handlers are attached, so that even a download ending at once frees the
    // variant's slot.
    download->StartDownload(std::move(progressChangedTo), std::move(succeeded), std::move(failed));
}

// --- temporary resources ---

void AssetsService::LoadTemporary(const std::shared_ptr<AssetRequest>& request, std::string_view url, uint32_t version) {
    // The path may be set while upToDate is false. Such an outdated file is not served, and the
    // download goes to the same bare path.
    const auto [path, upToDate] = GetCachedFilePathForUrl(url, version);
    if (upToDate) {
        Log::InfoFormat("Will load resource '{0}' from local cache under path '{1}'.", std::string(url), *path);
        MarkUsed(*path);
        AssetsResourcesLoader::LoadResourceFromFile(request, *path, TargetDirectory::PersistentDataPath);
        return;
    }
    Log::InfoFormat("Will download resource '{0}' from remote server.", std::string(url));
    AssetsResourcesLoader::DownloadResourceFromRemoteAndLoad(request, AssetsUtility::GetTemporaryCachePathForUrl(url),
                                                             std::string(url), version, configNode->timeout);
}

std::shared_ptr<ITextureRequest> AssetsService::LoadTemporaryTexture(std::string_view url, uint32_t resourceVersion,
                                                                     TextureRequestCallback ended,
                                                                     TextureRequestCallback progressUpdated) {
    auto request = NewRequest<TextureRequest>(std::move(ended), std::move(progressUpdated));
    LoadTemporary(request, url, resourceVersion);
    return request;
}

std::shared_ptr<IBundleRequest> AssetsService::LoadTemporaryBundle(std::string_view url, uint32_t resourceVersion,
                                                                   BundleRequestCallback ended,
                                                                   BundleRequestCallback progressUpdated) {
    auto request = NewRequest<BundleRequest>(std::move(ended), std::move(progressUpdated));
    // Loaded archives are not searched here, as a URL brings no resourceName to match.
    LoadTemporary(request, url, resourceVersion);
    return request;
}

void AssetsService::DownloadTemporaryResource(std::string_view url, uint32_t resourceVersion,
                                              ProgressCallback progressChangedTo, FileDownloadCallback succeeded,
                                              FileDownloadCallback failed) {
    // This is the one case where failed receives a null pointer, so a handler has to test it
    // before reading the error.
    if (url.empty()) {
        Log::ErrorFormat("Invalid url `{0}`.", std::string(url));
        if (progressChangedTo) progressChangedTo(1.f);
        if (failed) failed(nullptr);
        return;
    }
    // The default timeout lets temporary downloads run without a config node.
    const int timeout = configNode ? configNode->timeout : Config::AssetsConfigNode::DefaultTimeout;
    const auto [path, upToDate] = GetCachedFilePathForUrl(url, resourceVersion);
    if (upToDate) {
        MarkUsed(*path);
        if (progressChangedTo) progressChangedTo(1.f);
        auto request = Settled(std::string(url), *path, resourceVersion, timeout, true);
        if (succeeded) succeeded(request.get());
        return;
    }
    Log::InfoFormat("Downloading resource \"{0}\" from remote server...", std::string(url));
    // There is no variant to track this download in, so IsDownloadingResource and CancelDownload
    // do not cover it.
    AssetFileDownloadRequest::Create(std::string(url), AssetsUtility::GetTemporaryCachePathForUrl(url),
                                     resourceVersion, timeout)
        ->StartDownload(std::move(progressChangedTo), std::move(succeeded), std::move(failed));
}

bool AssetsService::IsTemporaryResourceUpToDate(std::string_view url, uint32_t resourceVersion) {
    // Asking does not mark the file as used, so it does not extend its retention.
    return GetCachedFilePathForUrl(url, resourceVersion).second;
}

void AssetsService::DeleteTemporaryResource(std::string_view url) {
    // The cache path depends on the URL alone, so this removes whichever version is stored.
    Cache::DeleteFile(RecordedOrBare(AssetsUtility::GetTemporaryCachePathForUrl(url)), true);
}

std::optional<std::string> AssetsService::GetCachedTemporaryResourcePath(std::string_view url) {
    const std::string bare = AssetsUtility::GetTemporaryCachePathForUrl(url);
    const std::optional<std::string> extension = Cache::GetRecordedExtension(bare);
    // Without a record there is no value, unlike GetCachedResourcePath, which falls back to the
    // bare name. The version is not considered.
    if (!extension) return std::nullopt;
    return FileUtility::GetGlobalPathToFile(bare + *extension, Cache::CacheTargetDirectory);
}

} // namespace Velmora::Assets
