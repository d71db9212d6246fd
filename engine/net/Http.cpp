/*
 * Runs HTTP requests and file downloads through libcurl, on the calling thread or on a small pool
 * started on demand. SendImpl and DownloadImpl check the request, set up an easy handle and let
 * Run drive it, while the callbacks collect headers and body in a Transfer and note why they
 * refused data. Those notes are read before curl's own result, which would only say that writing
 * failed. The async calls wrap the same functions in pool jobs and pass the pool's abort flag, so
 * that a shutdown can stop running transfers.
 */
#include "engine/net/Http.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <curl/curl.h>
#include <deque>
#include <exception>
#include <fcntl.h>
#include <mutex>
#include <random>
#include <stdexcept>
#include <thread>
#include <unistd.h>

#ifndef CURL_WRITEFUNC_ERROR
#define CURL_WRITEFUNC_ERROR 0 // before curl 7.87 any short count fails the transfer
#endif

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kDefaultRequestTimeout = 30;
constexpr double kDefaultStall = 30;
// An upper limit for connecting; a shorter timeout of the request lowers it further.
constexpr double kConnectTimeout = 10;
// Caps what a caller may ask for: 100 redirects become 30, and negative counts become 0.
constexpr int kRedirectCeiling = 30;
constexpr int kPoolThreads = 4;
// How often a running transfer looks at its cancel flag and stall watchdog.
constexpr int kPollMilliseconds = 50;

// The function-local static makes concurrent first callers wait for one single curl_global_init.
void EnsureCurl() {
    static const CURLcode init = curl_global_init(CURL_GLOBAL_DEFAULT);
    (void)init; // a failed init shows up as a failed curl_easy_init below
}

// Folds ASCII letters only, so header names compare the same under every locale.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// RFC 7230 token: what a method or a header name may consist of.
bool IsToken(std::string_view s) {
    if (s.empty()) return false;
    for (unsigned char c : s) {
        // The unsigned type matters: bytes from 128 up would be negative in a signed char. NUL is
        // rejected here too, which strchr below would otherwise match as its terminator.
        if (c <= 32 || c >= 127) return false;
        if (std::strchr("()<>@,;:\\\"/[]?={}", c) != nullptr) return false;
    }
    return true;
}

// A header value must not end the header line early, or outside text could add headers of its own.
bool IsHeaderValue(std::string_view s) {
    // The explicit length 3 keeps the NUL in the search set; a plain literal would end before it.
    return s.find_first_of(std::string_view("\r\n\0", 3)) == s.npos;
}

// Never returns 0, which curl takes as "no timeout": 0.0002 s becomes 1 ms. The upper bound fits a
// 32-bit long.
long Millis(double seconds) {
    return static_cast<long>(std::clamp(seconds * 1000.0, 1.0, 1e9));
}

std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%g s", s);
    return text;
}

// Also rejects NaN and infinity, so unusable settings fall back in the same way as zero.
bool Positive(double v) {
    return std::isfinite(v) && v > 0;
}

// Adds curl's detailed message when there is one; the buffer stays empty for some errors.
std::string Describe(CURLcode code, const char* detail) {
    std::string text = curl_easy_strerror(code);
    std::string_view extra = Trim(detail);
    if (!extra.empty()) text.append(": ").append(extra);
    return text;
}

struct EasyDeleter {
    void operator()(CURL* h) const { curl_easy_cleanup(h); }
};
using Easy = std::unique_ptr<CURL, EasyDeleter>;

struct ListDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
using List = std::unique_ptr<curl_slist, ListDeleter>;

// curl copies the line and returns the head of the list, or null with the old list intact, in
// which case the list keeps its ownership.
bool Append(List& list, const std::string& line) {
    curl_slist* grown = curl_slist_append(list.get(), line.c_str());
    if (grown == nullptr) return false;
    (void)list.release();
    // The head is usually the same pointer as before, so it had to be released first; a plain
    // reset would free the list it is about to own.
    list.reset(grown);
    return true;
}

// State shared with the curl callbacks of one transfer; the callbacks run on the calling thread.
struct Transfer {
    CURL* easy = nullptr;
    Clock::time_point lastActivity = Clock::now();
    HttpHeaders headers;
    size_t headerBytes = 0; // of the current response
    bool headersTooLarge = false;
    std::string* body = nullptr; // in-memory requests
    uint64_t maxBytes = 0;       // of the body, either kind
    bool tooLarge = false;

