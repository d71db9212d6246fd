/*
 * Runs an httplib server whose catch-all handlers all lead to Dispatch, which records the request
 * and then looks for a handler in this class's own route table. The Serve functions are ready-made
 * handlers put into that table through Get and Post. Routes, recorded requests and the stopping
 * flag are shared between the test's thread and the server's threads under one mutex. One
 * condition variable announces both new requests and the shutdown, so each waiter checks its own
 * condition.
 */
#include "tests/testkit/LoopbackServer.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <stdexcept>

namespace Testkit {
namespace {

// The casts matter: std::tolower is undefined for a negative char, which a byte above 0x7F is
// where char is signed.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// httplib adds these to the request's headers; they were not sent by the client.
bool IsPseudoHeader(const std::string& name) {
    return name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" || name == "LOCAL_PORT";
}

// "/a/b" matches only itself; "/files/*" matches every path under "/files/".
bool Matches(const std::string& pattern, const std::string& path) {
    if (!pattern.empty() && pattern.back() == '*')
        return path.compare(0, pattern.size() - 1, pattern, 0, pattern.size() - 1) == 0;
    return pattern == path;
}

// httplib gives a body without a Content-Type "text/plain"; a route that wants none sets this marker,
// and the post-routing step, which runs after httplib's defaults, takes both away.
constexpr const char* kNoContentType = "X-Testkit-No-Content-Type";

} // namespace

std::optional<std::string> RecordedRequest::Header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (EqualsNoCase(key, name)) return value;
    return std::nullopt;
}

