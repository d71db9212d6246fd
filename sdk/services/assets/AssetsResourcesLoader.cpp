/*
 * Brings textures and archives into memory, from disk or after a download, and finishes their
 * requests. A remote load passes through StartAndLoad, whose success callback gives the stored
 * path to LoadResourceFromFile. That function chooses by the request's run-time type: a texture is
 * decoded within the call, an archive is polled once a frame by a routine on the loop host.
 * Archive loads under way stand in a shared list, so that shutdown or a stopped routine can still
 * end their requests.
 */
#include "sdk/services/assets/AssetsResourcesLoader.h"

#include "engine/content/ResourceArchive.h"
#include "engine/core/TypeName.h"
#include "sdk/core/host/ILoopHostService.h"
#include "sdk/core/io/FileUtility.h"
#include "sdk/core/locator/Core.h"
#include "sdk/core/locator/Exceptions.h"
#include "sdk/core/logging/Log.h"
#include "sdk/services/assets/AssetFileDownloadRequest.h"
#include "sdk/services/assets/AssetsUtility.h"
#include "sdk/services/assets/BundleRequest.h"
#include "sdk/services/assets/TextureRequest.h"

#include <filesystem>
#include <system_error>

namespace Velmora::Assets {

namespace {

using Utility::FileUtility;
using Utility::TargetDirectory;
using Code = AssetsRequestStatusCode;

std::string FullTypeName(const AssetRequest& request) {
    // Through a reference to a polymorphic class, typeid gives the type of the actual object, not
    // AssetRequest.
    std::string name = Engine::TypeName(typeid(request));
    // The search goes on from the dot just written: "A::B::C" becomes "A.B::C", then "A.B.C".
    for (size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at))
        name.replace(at, 2, ".");
    return name;
}

// The text must be set before Finish, which would otherwise replace both text and status with the
// unknown error.
void FailLoad(const std::shared_ptr<AssetRequest>& request, std::string error) {
    request->SetError(std::move(error));
    request->SetStatusCode(Code::ResourceLoadFailed);
    request->Finish(false);
}

// The download's callbacks; configured downloads also free their variant. A request that was
// finished already (cancelled) keeps its outcome.
void StartAndLoad(const std::shared_ptr<AssetRequest>& request, const std::shared_ptr<AssetFileDownloadRequest>& download,
                  Config::AssetsResourceVariantPtr variant) {
    // Set before the start, so CancelDownload on the request can reach the transfer.
    request->FileDownloadRequest = download;
    download->StartDownload(
        [request](float value) {
            if (!request->IsDone()) request->SetProgress(value);
        },
        [request, variant](IAssetFileDownloadRequest* done) {
            // Comes before the IsDone test, so a cancelled request frees its variant too. The
            // comparison leaves the mark alone if another request holds the variant by now.
            if (variant && variant->DownloadRequest == request) variant->DownloadRequest.reset();
            if (request->IsDone()) return;
            AssetsResourcesLoader::LoadResourceFromFile(request, done->DownloadedFileLocation(),
                                                        TargetDirectory::PersistentDataPath);
        },
        [request, variant](IAssetFileDownloadRequest* failed) {
            if (variant && variant->DownloadRequest == request) variant->DownloadRequest.reset();
            if (request->IsDone()) return;
            // Hands the download's own reason and code to the request, as Finish would otherwise
            // see no error text.
            request->SetError(failed->Error());
            request->SetStatusCode(failed->StatusCode());
            request->SetState(AssetRequestState::Idle);
            request->Finish(false);
        });
}

} // namespace

