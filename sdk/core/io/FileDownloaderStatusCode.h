#pragma once

#include <optional>
#include <string_view>

namespace Velmora::Web {

// Outcome codes of a file download.
class FileDownloaderStatusCode {
public:
    static constexpr int Success = 0;
    static constexpr int UnknownError = 1;
    static constexpr int Timeout = 2;
    static constexpr int FileSaveFailed = 100;
    static constexpr int NoSpaceOnDisk = 101;
    static constexpr int FileAlreadyExist = 102;
    static constexpr int BadWebRequest = 400;
    static constexpr int WebRequestCanceled = 401;
    static constexpr int ServerError = 500;

    // None for a code outside the table.
    static std::optional<std::string_view> GetMessage(int code);
    // Below 200 -> 400; 2xx -> 0; 5xx -> 500; anything else -> 400.
    static int AnalyzeHttpStatusCode(long httpStatus);
};

} // namespace Velmora::Web
