#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <httplib.h>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace Testkit {

struct RecordedRequest {
    std::string method;
    std::string path;   // without the query
    std::string target; // path and query as sent
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;

    // First header of that name, compared case-insensitively.
    std::optional<std::string> Header(std::string_view name) const;
};

// An HTTP server on 127.0.0.1 with a free port, serving from its own thread for the object's lifetime.
// Every request is recorded before it is answered; a path without a route gets 404.
class LoopbackServer {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;
    using Headers = std::vector<std::pair<std::string, std::string>>;

    LoopbackServer();
    ~LoopbackServer(); // ends stalled responses, stops the server and joins its thread
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by the path.
    std::string url(std::string_view path) const;

    // A route is an exact path, or a prefix ending in '*' ("/files/*"); a later route wins over an
    // earlier one. Safe to add while the server is answering.
    void Get(const std::string& pattern, Handler handler);
    void Post(const std::string& pattern, Handler handler);

    // Canned routes; GET unless stated.
    // An empty contentType sends no Content-Type at all.
    void ServeBody(const std::string& path, int status, std::string body,
                   std::string contentType = "text/plain", Headers headers = {});
    void ServeRedirect(const std::string& path, std::string location, int status = 302, Headers headers = {});
    // Status 200 announcing declaredLength bytes (chunked when 0), sends head, then nothing more until
    // the server is destroyed; the connection is then dropped.
    void ServeStall(const std::string& path, std::string head, size_t declaredLength = 0);
    // Status 200 with a Content-Length, sent in chunkSize pieces with a pause before each piece after
    // the first.
    void ServeSlow(const std::string& path, std::string body, size_t chunkSize,
                   std::chrono::milliseconds pause);
    // POST route answering 200 with the request's body and Content-Type.
    void ServeEcho(const std::string& path);

    std::vector<RecordedRequest> requests() const;
    size_t requestCount() const;
    // Waits until at least count requests have arrived; false on time-out.
    bool WaitForRequests(size_t count, std::chrono::milliseconds timeout) const;

private:
    struct Route {
        std::string method;
        std::string pattern;
        Handler handler;
    };

    void AddRoute(std::string method, const std::string& pattern, Handler handler);
    void Dispatch(const httplib::Request& request, httplib::Response& response);
    // Sleeps for the duration unless the server is stopping; false when it is.
    bool Pause(std::chrono::milliseconds duration);

    httplib::Server server_;
    int port_ = -1;
    std::thread thread_;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<Route> routes_;
    std::vector<RecordedRequest> requests_;
    bool stopping_ = false;
};

} // namespace Testkit