    // File downloads.
    int fd = -1;
    uint64_t bytes = 0;
    const std::function<void(uint64_t, uint64_t)>* onProgress = nullptr;
    int writeErrno = 0;
    bool rejected = false; // the server's status ruled the body out
    std::exception_ptr callbackError;

    // Gives 0 as long as no response has arrived.
    long ResponseCode() const {
        long code = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
        return code;
    }
};

// curl hands over one complete header line per call, so each call can be parsed alone. Returning
// anything but the byte count ends the transfer.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const size_t n = size * count;
    t.lastActivity = Clock::now();
    std::string_view line(data, n);
    const bool statusLine = line.starts_with("HTTP/");
    if (statusLine) {
        // A new response begins (after a redirect or an interim 1xx): keep only the final one.
        t.headers.clear();
        t.headerBytes = 0;
        if (t.body != nullptr) t.body->clear();
    }
    t.headerBytes += n;
    // Checked before the line is stored, and counted per response, so a chain of redirects does
    // not add up.
    if (t.headerBytes > MaxResponseHeaderBytes) {
        t.headersTooLarge = true;
        return CURL_WRITEFUNC_ERROR;
    }
    if (statusLine) return n;
    // A line that starts with a blank continues the previous header and is joined to its value
    // with one space.
    if (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
        if (!t.headers.empty()) {
            std::string_view more = Trim(line);
            if (!more.empty()) t.headers.back().second.append(" ").append(more);
        }
    } else if (auto colon = line.find(':'); colon != line.npos) {
        // Splits at the first colon only, so a value may contain colons. The blank line that ends
        // the headers has none and is skipped.
        t.headers.emplace_back(std::string(Trim(line.substr(0, colon))),
                               std::string(Trim(line.substr(colon + 1))));
    }
    return n;
}

size_t OnBodyToString(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const size_t n = size * count;
    t.lastActivity = Clock::now();
    // Tested before appending, so the string never outgrows the limit: with a limit of 10 and 8
    // bytes held, a chunk of 3 is refused whole. curl has already decompressed the data, so the
    // limit counts unpacked bytes.
    if (t.body->size() + n > t.maxBytes) {
        t.tooLarge = true;
        return CURL_WRITEFUNC_ERROR;
    }
    t.body->append(data, n);
    return n;
}

size_t OnBodyToFile(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const size_t n = size * count;
    t.lastActivity = Clock::now();
    const long code = t.ResponseCode();
    if (code < 200 || code > 299) {
        // The body of a redirect being followed is of no interest; an error body is not worth
        // waiting for.
        if (code >= 300 && code <= 399) return n;
        // Tells DownloadImpl that the status was the reason, as curl will only report a write
        // error.
        t.rejected = true;
        return CURL_WRITEFUNC_ERROR;
    }
    if (t.bytes + n > t.maxBytes) {
        t.tooLarge = true;
        return CURL_WRITEFUNC_ERROR;
    }
    // write may take fewer bytes than offered, so the loop goes on from where it stopped. An
    // interrupted call is simply repeated.
    for (size_t done = 0; done < n;) {
        const ssize_t w = ::write(t.fd, data + done, n - done);
        if (w < 0) {
            if (errno == EINTR) continue;
            t.writeErrno = errno;
            return CURL_WRITEFUNC_ERROR;
        }
        done += static_cast<size_t>(w);
    }
    // Counted only once the whole chunk has been written, so progress never runs ahead of the
    // file.
    t.bytes += n;
    if (t.onProgress != nullptr && *t.onProgress) {
        // The length stays negative when the server does not announce one; the callback then gets
        // a total of 0.
        curl_off_t length = -1;
        curl_easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        try {
            (*t.onProgress)(t.bytes, length > 0 ? static_cast<uint64_t>(length) : 0);
        } catch (...) {
            // Never let an exception unwind through libcurl; rethrown once the transfer is torn down.
            t.callbackError = std::current_exception();
            return CURL_WRITEFUNC_ERROR;
        }
    }
    return n;
}

// The reason Run ended a transfer itself; None means that curl finished or failed on its own.
enum class Stop { None, Cancelled, Stalled, Shutdown };

