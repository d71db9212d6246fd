#include "sdk/core/io/FileDownloadRequest.h"

#include "engine/net/Http.h"
#include "sdk/core/host/ThreadUtility.h"
#include "sdk/core/io/FileDownloaderStatusCode.h"
#include "sdk/core/io/FileUtility.h"
#include "sdk/core/logging/Log.h"

#include <algorithm>
#include <cerrno>
#include <exception>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace Velmora::Web {

namespace {

std::atomic<bool> dispatchByDefault{false};

constexpr const char* kDiskFullLog = "Can't start download, because disk is full";
constexpr const char* kDiskFullError = "There is no space on the disk to download the file";

// The last path segment of the URL, without query or fragment.
std::string FileNameOf(const std::string& url) {
    std::string_view s = url;
    if (size_t cut = s.find_first_of("?#"); cut != std::string_view::npos) s = s.substr(0, cut);
    if (size_t slash = s.rfind('/'); slash != std::string_view::npos) s = s.substr(slash + 1);
    return std::string(s);
}

std::string Resolve(const std::string& path, Utility::TargetDirectory target) {
    return Utility::FileUtility::GetGlobalPathToFile(path, target).value_or(std::string());
}

} // namespace

struct FileDownloadRequest::Shared : std::enable_shared_from_this<Shared> {
    std::string url;
    std::string givenPath;
    std::string destination;
    int timeout = DefaultTimeout;
    std::atomic<int> totalTimeout{0};

    std::atomic<bool> overwrite{false};
    std::atomic<bool> dispatchMain{false};
    std::atomic<bool> started{false};
    std::atomic<bool> completed{false};
    std::atomic<int> status{0};
    std::atomic<float> progress{0};
    static constexpr uint64_t kUnknownLengthStep = 64 * 1024;
    int lastPercent = -1;  // the transfer thread's only
    uint64_t lastStep = 0; // likewise
    std::atomic<uint64_t> bytes{0};
    std::shared_ptr<std::atomic<bool>> cancel = std::make_shared<std::atomic<bool>>(false);
    mutable std::mutex errorMutex; // guards error and headers
    std::string error;
    Engine::HttpHeaders headers;

    Engine::Event<float> progressChangedTo;
    Engine::Event<> progressChanged;
    Engine::Event<> succeded;
    Engine::Event<> failed;
    Engine::Event<> executed;

    // A failing handler is logged; it must not keep the next events from being raised.
    template <class... A> void Raise(Engine::Event<A...>& event, A... args) {
        auto run = [self = shared_from_this(), &event, args...] {
            try {
                event.Raise(args...);
            } catch (const std::exception& e) {
                Log::ErrorFormat("File download event handler failed: {0}", e.what());
            }
        };
        if (dispatchMain.load())
            Utility::ThreadUtility::ExecuteOnMainThread(run);
        else
            run();
    }

    void Fail(int code, std::string text) {
        {
            std::lock_guard lock(errorMutex);
            error = std::move(text);
        }
        status.store(code == FileDownloaderStatusCode::Success ? FileDownloaderStatusCode::UnknownError
                                                               : code);
        completed.store(true);
        Raise(failed);
        Raise(executed);
    }

    void Succeed() {
        if (progress.load() < 1.f) {
            progress.store(1.f);
            Raise(progressChanged);
            Raise(progressChangedTo, 1.f);
        }
        completed.store(true);
        status.store(FileDownloaderStatusCode::Success);
        Raise(succeded);
        Raise(executed);
    }

    void OnProgress(uint64_t received, uint64_t total) {
        bytes.store(received);
        if (total == 0) {
            // Length unknown: no fraction to give, but listeners hear of the bytes now and then.
            if (received / kUnknownLengthStep == lastStep) return;
            lastStep = received / kUnknownLengthStep;
            Raise(progressChanged);
            return;
        }
        const int percent = static_cast<int>(std::min<uint64_t>(100, received * 100 / total));
        // The client reports every block; listeners only hear of a changed percentage.
        if (percent == lastPercent) return;
        lastPercent = percent;
        const float value = static_cast<float>(percent) / 100.f;
        progress.store(value);
        Raise(progressChanged);
        Raise(progressChangedTo, value);
    }

