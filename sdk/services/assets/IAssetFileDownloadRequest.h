#pragma once

#include <functional>
#include <string>

namespace Velmora::Assets {

class IAssetFileDownloadRequest;
using ProgressCallback = std::function<void(float)>;
using FileDownloadCallback = std::function<void(IAssetFileDownloadRequest*)>;

// One file download of the assets module into its cache.
class IAssetFileDownloadRequest {
public:
    virtual ~IAssetFileDownloadRequest() = default;
    virtual bool IsDone() const = 0;
    virtual bool IsSuccessful() const = 0;
    virtual int StatusCode() const = 0;
    virtual void SetStatusCode(int value) = 0;
    virtual std::string Error() const = 0;
    // Absolute.
    virtual std::string DestinationPath() const = 0;
    // Relative to the persistent data directory; set after success.
    virtual std::string DownloadedFileLocation() const = 0;
    virtual std::string FileUrl() const = 0;
    virtual void StartDownload(ProgressCallback progressChangedTo, FileDownloadCallback succeeded,
                               FileDownloadCallback failed) = 0;
    virtual void StartDownload() = 0;
    virtual void CancelDownload() = 0;
};

} // namespace Velmora::Assets