// The conditions that can end a transfer from outside. Null flags are skipped. A shutdown takes
// precedence over a cancel, and a cancel over a stall.
struct Watch {
    const std::atomic<bool>* cancel = nullptr;
    const std::atomic<bool>* shutdown = nullptr;
    Clock::duration stall = Clock::duration::zero(); // zero: no watchdog

    Stop Check(const Transfer& t) const {
        if (shutdown != nullptr && shutdown->load()) return Stop::Shutdown;
        if (cancel != nullptr && cancel->load()) return Stop::Cancelled;
        if (stall > Clock::duration::zero() && Clock::now() - t.lastActivity > stall) return Stop::Stalled;
        return Stop::None;
    }
};

// Runs the transfer on this thread through a private multi handle, so that it can be stopped between
// polls by the cancel flag, the pool shutdown or the stall watchdog.
CURLcode Run(Transfer& t, const Watch& watch, Stop& stop, std::string& error) {
    // Checked before any work, so a request that is already cancelled never reaches the network.
    stop = watch.Check(t);
    if (stop != Stop::None) return CURLE_ABORTED_BY_CALLBACK;
    CURLM* multi = curl_multi_init();
    if (multi == nullptr) {
        error = "cannot create an HTTP transfer";
        return CURLE_OUT_OF_MEMORY;
    }
    CURLcode result = CURLE_OK;
    CURLMcode mc = curl_multi_add_handle(multi, t.easy);
    // Restarts the stall clock, so time spent on setup does not count as silence.
    t.lastActivity = Clock::now();
    while (mc == CURLM_OK) {
        int running = 0;
        mc = curl_multi_perform(multi, &running);
        if (mc != CURLM_OK) break;
        // No running handle means the transfer has ended; its result has to be fetched from the
        // message queue.
        if (running == 0) {
            int queued = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &queued))
                if (msg->msg == CURLMSG_DONE) result = msg->data.result;
            break;
        }
        stop = watch.Check(t);
        if (stop != Stop::None) {
            result = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        // Wakes early on socket activity and otherwise after 50 ms, which bounds how long a quiet
        // transfer takes to notice a stop.
        mc = curl_multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr);
    }
    if (mc != CURLM_OK) {
        error = curl_multi_strerror(mc);
        result = CURLE_RECV_ERROR;
    }
    // The easy handle must leave the multi handle before either is cleaned up. It stays usable,
    // and the callers still read the status code from it.
    curl_multi_remove_handle(multi, t.easy);
    curl_multi_cleanup(multi);
    return result;
}