    void OnDone(const Engine::DownloadResult& result) {
        using Engine::DownloadFailure;
        using Code = FileDownloaderStatusCode;
        {
            std::lock_guard lock(errorMutex);
            headers = result.headers;
        }
        switch (result.failure) {
        case DownloadFailure::None:
            if (result.ok()) return Succeed();
            return Fail(Code::AnalyzeHttpStatusCode(result.status), result.error);
        case DownloadFailure::Cancelled:
            return Fail(Code::WebRequestCanceled, "Request has been cancelled.");
        case DownloadFailure::Timeout:
            return Fail(Code::Timeout, "Request timed out.");
        case DownloadFailure::DestinationExists:
            return FailExists();
        case DownloadFailure::DiskFull:
            Log::Error(kDiskFullLog);
            return Fail(Code::NoSpaceOnDisk, kDiskFullError);
        case DownloadFailure::TooLarge:
        case DownloadFailure::FileWrite:
            return Fail(Code::FileSaveFailed,
                        "Unhandled IO exception during file download.\n" + result.error + " ");
        case DownloadFailure::HttpStatus:
        case DownloadFailure::Transport:
        case DownloadFailure::InvalidRequest:
            // No answer at all counts as a bad request, as the client's status does then.
            return Fail(Code::AnalyzeHttpStatusCode(result.status != 0 ? result.status : 400), result.error);
        }
        Fail(Code::UnknownError, result.error);
    }

    void FailExists() {
        Fail(FileDownloaderStatusCode::FileAlreadyExist,
             "Destination target file (" + destination +
                 ") exists. Set OverwriteIfExists to true, if you want to enable file overwrites.");
    }
};

bool FileDownloadRequest::DispatchEventsToMainThreadByDefault() {
    return dispatchByDefault.load();
}
void FileDownloadRequest::SetDispatchEventsToMainThreadByDefault(bool value) {
    dispatchByDefault.store(value);
}

FileDownloadRequest::FileDownloadRequest(std::string url, std::string destinationPath, int timeout)
    : shared_(std::make_shared<Shared>()) {
    shared_->url = std::move(url);
    shared_->givenPath = destinationPath;
    shared_->destination = std::move(destinationPath);
    shared_->timeout = timeout;
    shared_->dispatchMain.store(DispatchEventsToMainThreadByDefault());
}

FileDownloadRequest::FileDownloadRequest(std::string url, std::string destinationPath,
                                         Utility::TargetDirectory targetDirectory, int timeout)
    : FileDownloadRequest(std::move(url), std::string(), timeout) {
    shared_->givenPath = destinationPath;
    // The target root itself is no file: its temporary sibling would sit outside the root. An empty
    // path is refused here, before the file utility would take it for the root.
    if (destinationPath.empty()) return;
    shared_->destination = Resolve(destinationPath, targetDirectory);
    if (shared_->destination.empty()) return;
    const std::optional<std::string> root = Utility::FileUtility::GetGlobalPathToFile("", targetDirectory);
    if (root && fs::path(shared_->destination).lexically_normal() == fs::path(*root).lexically_normal())
        shared_->destination.clear();
}

FileDownloadRequest::FileDownloadRequest(std::string url, Utility::TargetDirectory targetDirectory,
                                         int timeout)
    : FileDownloadRequest(url, FileNameOf(url), targetDirectory, timeout) {}

FileDownloadRequest::~FileDownloadRequest() {
    shared_->cancel->store(true);
    shared_->progressChangedTo.Clear();
    shared_->progressChanged.Clear();
    shared_->succeded.Clear();
    shared_->failed.Clear();
    shared_->executed.Clear();
}

