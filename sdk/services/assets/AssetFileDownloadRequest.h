#pragma once

#include "engine/events/Event.h"
#include "sdk/core/io/FileDownloadRequest.h"
#include "sdk/services/assets/IAssetFileDownloadRequest.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Velmora::Assets {

// One download into the cache with its record. The body goes to a unique sibling of the target; on
// success (main thread) the old entry is removed, the sibling takes the target's name plus the
// extension of its content type, and the record is written last, so a record never vouches for a
// file it was not written for. A failure removes only the sibling: the entry at the target stays.
// Made through Create; a started download is kept alive until it has reported.
class AssetFileDownloadRequest : public IAssetFileDownloadRequest,
                                 public std::enable_shared_from_this<AssetFileDownloadRequest> {
public:
    // However steadily a server trickles, a download of this module ends after this long.
    static constexpr int TotalTimeoutMilliseconds = 10 * 60 * 1000;
    // Marks the unique siblings of downloads under way; the start-up clean-up removes leftovers.
    static constexpr std::string_view PartialSuffix = ".download";

    // relativeSavePath is relative to the persistent data directory, without extension; timeout is
    // the stall limit in milliseconds.
    static std::shared_ptr<AssetFileDownloadRequest> Create(std::string url, std::string relativeSavePath,
                                                            uint32_t version, int timeout);

    // The extension of a content type; empty for an unknown or missing one.
    static std::string_view ExtensionForContentType(const std::optional<std::string>& contentType);

    bool IsDone() const override { return isDone; }
    bool IsSuccessful() const override { return isSuccessful; }
    int StatusCode() const override { return statusCode; }
    void SetStatusCode(int value) override { statusCode = value; }
    std::string Error() const override;
    // An error of this module's own, in place of the inner download's.
    void SetError(std::string value) { error = std::move(value); }
    std::string DestinationPath() const override;
    std::string DownloadedFileLocation() const override { return downloadedFileLocation; }
    std::string FileUrl() const override { return url; }
    void StartDownload(ProgressCallback progressChangedTo, FileDownloadCallback succeeded,
                       FileDownloadCallback failed) override;
    void StartDownload() override { StartDownload({}, {}, {}); }
    void CancelDownload() override;

    // Raised before the callbacks given to StartDownload.
    Engine::Event<IAssetFileDownloadRequest*> Succeeded;
    Engine::Event<IAssetFileDownloadRequest*> Failed;

    // Marks the request done with the translated status of the inner download (0 when it never ran).
    void Finalize(bool success);
    // The inner download; its events are raised on the main thread.
    Web::FileDownloadRequest& Inner() { return *fileDownloadRequest; }
    const std::string& RelativeSavePath() const { return relativeSavePath; }
    uint32_t Version() const { return version; }

private:
    AssetFileDownloadRequest(std::string url, std::string relativeSavePath, uint32_t version, int timeout);
    void OnSucceeded();
    void OnFailed();
    void Fail(int status);
    void Report(bool success);

    std::string url;
    std::string relativeSavePath;
    std::string partialPath;
    uint32_t version = 0;
    std::unique_ptr<Web::FileDownloadRequest> fileDownloadRequest;
    std::string error; // a failure of the steps after the transfer; else the inner download's
    bool isDone = false;
    bool isSuccessful = false;
    int statusCode = 0;
    std::string downloadedFileLocation;
    bool downloadStarted = false;
    FileDownloadCallback succeeded;
    FileDownloadCallback failed;
};

} // namespace Velmora::Assets