// Settings every transfer gets, whatever the caller asked for.
void ConfigureCommon(CURL* h, char* errorBuffer, const std::string& url) {
    // curl keeps the pointer, so the buffer has to live as long as transfers run on this handle.
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
    // Keeps curl from using signals for timeouts, which does not work in a program with several
    // threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    // Applies the same limit to redirects, so a server cannot lead the transfer to another scheme
    // such as file.
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
    curl_easy_setopt(h, CURLOPT_PROTOCOLS, long(CURLPROTO_HTTP | CURLPROTO_HTTPS));
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS, long(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    // The certificate chain is verified here, and the value 2 below also requires the host name to
    // match.
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
}

// Builds 12 hex digits from the low 48 bits of one random number. Each thread has its own engine,
// so no lock is needed.
std::string RandomSuffix() {
    thread_local std::mt19937_64 engine{std::random_device{}()};
    static constexpr char kDigits[] = "0123456789abcdef";
    uint64_t v = engine();
    std::string s(12, '0');
    for (char& c : s) {
        c = kDigits[v & 0xf];
        v >>= 4;
    }
    return s;
}

// The download's temporary file: removed on every path except a successful rename.
struct PartFile {
    fs::path path;
    int fd = -1;
    bool committed = false;

    PartFile() = default;
    // Not copyable, as two owners would close the same descriptor and delete the same file.
    PartFile(const PartFile&) = delete;
    PartFile& operator=(const PartFile&) = delete;
    ~PartFile() {
        Close();
        // The path is set only after a successful open, so a file that belongs to someone else is
        // never deleted.
        if (!committed && !path.empty()) ::unlink(path.c_str());
    }
    // Creates the file beside the destination, so the final rename stays within one directory.
    // Returns 0 or an errno value.
    int Open(const fs::path& destination) {
        for (int attempt = 0; attempt < 8; ++attempt) {
            fs::path candidate = destination;
            candidate += ".part-" + RandomSuffix();
            // O_EXCL refuses a name that exists, so no other file is overwritten. Only that
            // refusal leads to another random name, up to 8 times.
            fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (fd >= 0) {
                path = candidate;
                return 0;
            }
            if (errno != EEXIST) return errno;
        }
        return EEXIST;
    }
    // May be called again: the descriptor is reset even after an error, so the destructor's call
    // then does nothing. The error is returned because a delayed write failure can surface on
    // close.
    int Close() {
        int err = 0;
        if (fd >= 0 && ::close(fd) != 0) err = errno;
        fd = -1;
        return err;
    }
};

std::string HeadersTooLarge() {
    return "response headers larger than " + std::to_string(MaxResponseHeaderBytes) + " bytes";
}

// A used-up quota is treated as a full disk.
bool IsDiskFull(int err) {
    return err == ENOSPC || err == EDQUOT;
}

bool PathPresent(const fs::path& p) {
    // Looks at the link itself and does not follow it, so a dangling symbolic link counts as
    // present.
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(p, ec);
    return fs::status_known(st) && st.type() != fs::file_type::not_found;
}

HttpResponse SendImpl(const HttpRequest& request, const std::atomic<bool>* shutdown) {
    HttpResponse response;
    // Everything that ends up in the request head is checked before a handle is created.
    if (!IsToken(request.method)) {
        response.error = "invalid HTTP method \"" + request.method + "\"";
        return response;
    }
    for (const auto& [name, value] : request.headers) {
        if (!IsToken(name) || !IsHeaderValue(value)) {
            response.error = "invalid HTTP header \"" + name + "\"";
            return response;
        }
    }
    if (!IsHeaderValue(request.contentType)) {
        response.error = "invalid content type";
        return response;
    }

    EnsureCurl();
    Easy easy(curl_easy_init());
    if (!easy) {
        response.error = "cannot create an HTTP transfer";
        return response;
    }
    CURL* h = easy.get();
    char errorBuffer[CURL_ERROR_SIZE] = {};
    ConfigureCommon(h, errorBuffer, request.url);

    const double timeout = Positive(request.timeoutSeconds) ? request.timeoutSeconds : kDefaultRequestTimeout;
    // Covers the whole exchange, including redirects. A timeout of 5 s also limits connecting to 5
    // s, while the default of 30 s leaves it at 10.
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, Millis(timeout));
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, Millis(std::min(timeout, kConnectTimeout)));
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, long(std::clamp(request.maxRedirects, 0, kRedirectCeiling)));
    if (request.acceptCompressed) curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");

    const std::string& method = request.method;
    // POST, PUT and PATCH announce a body even when it is empty; other methods do so only when
    // there is one.
    const bool sendsBody = !request.body.empty() || method == "POST" || method == "PUT" || method == "PATCH";
    if (method == "HEAD") {
        curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    } else if (sendsBody) {
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
        // curl does not copy this data, so the request must stay alive until Run returns. The
        // explicit size above allows NUL bytes in the body.
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.body.data());
        // Setting the post fields makes curl send a POST; this replaces just the method name.
        if (method != "POST") curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, method.c_str());
    } else if (method != "GET") {
        curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, method.c_str());
    }

    // curl keeps a pointer to the list, so it has to stay alive until Run returns.
    List headerList;
    bool listOk = true;
    for (const auto& [name, value] : request.headers) {
        std::string line = name;
        if (value.empty())
            line += ';'; // how curl is told to send a header with an empty value
        else
            line.append(": ").append(value);
        listOk &= Append(headerList, line);
    }
    if (!request.contentType.empty()) listOk &= Append(headerList, "Content-Type: " + request.contentType);
    // A name followed by a bare colon tells curl to leave out its own header of that name.
    if (sendsBody) listOk &= Append(headerList, "Expect:"); // no 100-continue round trip
    if (!listOk) {
        response.error = "out of memory building the request headers";
        return response;
    }
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headerList.get());

    Transfer t;
    t.easy = h;
    t.body = &response.body;
    t.maxBytes = request.maxBodyBytes;
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &OnBodyToString);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &t);

    Watch watch;
    watch.cancel = request.cancel.get();
    watch.shutdown = shutdown;
    Stop stop = Stop::None;
    std::string runError;
    const CURLcode code = Run(t, watch, stop, runError);
    // A partial body is discarded, so a response with an error never carries half the data.
    if (code != CURLE_OK || stop != Stop::None || t.tooLarge || t.headersTooLarge) {
        response.body.clear();
        response.cancelled = stop == Stop::Cancelled;
        // The specific reasons come first; curl's own text is used only when none of them applies.
        response.error = t.tooLarge ? "response body larger than " + std::to_string(t.maxBytes) + " bytes"
                         : t.headersTooLarge ? HeadersTooLarge()
                         : stop == Stop::Cancelled ? "request cancelled"
                         : stop == Stop::Shutdown ? "request aborted: HTTP client shutting down"
                         : !runError.empty()      ? runError
                                                  : Describe(code, errorBuffer);
        return response;
    }
    // A status such as 404 is not an error here: the exchange worked, and the caller gets status,
    // headers and body.
    response.status = t.ResponseCode();
    response.headers = std::move(t.headers);
    return response;
}