void AssetsResourcesLoader::LoadResourceFromFile(const std::shared_ptr<AssetRequest>& request,
                                                 const std::string& relativePath, TargetDirectory targetDirectory) {
    // From here on CancelDownload refuses the request, as it accepts only the downloading state.
    request->SetState(AssetRequestState::Loading);
    if (auto texture = std::dynamic_pointer_cast<TextureRequest>(request)) {
        LoadTexture(texture, relativePath, targetDirectory);
        return;
    }
    if (auto bundle = std::dynamic_pointer_cast<BundleRequest>(request)) {
        const std::optional<std::string> absolute = FileUtility::GetGlobalPathToFile(relativePath, targetDirectory);
        std::shared_ptr<Host::ILoopHostService> host = Core::LoopHost();
        if (!absolute) {
            FailLoad(request, "Requested asset bundle cannot be loaded. Make sure it has not been loaded already.");
            return;
        }
        if (!host) {
            FailLoad(request, "Requested asset bundle cannot be loaded: the engine-loop host is not running.");
            return;
        }
        // The routine waits between frames, so this call can return before the archive is loaded;
        // the outcome arrives through the request.
        host->StartRoutine(LoadBundleFromFile(bundle, *absolute));
        return;
    }
    // An unsupported type is the caller's mistake: the request goes back to idle and is not
    // finished, and the exception carries the news.
    request->SetState(AssetRequestState::Idle);
    Exceptions::Throw(ArgumentException("Unsupported AssetRequest type: " + FullTypeName(*request) + "."));
}

// Returns null for a missing, oversized, unreadable or undecodable file, without telling them
// apart.
Engine::Texture2DPtr AssetsResourcesLoader::LoadTexture(const std::string& texturePath) {
    std::error_code ec;
    // The size is checked before reading, so an oversized file is not pulled into memory. With the
    // error code argument, a missing file sets ec instead of throwing.
    const auto size = std::filesystem::file_size(texturePath, ec);
    if (ec || size > MaxImageFileBytes) return nullptr;
    const std::optional<std::vector<uint8_t>> bytes = FileUtility::ReadBinaryFile(texturePath, TargetDirectory::Global);
    if (!bytes) return nullptr;
    auto texture = std::make_shared<Engine::Texture2D>();
    if (!texture->LoadImage(*bytes)) return nullptr;
    return texture;
}

void AssetsResourcesLoader::LoadTexture(const std::shared_ptr<TextureRequest>& request, const std::string& relativePath,
                                        TargetDirectory targetDirectory) {
    const std::optional<std::string> absolute = FileUtility::GetGlobalPathToFile(relativePath, targetDirectory);
    Engine::Texture2DPtr texture = absolute ? LoadTexture(*absolute) : nullptr;
    // Stored before the request finishes, so a listener of the finished event finds the texture,
    // or null after a failure.
    request->SetLoadedTexture(texture);
    if (!texture) {
        FailLoad(request, "Requested texture cannot be loaded. Make sure it is encoded as jpg or png.");
        return;
    }
    Log::InfoFormat("Loaded Texture from path {0}.", *absolute);
    // Finish leaves the status alone on success, so it is set here first.
    request->SetStatusCode(Code::Success);
    request->Finish(true);
}

namespace {

constexpr const char* kInterrupted = "Loading the archive was interrupted because the service core is shutting down.";

// Shared by the list and the routine's guard, so either can interrupt the load.
struct RunningBundleLoad {
    std::shared_ptr<BundleRequest> request;
    std::shared_ptr<Engine::ResourceArchive::LoadOperation> load;
};

std::vector<std::shared_ptr<RunningBundleLoad>>& Running() {
    static std::vector<std::shared_ptr<RunningBundleLoad>> running;
    return running;
}

// The archive is unloaded (or never registered) and the request fails; nothing of it stays loaded.
void Interrupt(RunningBundleLoad& running) {
    // The load is given up even when the request is done already; only the reporting below is
    // skipped then.
    running.load->Abandon();
    if (running.request->IsDone()) return;
    running.request->SetBundle(nullptr);
    // Progress falls back to 0 here, and finishing the request then raises it to 1.
    running.request->SetProgress(0.f);
    FailLoad(running.request, kInterrupted);
}

// Ends with the routine however it ends: a routine stopped with its host interrupts its load.
struct RunningGuard {
    std::shared_ptr<RunningBundleLoad> running;
    ~RunningGuard() {
        std::erase(Running(), running);
        // After a normal ending the request is done and nothing is left to do. Otherwise the
        // routine was destroyed while waiting, and its request would never finish without the call
        // below.
        if (running->request->IsDone()) return;
        // An exception leaving a destructor would end the program, so it is logged instead.
        try {
            Interrupt(*running);
        } catch (const std::exception& e) {
            Log::ErrorFormat("Interrupting an archive load failed: {0}", e.what());
        }
    }
};

} // namespace

