/*
 * Downloads one file to a uniquely named sibling, then swaps it in for the old cache entry and
 * writes its record. StartDownload hooks the two inner endings to OnSucceeded and OnFailed and
 * puts the request on the running list. A started download ends in Finalize, which sets the
 * outcome fields, followed by Report, which takes the request off the list and tells the
 * listeners. The list and the outcome have no lock: they rely on the inner download raising its
 * events on the main thread.
 */
#include "sdk/services/assets/AssetFileDownloadRequest.h"

#include "sdk/core/io/FileUtility.h"
#include "sdk/core/logging/Log.h"
#include "sdk/services/assets/AssetsRequestStatusCode.h"
#include "sdk/services/assets/Cache.h"

#include <atomic>
#include <cstdio>
#include <random>
#include <stdexcept>
#include <vector>

namespace Velmora::Assets {

namespace {

using Utility::FileUtility;
constexpr auto kData = Cache::CacheTargetDirectory;

// A name no other download picks: the target, a random tag and the partial suffix.
std::string PartialSibling(const std::string& target) {
    // The counter keeps names of one run apart even for the same target, while the random part
    // keeps them apart from leftovers of earlier runs. The generator is per thread, so it needs no
    // lock.
    static std::atomic<uint64_t> counter{0};
    thread_local std::mt19937_64 random{std::random_device{}()};
    char tag[32];
    // At most a dot and 12 hex digits, well within the buffer. With random value 42 and counter 1,
    // target "a/b" becomes "a/b.0000002a0001.download".
    std::snprintf(tag, sizeof tag, ".%08llx%04llx", static_cast<unsigned long long>(random() & 0xFFFFFFFFu),
                  static_cast<unsigned long long>(counter.fetch_add(1) & 0xFFFF));
    return target + tag + std::string(AssetFileDownloadRequest::PartialSuffix);
}

void DeleteIfPresent(const std::string& path) {
    if (FileUtility::FileExists(path, kData)) FileUtility::DeleteFile(path, kData);
}

// The record at bare + ".meta" and the file it names, and whatever lies at the new file's name.
void RemoveEntry(const std::string& bare, const std::string& newFile) {
    // The record carries the extension its body was stored with. If "a/b" was a .png and is now a
    // .jpg, "a/b.png" is found only through the record, so it must be read before it is deleted.
    const std::string record = bare + std::string(Cache::MetaExtension);
    if (FileUtility::FileExists(record, kData)) {
        if (const std::optional<AssetMetadata> meta = Cache::LoadFileMeta(record)) DeleteIfPresent(bare + meta->fileExtension);
        FileUtility::DeleteFile(record, kData);
    }
    // Covers a body stored without an extension, as happens for an unknown content type.
    DeleteIfPresent(bare);
    DeleteIfPresent(newFile);
}

// Downloads under way, kept alive until they have reported (main thread only).
std::vector<std::shared_ptr<AssetFileDownloadRequest>>& Running() {
    static std::vector<std::shared_ptr<AssetFileDownloadRequest>> running;
    return running;
}

} // namespace

std::shared_ptr<AssetFileDownloadRequest> AssetFileDownloadRequest::Create(std::string url, std::string relativeSavePath,
                                                                           uint32_t version, int timeout) {
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<AssetFileDownloadRequest>(
        new AssetFileDownloadRequest(std::move(url), std::move(relativeSavePath), version, timeout));
}

AssetFileDownloadRequest::AssetFileDownloadRequest(std::string url_, std::string relativeSavePath_, uint32_t version_,
                                                   int timeout)
    : url(std::move(url_)), relativeSavePath(std::move(relativeSavePath_)), version(version_) {
    // Uses the member, since the parameter has been moved from by now.
    partialPath = PartialSibling(relativeSavePath);
    fileDownloadRequest = std::make_unique<Web::FileDownloadRequest>(url, partialPath, kData, timeout);
    fileDownloadRequest->SetDispatchEventsInMainThread(true);
    fileDownloadRequest->SetOverwriteIfExists(true);
    fileDownloadRequest->SetTotalTimeout(TotalTimeoutMilliseconds);
}

// The views returned point at string literals, so they stay valid after the argument is gone.
std::string_view AssetFileDownloadRequest::ExtensionForContentType(const std::optional<std::string>& contentType) {
    if (!contentType) return {};
    const std::string& type = *contentType;
    if (type == "video/mp4") return ".mp4";
    if (type == "text/html") return ".html";
    if (type == "image/png") return ".png";
    if (type == "image/gif") return ".gif";
    if (type == "image/jpg" || type == "image/jpeg") return ".jpg";
    return {};
}

// A failure after the transfer takes precedence, because the inner download counts as successful
// then and has no matching message.
std::string AssetFileDownloadRequest::Error() const {
    return error.empty() ? fileDownloadRequest->Error() : error;
}

// Follows relativeSavePath, so after success the result includes the extension. Empty when the
// path cannot be resolved.
std::string AssetFileDownloadRequest::DestinationPath() const {
    return FileUtility::GetGlobalPathToFile(relativeSavePath, kData).value_or(std::string());
}

// One start per object. A refused call only logs: neither of the callbacks passed to it is run.
void AssetFileDownloadRequest::StartDownload(ProgressCallback progressChangedTo, FileDownloadCallback succeededCallback,
                                             FileDownloadCallback failedCallback) {
    if (isDone) {
        Log::Error("The download process has already been finalized.");
        return;
    }
    if (downloadStarted) {
        Log::Error("The download process has already been started");
        return;
    }
    downloadStarted = true;
    if (progressChangedTo) fileDownloadRequest->DownloadProgressChangedTo().Add(std::move(progressChangedTo));
    succeeded = std::move(succeededCallback);
    failed = std::move(failedCallback);
    // The handlers capture a plain pointer because this object owns the inner download; a shared
    // pointer here would form a cycle. The entry in Running() keeps the object alive instead, so
    // it must be added before the transfer starts.
    fileDownloadRequest->Succeded().Add([this] { OnSucceeded(); });
    fileDownloadRequest->Failed().Add([this] { OnFailed(); });
    Running().push_back(shared_from_this());
    fileDownloadRequest->StartDownload();
}

void AssetFileDownloadRequest::CancelDownload() {
    fileDownloadRequest->CancelDownload();
}

void AssetFileDownloadRequest::Finalize(bool success) {
    isDone = true;
    isSuccessful = success;
    statusCode = AssetsRequestStatusCode::AnalyzeFileDownloaderStatusCode(
        fileDownloadRequest->Completed() ? fileDownloadRequest->StatusCode() : 0);
}

// Runs once the body is complete in the sibling. The order is: check the sibling, remove the old
// entry, move, write the record, publish the new path.
void AssetFileDownloadRequest::OnSucceeded() {
    const std::optional<std::string> contentType = fileDownloadRequest->GetResponseHeader("Content-Type");
    const std::string extension(ExtensionForContentType(contentType));
    const std::string finalPath = relativeSavePath + extension;
    // Checked before RemoveEntry, so a vanished sibling does not cost the old entry.
    if (!FileUtility::FileExists(partialPath, kData)) {
        Log::ErrorFormat("Could not create meta file for asset '{0}' in version '{1}'. The file might be corrupted.",
                         relativeSavePath, version);
        error = "The downloaded file vanished before it was stored.";
        return Fail(AssetsRequestStatusCode::ResourceSaveFailed);
    }
    // The old record goes before the new body arrives, so the two never stand side by side.
    RemoveEntry(relativeSavePath, finalPath);
    if (!FileUtility::MoveFile(partialPath, finalPath, kData)) {
        error = "The downloaded file could not be stored.";
        return Fail(AssetsRequestStatusCode::ResourceSaveFailed);
    }
    bool recorded = false;
    try {
        // Needs the path still without its extension, for example "a/b" and ".png" separately.
        // That is why relativeSavePath changes only further down.
        recorded = Cache::CreateFileMeta(relativeSavePath, version, contentType, extension);
    } catch (const std::logic_error&) {
        // A logic_error becomes an ordinary save failure, since recorded is still false; other
        // exception types pass through.
        Log::ErrorFormat("Could not create meta file for asset '{0}' in version '{1}'. The file might be corrupted.",
                         relativeSavePath, version);
    }
    if (!recorded) {
        // A body without a record is not kept.
        DeleteIfPresent(finalPath);
        error = "The cache record of the downloaded file could not be written.";
        return Fail(AssetsRequestStatusCode::ResourceSaveFailed);
    }
    relativeSavePath = finalPath;
    downloadedFileLocation = finalPath;
    Finalize(true);
    Report(true);
}

// Leaves error untouched, so Error() passes on the inner download's message.
void AssetFileDownloadRequest::OnFailed() {
    DeleteIfPresent(partialPath);
    Finalize(false);
    Report(false);
}

void AssetFileDownloadRequest::Fail(int status) {
    DeleteIfPresent(partialPath);
    Finalize(false);
    // Must follow Finalize, which has just stored the translated status of the transfer. The
    // transfer itself may have succeeded, so the status of the later step replaces it.
    statusCode = status;
    Report(false);
}

void AssetFileDownloadRequest::Report(bool success) {
    // The list may hold the last reference; this one keeps the object alive until the callback
    // below has returned.
    const std::shared_ptr<AssetFileDownloadRequest> keep = shared_from_this();
    std::erase(Running(), keep);
    // The handlers hold the requests that hold this one: they go once they have run.
    const FileDownloadCallback callback = std::move(success ? succeeded : failed);
    // Both are dropped, including the one that will not run. The loader's callbacks, for instance,
    // capture the asset request whose FileDownloadRequest points back here.
    succeeded = nullptr;
    failed = nullptr;
    fileDownloadRequest->DownloadProgressChangedTo().Clear();
    (success ? Succeeded : Failed).Raise(this);
    Succeeded.Clear();
    Failed.Clear();
    if (callback) callback(this);
}

} // namespace Velmora::Assets