DownloadResult DownloadImpl(const DownloadRequest& request, const std::atomic<bool>* shutdown) {
    DownloadResult result;
    // Returns the shared result, so the status, headers and byte count known at that point reach
    // the caller along with the failure.
    auto fail = [&result](DownloadFailure failure, std::string text) {
        result.failure = failure;
        result.error = std::move(text);
        result.cancelled = failure == DownloadFailure::Cancelled;
        return result;
    };
    const fs::path& destination = request.destination;
    if (request.url.empty()) return fail(DownloadFailure::InvalidRequest, "no address to download from");
    if (destination.empty() || !destination.has_filename())
        return fail(DownloadFailure::InvalidRequest, "no destination file for " + request.url);
    // Spares a pointless transfer; the check is repeated just before the rename.
    if (!request.overwrite && PathPresent(destination))
        return fail(DownloadFailure::DestinationExists, "destination exists: " + destination.string());
    // Comes before the directories and the temporary file are created, so a cancelled request
    // leaves nothing behind.
    if (request.cancel && request.cancel->load())
        return fail(DownloadFailure::Cancelled, "download cancelled");

    if (const fs::path parent = destination.parent_path(); !parent.empty()) {
        std::error_code ec;
        fs::create_directories(parent, ec);
        if (ec)
            return fail(IsDiskFull(ec.value()) ? DownloadFailure::DiskFull : DownloadFailure::FileWrite,
                        "cannot create " + parent.string() + ": " + ec.message());
    }
    // Each return from here on closes and deletes the temporary file unless it was committed.
    PartFile part;
    if (const int err = part.Open(destination); err != 0)
        return fail(IsDiskFull(err) ? DownloadFailure::DiskFull : DownloadFailure::FileWrite,
                    "cannot create a file beside " + destination.string() + ": " + std::strerror(err));

    EnsureCurl();
    Easy easy(curl_easy_init());
    if (!easy) return fail(DownloadFailure::Transport, "cannot create an HTTP transfer");
    CURL* h = easy.get();
    char errorBuffer[CURL_ERROR_SIZE] = {};
    ConfigureCommon(h, errorBuffer, request.url);

    const double stall = Positive(request.stallSeconds) ? request.stallSeconds : kDefaultStall;
    // Connecting may take no longer than the stall limit: with a stall of 5 s it gets 5 s and not
    // 10.
    double connect = std::min(kConnectTimeout, stall);
    // Without a positive timeout there is no limit on the total time, so a long download may go on
    // as long as data keeps arriving.
    if (Positive(request.timeoutSeconds)) {
        curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, Millis(request.timeoutSeconds));
        connect = std::min(connect, request.timeoutSeconds);
    }
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, Millis(connect));
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 10L);

    Transfer t;
    t.easy = h;
    t.fd = part.fd;
    t.maxBytes = request.maxBytes;
    t.onProgress = &request.onProgress;
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &OnBodyToFile);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &t);

    Watch watch;
    watch.cancel = request.cancel.get();
    watch.shutdown = shutdown;
    watch.stall = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(stall));
    Stop stop = Stop::None;
    std::string runError;
    const CURLcode code = Run(t, watch, stop, runError);
    // Read before the handle is released below, because the status comes from it.
    result.status = t.ResponseCode();
    result.bytes = t.bytes;
    result.headers = std::move(t.headers);
    easy.reset();

    if (t.callbackError) std::rethrow_exception(t.callbackError); // part file removed on the way out
    // An outside stop is reported ahead of the callback notes, and curl's result code comes last.
    switch (stop) {
    case Stop::Cancelled:
        return fail(DownloadFailure::Cancelled, "download cancelled");
    case Stop::Shutdown:
        return fail(DownloadFailure::Cancelled, "download aborted: HTTP client shutting down");
    case Stop::Stalled:
        return fail(DownloadFailure::Timeout, "download stalled: no data for " + Seconds(stall));
    case Stop::None:
        break;
    }
    if (t.tooLarge)
        return fail(DownloadFailure::TooLarge,
                    "download larger than " + std::to_string(t.maxBytes) + " bytes: " + request.url);
    if (t.headersTooLarge) return fail(DownloadFailure::TooLarge, HeadersTooLarge());
    if (t.writeErrno != 0)
        return fail(IsDiskFull(t.writeErrno) ? DownloadFailure::DiskFull : DownloadFailure::FileWrite,
                    "cannot write " + part.path.string() + ": " + std::strerror(t.writeErrno));
    // A response without a body never calls OnBodyToFile, so an empty 404 arrives as CURLE_OK and
    // is caught by the second test.
    if (t.rejected || (code == CURLE_OK && (result.status < 200 || result.status > 299)))
        return fail(DownloadFailure::HttpStatus, "server answered HTTP " + std::to_string(result.status));
    if (code != CURLE_OK)
        return fail(code == CURLE_OPERATION_TIMEDOUT ? DownloadFailure::Timeout : DownloadFailure::Transport,
                    !runError.empty() ? runError : Describe(code, errorBuffer));

    // On disk before it takes the destination's name, so a crash never leaves a truncated file there.
    int err = ::fsync(part.fd) != 0 ? errno : 0;
    // Closes even when syncing failed, and keeps the first of the two errors.
    if (const int closeErr = part.Close(); err == 0) err = closeErr;
    if (err != 0)
        return fail(IsDiskFull(err) ? DownloadFailure::DiskFull : DownloadFailure::FileWrite,
                    "cannot write " + part.path.string() + ": " + std::strerror(err));
    // The destination may have appeared while the transfer was running.
    if (!request.overwrite && PathPresent(destination))
        return fail(DownloadFailure::DestinationExists, "destination exists: " + destination.string());
    std::error_code ec;
    // Replaces an existing file in one step, so readers see either the old or the complete new
    // one.
    fs::rename(part.path, destination, ec);
    if (ec)
        return fail(DownloadFailure::FileWrite,
                    "cannot move the download to " + destination.string() + ": " + ec.message());
    // From now on the destructor leaves the path alone, as the file has moved away.
    part.committed = true;
    return result;
}

