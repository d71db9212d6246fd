#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// First header of that name, compared case-insensitively.
std::optional<std::string> FindHeader(const HttpHeaders& headers, std::string_view name);

// Headers of one response beyond this size fail the transfer.
inline constexpr size_t MaxResponseHeaderBytes = 64 * 1024;

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    HttpHeaders headers;
    std::string body;
    std::string contentType;    // sent as Content-Type when not empty
    double timeoutSeconds = 30; // whole request; a non-positive or non-finite value means the default
    bool followRedirects = true;
    int maxRedirects = 10;
    bool acceptCompressed = true; // ask for gzip/deflate and hand back the decoded body
    // The decoded body may not grow beyond this; a larger one fails the request (compressed bodies can
    // inflate a thousandfold).
    uint64_t maxBodyBytes = DefaultMaxBodyBytes;
    static constexpr uint64_t DefaultMaxBodyBytes = 64ull << 20;
    std::shared_ptr<std::atomic<bool>> cancel; // optional; raise it to stop the request
};

struct HttpResponse {
    long status = 0;     // 0 when no complete response arrived (see error)
    HttpHeaders headers; // of the final response only
    std::string body;
    std::string error; // transport failure (refused, timed out, scheme not allowed, ...); empty otherwise
    bool cancelled = false; // the cancel flag stopped it (error says so too)

    bool ok() const { return error.empty() && status >= 200 && status <= 299; }
    std::optional<std::string> Header(std::string_view name) const { return FindHeader(headers, name); }
};

// Why a download failed, so callers can tell a time-out or a full disk from a server refusal.
enum class DownloadFailure {
    None,
    InvalidRequest,    // empty address or destination
    DestinationExists, // overwrite was false and the destination is present; nothing was sent
    Transport,         // connection, protocol or scheme failure
    Timeout,           // total time-out or the stall watchdog
    HttpStatus,        // the server answered with a status outside 200..299
    Cancelled,         // the cancel flag was raised (or the worker pool shut down)
    DiskFull,
    FileWrite, // any other failure to create, write or rename the file
    TooLarge,  // the body exceeded the request's maxBytes, or the headers MaxResponseHeaderBytes
};

struct DownloadRequest {
    std::string url;
    std::filesystem::path destination;
    double timeoutSeconds = 0; // whole transfer; 0 = no limit
    double stallSeconds = 30;  // abort when no byte arrives for this long; non-positive means the default
    // Called on the thread running the download after each block written; total is 0 when unknown.
    // An exception from it stops the download: Download rethrows it once the partial file is gone,
    // DownloadAsync reports the download as cancelled.
    std::function<void(uint64_t received, uint64_t total)> onProgress;
    std::shared_ptr<std::atomic<bool>> cancel; // optional; raise it to stop the transfer
    bool overwrite = true;
    // The download fails (TooLarge) and stops writing once the body would exceed this.
    uint64_t maxBytes = DefaultMaxBytes;
    static constexpr uint64_t DefaultMaxBytes = 4ull << 30;
};

struct DownloadResult {
    long status = 0; // HTTP status of the final response; 0 when none arrived
    std::string error;
    bool cancelled = false;
    DownloadFailure failure = DownloadFailure::None;
    uint64_t bytes = 0;  // body bytes received
    HttpHeaders headers; // of the final response; those of redirects are not kept

    bool ok() const { return failure == DownloadFailure::None && status >= 200 && status <= 299; }
    std::optional<std::string> Header(std::string_view name) const { return FindHeader(headers, name); }
};

// HTTP(S) client over libcurl. Only http and https are allowed, redirects included; certificates are
// verified and every request has a connect and a total time-out. The blocking calls are meant for
// worker threads; the async ones run them on a small internal pool and call back on that pool's
// thread, so callers marshal results to the main thread themselves.
class Http {
public:
    static HttpResponse Send(const HttpRequest& request);

    // Writes the body to a temporary sibling of the destination and renames it over the destination
    // only after a complete 2xx response; otherwise no file is left and an existing one is untouched.
    static DownloadResult Download(const DownloadRequest& request);

    static void SendAsync(HttpRequest request, std::function<void(HttpResponse)> onDone);
    static void DownloadAsync(DownloadRequest request, std::function<void(DownloadResult)> onDone);

    // Aborts the pool's transfers in flight, completes the queued ones as aborted (their callbacks
    // still run), and joins the pool threads. A later async call starts the pool again. Also runs at
    // process exit. Must not be called from an async callback.
    static void Shutdown();
};

} // namespace Engine
