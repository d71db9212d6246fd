/*
 * Turns asset status codes into texts and file download codes into asset status codes. Both are
 * plain switches without state, so a new code needs its own case to avoid the default.
 */
#include "sdk/services/assets/AssetsRequestStatusCode.h"

#include "sdk/core/io/FileDownloaderStatusCode.h"

namespace Velmora::Assets {

// The texts are string literals, so the views never expire. A code without a case, such as 404,
// gives no text.
std::optional<std::string_view> AssetsRequestStatusCode::GetMessage(int code) {
    switch (code) {
    case Success:
        return "Loading the resource has loaded successfully.";
    case UnknownError:
        return "Unknown assets request error.";
    case ResourceSaveFailed:
        return "Unknown error while saving the resource on disk.";
    case NoSpaceOnDisk:
        return "Not enough space on disk to save the resource.";
    case ResourceLoadFailed:
        return "Unknown error while loading the resource to memory.";
    case BadWebRequest:
        return "Invalid web request. Check settings of the resource variant in the config.";
    case WebRequestCanceled:
        return "Web request has been cancelled.";
    case AlreadyDownloading:
        return "Already downloading the assets resource by another request.";
    case ClientClosedRequest:
        return "Client closed the request.";
    case ServerError:
        return "Unknown server error.";
    default:
        return std::nullopt;
    }
}

// Several causes can share one result: a failed save and an already existing file both give 100.
int AssetsRequestStatusCode::AnalyzeFileDownloaderStatusCode(int code) {
    using File = Web::FileDownloaderStatusCode;
    switch (code) {
    case File::Success:
        return Success;
    case File::FileSaveFailed:
    case File::FileAlreadyExist:
        return ResourceSaveFailed;
    case File::NoSpaceOnDisk:
        return NoSpaceOnDisk;
    case File::BadWebRequest:
        return BadWebRequest;
    case File::WebRequestCanceled:
        return WebRequestCanceled;
    case File::ServerError:
        return ServerError;
    // Also takes codes added to the downloader later, until they get a case here.
    default:
        return UnknownError;
    }
}

} // namespace Velmora::Assets