// Lets Stop recognise a call from inside a callback, whose thread could not wait for itself.
thread_local bool tOnPoolThread = false;

// A few threads for the async calls. Jobs receive the pool's abort flag so a shutdown stops them.
class WorkerPool {
public:
    using Job = std::function<void(const std::atomic<bool>& abort)>;

    ~WorkerPool() {
        try {
            Stop(true);
        } catch (...) {
            // Nothing sensible is left to do at process exit.
        }
    }

    // Threads start with the first job. Stop empties the list, so a later call starts a new set.
    void Post(Job job) {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        if (threads_.empty()) {
            for (int i = 0; i < kPoolThreads; ++i)
                threads_.emplace_back([this] { Work(); });
        }
        wake_.notify_one();
    }

    // Aborts running transfers, waits for the workers and then runs what is left in the queue.
    // When it returns, the pool is back in its initial state and can be used again.
    void Stop(bool atExit) {
        if (tOnPoolThread && !atExit) throw std::logic_error("Http::Shutdown called from an HTTP callback");
        // Lets one Stop finish before the next begins. It is a separate mutex because the workers
        // need mutex_ to finish while this thread waits to join them.
        std::lock_guard serial(stopMutex_);
        {
            std::lock_guard lock(mutex_);
            if (threads_.empty() && jobs_.empty()) return;
            stopping_ = true;
            // Running transfers see this at their next check, and queued jobs end at once with a
            // shutdown error.
            abort_ = true;
        }
        wake_.notify_all();
        for (std::thread& th : threads_) {
            if (th.get_id() == std::this_thread::get_id())
                th.detach(); // exit() from a callback: this thread cannot join itself
            else if (th.joinable())
                th.join();
        }
        // Jobs posted after the workers left still get their (aborted) callback.
        for (;;) {
            Job job;
            {
                std::lock_guard lock(mutex_);
                // Flags are reset under the same lock that found the queue empty. A concurrent
                // Post therefore either has its job run by this loop or finds no threads and
                // starts new ones.
                if (jobs_.empty()) {
                    threads_.clear();
                    stopping_ = false;
                    abort_ = false;
                    return;
                }
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            // Runs without the lock, since a callback may post another job.
            RunJob(job);
        }
    }

private:
    void Work() {
        tOnPoolThread = true;
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
                // A worker leaves only when the queue is empty, so jobs queued before a stop still
                // run and report their end.
                if (jobs_.empty()) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            RunJob(job);
        }
    }

