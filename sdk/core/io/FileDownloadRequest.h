#pragma once

#include "engine/events/Event.h"
#include "engine/net/Http.h"
#include "sdk/core/io/TargetDirectory.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Velmora::Web {

// One HTTP download into a file, run on a pool thread. The body goes to a temporary sibling and takes
// the destination's name only when it is complete with a 2xx answer, so a failed download leaves no
// file and keeps an existing one. Completion raises exactly one of Succeded and Failed, then Executed;
// with DispatchEventsInMainThread the events run on the main thread, else on the pool thread.
//
// A request is used once. Destroying it cancels a running transfer; its events are not raised after.
class FileDownloadRequest {
public:
    static constexpr int DefaultTimeout = 60000; // milliseconds without progress before giving up

    static bool DispatchEventsToMainThreadByDefault();
    static void SetDispatchEventsToMainThreadByDefault(bool value);

    // The destination path as given.
    FileDownloadRequest(std::string url, std::string destinationPath, int timeout = DefaultTimeout);
    // The destination relative to a target directory.
    FileDownloadRequest(std::string url, std::string destinationPath,
                        Utility::TargetDirectory targetDirectory, int timeout = DefaultTimeout);
    // Named after the last path segment of the URL, relative to a target directory.
    FileDownloadRequest(std::string url, Utility::TargetDirectory targetDirectory,
                        int timeout = DefaultTimeout);
    ~FileDownloadRequest();
    FileDownloadRequest(const FileDownloadRequest&) = delete;
    FileDownloadRequest& operator=(const FileDownloadRequest&) = delete;

    void StartDownload();
    // The request then fails with WebRequestCanceled.
    void CancelDownload();

    Engine::Event<float>& DownloadProgressChangedTo(); // progress 0..1
    Engine::Event<>& DownloadProgressChanged();
    Engine::Event<>& Succeded();
    Engine::Event<>& Failed();
    Engine::Event<>& Executed();

    const std::string& FileUrl() const;
    // Absolute; empty when the given path was refused.
    const std::string& DestinationPath() const;
    // 0..1; stays 0 while the length is unknown (no Content-Length) and is 1 after success.
    float DownloadProgress() const;
    // Body bytes received so far; with an unknown length DownloadProgressChanged fires every 64 KiB.
    uint64_t DownloadedBytes() const;
    // Limit of the whole transfer in milliseconds, however steadily it progresses; 0 (the default)
    // sets none. Set before the start.
    int TotalTimeout() const;
    void SetTotalTimeout(int milliseconds);
    bool OverwriteIfExists() const;
    void SetOverwriteIfExists(bool value);
    bool DispatchEventsInMainThread() const;
    void SetDispatchEventsInMainThread(bool value);
    bool Completed() const;
    std::string Error() const;
    int StatusCode() const;
    // Of the final response (not of redirects), once the download has completed; empty before.
    Engine::HttpHeaders ResponseHeaders() const;
    // Compared case-insensitively; none before completion or without such a header.
    std::optional<std::string> GetResponseHeader(std::string_view name) const;

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

} // namespace Velmora::Web
