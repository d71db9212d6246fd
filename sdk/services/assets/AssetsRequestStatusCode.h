#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Velmora::Assets {

enum class AssetRequestState : int32_t { Idle = 0, Downloading = 1, Loading = 2 };

// The StatusCode of every asset request holds one of these.
class AssetsRequestStatusCode {
public:
    static constexpr int Success = 0;
    static constexpr int UnknownError = 1;
    static constexpr int ResourceSaveFailed = 100;
    static constexpr int NoSpaceOnDisk = 101;
    static constexpr int ResourceLoadFailed = 200;
    static constexpr int BadWebRequest = 400;
    static constexpr int WebRequestCanceled = 401;
    static constexpr int AlreadyDownloading = 402;
    static constexpr int ClientClosedRequest = 499;
    static constexpr int ServerError = 500;

    // None for a code outside the table.
    static std::optional<std::string_view> GetMessage(int code);
    // A file download's status in these terms: codes both tables share keep their value, an existing
    // file counts as a failed save, anything else (a time-out included) is an unknown error.
    static int AnalyzeFileDownloaderStatusCode(int fileDownloaderStatusCode);
};

} // namespace Velmora::Assets