LoopbackServer::LoopbackServer() {
    // One request per connection, so no idle keep-alive connection holds up the shutdown.
    server_.set_keep_alive_max_count(1);
    server_.set_keep_alive_timeout(1);
    // httplib's own table is filled once, before the server starts. Routes added later go into
    // routes_, which is locked, so they can change while requests are served.
    auto dispatch = [this](const httplib::Request& req, httplib::Response& res) { Dispatch(req, res); };
    server_.Get(".*", dispatch);
    server_.Post(".*", dispatch);
    server_.Put(".*", dispatch);
    server_.Patch(".*", dispatch);
    server_.Delete(".*", dispatch);
    server_.Options(".*", dispatch);
    server_.set_post_routing_handler([](const httplib::Request&, httplib::Response& res) {
        if (!res.has_header(kNoContentType)) return;
        res.headers.erase(kNoContentType);
        res.headers.erase("Content-Type");
    });

    // Binding here rather than in the thread makes the port known, and a failure throwable, before
    // anything runs.
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("loopback server: cannot bind a port on 127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() is ignored until the accept loop runs, so do not hand out the server before that.
    while (!server_.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
    {
        // Set under the lock so that a Pause that has just checked the flag cannot miss the
        // notification. It must come before the stop and the join: a stalled response ends only
        // when it sees this flag, and the join would wait for it.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    server_.stop();
    if (thread_.joinable()) thread_.join();
}

std::string LoopbackServer::url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void LoopbackServer::AddRoute(std::string method, const std::string& pattern, Handler handler) {
    std::lock_guard lock(mutex_);
    routes_.push_back({std::move(method), pattern, std::move(handler)});
}

void LoopbackServer::Get(const std::string& pattern, Handler handler) {
    AddRoute("GET", pattern, std::move(handler));
}

void LoopbackServer::Post(const std::string& pattern, Handler handler) {
    AddRoute("POST", pattern, std::move(handler));
}

void LoopbackServer::Dispatch(const httplib::Request& req, httplib::Response& res) {
    RecordedRequest record{req.method, req.path, req.target, req.body, {}};
    for (const auto& [name, value] : req.headers)
        if (!IsPseudoHeader(name)) record.headers.emplace_back(name, value);

    // A copy, called after the lock is released. The handler may then add routes or read the
    // requests without locking the mutex twice, a slow one does not hold up other requests, and a
    // growing routes_ cannot move it away.
    Handler handler;
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(std::move(record));
        // httplib answers HEAD through the GET routes.
        const std::string method = req.method == "HEAD" ? "GET" : req.method;
        for (auto it = routes_.rbegin(); it != routes_.rend(); ++it) {
            if (it->method == method && Matches(it->pattern, req.path)) {
                handler = it->handler;
                break;
            }
        }
    }
    // Sent before the handler runs, so a thread in WaitForRequests can wake before the response
    // exists.
    changed_.notify_all();
    if (handler) {
        handler(req, res);
    } else {
        res.status = 404;
        res.set_content("no route for " + req.path, "text/plain");
    }
}

bool LoopbackServer::Pause(std::chrono::milliseconds duration) {
    std::unique_lock lock(mutex_);
    // wait_for returns the predicate's value: true means stopping, hence the negation. Arriving
    // requests notify too, but the predicate sends the wait back to sleep for the remaining time.
    return !changed_.wait_for(lock, duration, [this] { return stopping_; });
}

void LoopbackServer::ServeBody(const std::string& path, int status, std::string body, std::string contentType,
                               Headers headers) {
    Get(path, [status, body = std::move(body), contentType = std::move(contentType),
               headers = std::move(headers)](const httplib::Request&, httplib::Response& res) {
        res.status = status;
        for (const auto& [name, value] : headers)
            res.set_header(name, value);
        if (contentType.empty()) {
            // Assigned directly because set_content would also set a Content-Type. The marker then
            // makes the post-routing step remove the default one.
            res.body = body;
            res.set_header(kNoContentType, "1");
        } else {
            res.set_content(body, contentType);
        }
    });
}

void LoopbackServer::ServeRedirect(const std::string& path, std::string location, int status, Headers headers) {
    Get(path, [status, location = std::move(location), headers = std::move(headers)](const httplib::Request&,
                                                                                       httplib::Response& res) {
        res.status = status;
        res.set_header("Location", location);
        for (const auto& [name, value] : headers)
            res.set_header(name, value);
    });
}

void LoopbackServer::ServeStall(const std::string& path, std::string head, size_t declaredLength) {
    // Shared because the provider runs after the handler has returned; it keeps the text alive
    // without copying it for each response.
    auto body = std::make_shared<const std::string>(std::move(head));
    Get(path, [this, body, declaredLength](const httplib::Request&, httplib::Response& res) {
        // Returning false from a provider drops the connection without completing the response.
        auto stall = [this, body](size_t offset, httplib::DataSink& sink) {
            if (offset == 0 && !body->empty() && !sink.write(body->data(), body->size())) return false;
            // Loops until Pause reports the shutdown, which wakes it at once, so the 200 ms do not
            // delay the destructor.
            while (Pause(std::chrono::milliseconds(200))) {
            }
            return false;
        };
        // With a declared length of 100 and a head of 10 bytes, the client is promised 100, gets
        // 10 and waits for the rest. Without a length the chunked body simply never gets its final
        // chunk.
        if (declaredLength > 0)
            res.set_content_provider(
                declaredLength, "application/octet-stream",
                [stall](size_t offset, size_t, httplib::DataSink& sink) { return stall(offset, sink); });
        else
            res.set_chunked_content_provider("application/octet-stream", stall);
    });
}

void LoopbackServer::ServeSlow(const std::string& path, std::string body, size_t chunkSize,
                               std::chrono::milliseconds pause) {
    auto data = std::make_shared<const std::string>(std::move(body));
    // A chunk size of 0 would write nothing and never advance the offset.
    chunkSize = std::max<size_t>(chunkSize, 1);
    Get(path, [this, data, chunkSize, pause](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(
            data->size(), "application/octet-stream",
            [this, data, chunkSize, pause](size_t offset, size_t, httplib::DataSink& sink) {
                // httplib calls this again with the offset moved on by what was written. For 10
                // bytes in chunks of 4 the offsets are 0, 4 and 8, the pieces 4, 4 and 2 bytes,
                // with two pauses. A shutdown during a pause breaks off the response.
                if (offset > 0 && !Pause(pause)) return false;
                const size_t n = std::min(chunkSize, data->size() - offset);
                return sink.write(data->data() + offset, n);
            });
    });
}

void LoopbackServer::ServeEcho(const std::string& path) {
    Post(path, [](const httplib::Request& req, httplib::Response& res) {
        res.status = 200;
        res.set_content(req.body, req.get_header_value("Content-Type"));
    });
}

std::vector<RecordedRequest> LoopbackServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

size_t LoopbackServer::requestCount() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
}

bool LoopbackServer::WaitForRequests(size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    // Counts every request since construction, not since this call, and returns at once if enough
    // have already come.
    return changed_.wait_for(lock, timeout, [&] { return requests_.size() >= count; });
}

} // namespace Testkit