void AssetsResourcesLoader::InterruptBundleLoads() {
    // Walks a copy, because finishing a request runs listeners that may change the list. The
    // entries stay listed until their routines end and the guards remove them.
    for (const std::shared_ptr<RunningBundleLoad>& running : std::vector(Running()))
        Interrupt(*running);
}

// The parameters are taken by value because the routine outlives the call: the caller's path
// string is gone after the first wait.
Engine::Routine AssetsResourcesLoader::LoadBundleFromFile(std::shared_ptr<BundleRequest> request, std::string absolutePath) {
    // The guard exists before the entry is listed, so each way out of the routine removes it.
    RunningGuard guard{std::make_shared<RunningBundleLoad>(
        RunningBundleLoad{request, Engine::ResourceArchive::LoadFromFileAsync(absolutePath)})};
    Running().push_back(guard.running);
    const auto& load = guard.running->load;
    // Also ends when the request was finished from outside, as InterruptBundleLoads does.
    while (!request->IsDone()) {
        // Tested before the shutdown check, so an archive that is ready counts as loaded even
        // while the core is closing.
        if (load->isDone()) {
            request->SetBundle(load->archive());
            if (!load->archive()) {
                request->SetError("Requested asset bundle cannot be loaded. Make sure it has not been loaded already.");
                request->SetStatusCode(Code::ResourceLoadFailed);
            } else {
                request->SetStatusCode(Code::Success);
            }
            // Reads back the status set just above, so a missing archive finishes as a failure.
            request->Finish(request->StatusCode() == Code::Success);
            co_return;
        }
        if (Core::IsDeinitializing()) {
            Interrupt(*guard.running);
            co_return;
        }
        request->SetProgress(load->progress());
        co_await Engine::NextFrame();
    }
}

void AssetsResourcesLoader::DownloadResourceFromRemoteAndLoad(const std::shared_ptr<AssetRequest>& request,
                                                              const std::string& relativeSavePath,
                                                              const std::string& url, uint32_t version, int timeout) {
    // Precedes the start, so the request can be cancelled from the first moment. No variant is
    // passed, so the callbacks have no mark to clear.
    request->SetState(AssetRequestState::Downloading);
    StartAndLoad(request, AssetFileDownloadRequest::Create(url, relativeSavePath, version, timeout), nullptr);
}

// The resource and the variant must not be null, since both are dereferenced unchecked.
void AssetsResourcesLoader::DownloadResourceFromRemoteAndLoad(const std::shared_ptr<AssetRequest>& request,
                                                              const Config::ServerConfig& serverConfig,
                                                              const Config::AssetsResourcePtr& resource,
                                                              const Config::AssetsResourceVariantPtr& variant,
                                                              int timeout) {
    // The URL first: an empty server address throws before the variant is marked.
    const std::string url = AssetsUtility::CombineUri(serverConfig.url, variant->serverRelativePath);
    request->SetState(AssetRequestState::Downloading);
    // Marked before the start, so the callbacks find the mark and clear it however the download
    // ends.
    variant->DownloadRequest = request;
    StartAndLoad(request,
                 AssetFileDownloadRequest::Create(url, AssetsUtility::GetVariantCachePath(*resource, *variant),
                                                  variant->requiredVersion, timeout),
                 variant);
}

} // namespace Velmora::Assets