    // An exception that left a thread's function would terminate the process, so it is logged here
    // and the worker goes on.
    void RunJob(const Job& job) {
        try {
            job(abort_);
        } catch (const std::exception& e) {
            Log::Error(std::string("HTTP callback failed: ") + e.what());
        } catch (...) {
            Log::Error("HTTP callback failed with an unknown exception");
        }
    }

    std::mutex stopMutex_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::vector<std::thread> threads_;
    bool stopping_ = false;
    // Atomic because transfers read it without holding the mutex.
    std::atomic<bool> abort_{false};
};

// Created on first use; its destructor stops the workers when the process exits normally.
WorkerPool& Pool() {
    static WorkerPool pool;
    return pool;
}

} // namespace

// Returns a copy of the first match, so for a header sent several times the later values need a
// walk through the list.
std::optional<std::string> FindHeader(const HttpHeaders& headers, std::string_view name) {
    for (const auto& [key, value] : headers)
        if (EqualsNoCase(key, name)) return value;
    return std::nullopt;
}

HttpResponse Http::Send(const HttpRequest& request) {
    // Without a shutdown flag, Http::Shutdown does not affect this call; only the request's own
    // cancel flag or its timeout ends it early.
    return SendImpl(request, nullptr);
}

DownloadResult Http::Download(const DownloadRequest& request) {
    return DownloadImpl(request, nullptr);
}

void Http::SendAsync(HttpRequest request, std::function<void(HttpResponse)> onDone) {
    EnsureCurl();
    // The job owns the request and the callback, so the caller's copies may go away. The callback
    // usually runs on a pool thread, or on the thread that is stopping the pool.
    Pool().Post([request = std::move(request), onDone = std::move(onDone)](const std::atomic<bool>& abort) {
        HttpResponse response = SendImpl(request, &abort);
        if (onDone) onDone(std::move(response));
    });
}

void Http::DownloadAsync(DownloadRequest request, std::function<void(DownloadResult)> onDone) {
    EnsureCurl();
    Pool().Post([request = std::move(request), onDone = std::move(onDone)](const std::atomic<bool>& abort) {
        DownloadResult result;
        try {
            result = DownloadImpl(request, &abort);
        } catch (...) {
            // Thrown by the progress callback: the caller still hears how the download ended.
            result.failure = DownloadFailure::Cancelled;
            result.cancelled = true;
            result.error = "download stopped by an exception in its progress callback";
            // Rethrows the exception being handled just to read its message; one of another type
            // leaves the general text.
            try {
                throw;
            } catch (const std::exception& e) {
                result.error.append(": ").append(e.what());
            } catch (...) {
            }
        }
        // Called outside the try block, so an exception from this callback goes to RunJob's log
        // and is not taken for a failed download.
        if (onDone) onDone(std::move(result));
    });
}

void Http::Shutdown() {
    // Blocks until running jobs and their callbacks have ended, and throws when called from one of
    // those callbacks.
    Pool().Stop(false);
}

} // namespace Engine