void FileDownloadRequest::StartDownload() {
    Shared& s = *shared_;
    if (s.started.exchange(true)) {
        Log::Warning("The file download has already been started; a request is used once.");
        return;
    }
    if (s.destination.empty() || FileNameOf(s.destination).empty()) {
        s.Fail(FileDownloaderStatusCode::BadWebRequest,
               "Invalid download destination '" + s.givenPath + "'.");
        return;
    }
    std::error_code ec;
    if (!s.overwrite.load() && fs::exists(s.destination, ec)) {
        s.FailExists();
        return;
    }
    const fs::path parent = fs::path(s.destination).parent_path();
    if (!parent.empty()) {
        fs::create_directories(parent, ec);
        if (ec) {
            if (ec.value() == ENOSPC || ec.value() == EDQUOT) {
                Log::Error(kDiskFullLog);
                s.Fail(FileDownloaderStatusCode::NoSpaceOnDisk, kDiskFullError);
            } else {
                s.Fail(FileDownloaderStatusCode::FileSaveFailed,
                       "Unhandled IO exception during file download.\n" + ec.message() + " ");
            }
            return;
        }
    }

    Engine::DownloadRequest request;
    request.url = s.url;
    request.destination = s.destination;
    // The time-out bounds a stall: a slow transfer that keeps making progress is left alone.
    request.stallSeconds = static_cast<double>(s.timeout) / 1000.0;
    request.timeoutSeconds = static_cast<double>(std::max(0, s.totalTimeout.load())) / 1000.0;
    request.overwrite = s.overwrite.load();
    request.cancel = s.cancel;
    std::weak_ptr<Shared> weak = shared_;
    request.onProgress = [weak](uint64_t received, uint64_t total) {
        if (auto self = weak.lock()) self->OnProgress(received, total);
    };
    Engine::Http::DownloadAsync(std::move(request),
                                [self = shared_](Engine::DownloadResult result) { self->OnDone(result); });
}

void FileDownloadRequest::CancelDownload() {
    shared_->cancel->store(true);
}

Engine::Event<float>& FileDownloadRequest::DownloadProgressChangedTo() {
    return shared_->progressChangedTo;
}
Engine::Event<>& FileDownloadRequest::DownloadProgressChanged() {
    return shared_->progressChanged;
}
Engine::Event<>& FileDownloadRequest::Succeded() {
    return shared_->succeded;
}
Engine::Event<>& FileDownloadRequest::Failed() {
    return shared_->failed;
}
Engine::Event<>& FileDownloadRequest::Executed() {
    return shared_->executed;
}

const std::string& FileDownloadRequest::FileUrl() const {
    return shared_->url;
}
const std::string& FileDownloadRequest::DestinationPath() const {
    return shared_->destination;
}
float FileDownloadRequest::DownloadProgress() const {
    return shared_->progress.load();
}
uint64_t FileDownloadRequest::DownloadedBytes() const {
    return shared_->bytes.load();
}
int FileDownloadRequest::TotalTimeout() const {
    return shared_->totalTimeout.load();
}
void FileDownloadRequest::SetTotalTimeout(int milliseconds) {
    shared_->totalTimeout.store(milliseconds);
}
bool FileDownloadRequest::OverwriteIfExists() const {
    return shared_->overwrite.load();
}
void FileDownloadRequest::SetOverwriteIfExists(bool value) {
    shared_->overwrite.store(value);
}
bool FileDownloadRequest::DispatchEventsInMainThread() const {
    return shared_->dispatchMain.load();
}
void FileDownloadRequest::SetDispatchEventsInMainThread(bool value) {
    shared_->dispatchMain.store(value);
}
bool FileDownloadRequest::Completed() const {
    return shared_->completed.load();
}
int FileDownloadRequest::StatusCode() const {
    return shared_->status.load();
}

std::string FileDownloadRequest::Error() const {
    std::lock_guard lock(shared_->errorMutex);
    return shared_->error;
}

Engine::HttpHeaders FileDownloadRequest::ResponseHeaders() const {
    std::lock_guard lock(shared_->errorMutex);
    return shared_->headers;
}

std::optional<std::string> FileDownloadRequest::GetResponseHeader(std::string_view name) const {
    std::lock_guard lock(shared_->errorMutex);
    return Engine::FindHeader(shared_->headers, name);
}

} // namespace Velmora::Web
