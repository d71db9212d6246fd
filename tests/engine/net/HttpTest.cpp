/*
 * Sends requests to a local loopback server and checks both sides: the response the client hands
 * back and the requests the server recorded. A response follows one scheme throughout: an answer
 * from the server keeps its status and leaves the error empty, while a request that fails on the
 * way or breaks a limit carries an error text. The blocking and the asynchronous call are both
 * covered, the latter with a promise that brings the response back from the pool's thread. Request
 * counts prove that refused requests never left the client.
 */
#include "engine/net/Http.h"

#include "tests/testkit/LoopbackServer.h"

#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <thread>

namespace {

using Engine::Http;
using Engine::HttpRequest;
using Engine::HttpResponse;
using Testkit::LoopbackServer;
using Clock = std::chrono::steady_clock;

// Sets the URL alone and leaves the rest at its defaults, GET among them; tests change single
// fields afterwards.
HttpRequest Get(std::string url) {
    HttpRequest r;
    r.url = std::move(url);
    return r;
}

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

TEST(HttpSend, ReturnsStatusBodyAndHeaders) {
    LoopbackServer server;
    server.ServeBody("/hello", 200, "hi there", "text/plain", {{"X-Token", "abc"}});
    HttpRequest request = Get(server.url("/hello"));
    request.headers = {{"X-Client", "test"}};

    const HttpResponse r = Http::Send(request);

    EXPECT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "hi there");
    // Asked for in another case than it was sent, because header names are case-insensitive.
    EXPECT_EQ(r.Header("x-token"), "abc");
    EXPECT_EQ(r.Header("X-Missing"), std::nullopt);
    ASSERT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(server.requests()[0].method, "GET");
    EXPECT_EQ(server.requests()[0].Header("X-Client"), "test");
}

TEST(HttpSend, ErrorStatusIsKeptWithItsBody) {
    for (int status : {404, 503}) {
        LoopbackServer server;
        server.ServeBody("/x", status, "nope");
        const HttpResponse r = Http::Send(Get(server.url("/x")));
        EXPECT_FALSE(r.ok()) << status;
        EXPECT_EQ(r.status, status);
        EXPECT_EQ(r.body, "nope");
        // An error status makes ok() false but is no transport error, so the error text stays
        // empty.
        EXPECT_TRUE(r.error.empty()) << r.error;
    }
}

TEST(HttpSend, RedirectFollowedOrReturned) {
    LoopbackServer server;
    // Redirects to an absolute URL, which lets the second half compare the Location header with it
    // word for word.
    server.ServeRedirect("/old", server.url("/new"));
    server.ServeBody("/new", 200, "moved");

    const HttpResponse followed = Http::Send(Get(server.url("/old")));
    EXPECT_TRUE(followed.ok()) << followed.error;
    EXPECT_EQ(followed.body, "moved");
    EXPECT_EQ(followed.Header("Location"), std::nullopt) << "headers are those of the final response";

    HttpRequest request = Get(server.url("/old"));
    request.followRedirects = false;
    const HttpResponse kept = Http::Send(request);
    // With following switched off the 302 itself is the result: not ok, as it is no success
    // status, but no error either.
    EXPECT_FALSE(kept.ok());
    EXPECT_TRUE(kept.error.empty()) << kept.error;
    EXPECT_EQ(kept.status, 302);
    EXPECT_EQ(kept.Header("location"), server.url("/new"));
}

TEST(HttpSend, RedirectLoopIsBounded) {
    LoopbackServer server;
    server.ServeRedirect("/loop", "/loop");
    HttpRequest request = Get(server.url("/loop"));
    request.maxRedirects = 3;

    const HttpResponse r = Http::Send(request);

    // Running out of redirects counts as a failure, so the last 302 is not passed on as the
    // status.
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.error.empty());
    // The first request plus the three allowed redirects make four.
    EXPECT_EQ(server.requestCount(), 4u);
}

TEST(HttpSend, TransportFailuresGiveStatusZeroAndAReason) {
    LoopbackServer server;
    server.ServeRedirect("/to-file", "file:///etc/passwd");
    // Names the port the test server listens on, so a failure comes from the scheme being refused
    // and not from a closed port.
    server.ServeRedirect("/to-ftp", "ftp://127.0.0.1:" + std::to_string(server.port()) + "/x");
    std::string closedPort;
    {
        // Destroyed at the end of the block, which leaves a URL whose port no longer answers.
        LoopbackServer gone;
        closedPort = gone.url("/x");
    }
    const struct {
        const char* name;
        std::string url;
        bool schemeRefused;
    } cases[] = {
        {"file scheme", "file:///etc/passwd", true},
        {"ftp scheme", "ftp://127.0.0.1:" + std::to_string(server.port()) + "/x", true},
        {"redirect to file", server.url("/to-file"), true},
        {"redirect to ftp", server.url("/to-ftp"), true},
        {"connection refused", closedPort, false},
    };
    for (const auto& c : cases) {
        const HttpResponse r = Http::Send(Get(c.url));
        EXPECT_EQ(r.status, 0) << c.name;
        EXPECT_FALSE(r.ok()) << c.name;
        EXPECT_TRUE(r.body.empty()) << c.name;
        ASSERT_FALSE(r.error.empty()) << c.name;
        if (c.schemeRefused) {
            // The first letter is left out so that the text matches whether or not it is
            // capitalised.
            EXPECT_NE(r.error.find("nsupported protocol"), std::string::npos) << r.error;
        }
    }
    // Of the five rows only the two redirects touch this server, once each. Their second hop and
    // the direct file and ftp URLs are stopped in the client.
    EXPECT_EQ(server.requestCount(), 2u) << "only the redirecting requests reached a server";
}

TEST(HttpSend, PostsBodyWithContentType) {
    LoopbackServer server;
    // The route sends back the body and content type it was given, so the response shows what
    // arrived and the record below confirms it.
    server.ServeEcho("/echo");
    HttpRequest request = Get(server.url("/echo"));
    request.method = "POST";
    request.body = R"({"coins":12,"name":"vault"})";
    request.contentType = "application/json";

    const HttpResponse r = Http::Send(request);

    EXPECT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.body, request.body);
    EXPECT_EQ(r.Header("Content-Type"), "application/json");
    ASSERT_EQ(server.requestCount(), 1u);
    // Copied by value, so it stays valid even if requests() returns a temporary list.
    const auto recorded = server.requests()[0];
    EXPECT_EQ(recorded.method, "POST");
    EXPECT_EQ(recorded.body, request.body);
    EXPECT_EQ(recorded.Header("content-type"), "application/json");
}

TEST(HttpSend, HeaderInjectionIsRefusedBeforeSending) {
    LoopbackServer server;
    server.ServeBody("/x", 200, "ok");
    HttpRequest badValue = Get(server.url("/x"));
    // Sent as it is, the line break would end X-Note and make the rest a header of its own.
    badValue.headers = {{"X-Note", "a\r\nX-Admin: 1"}};
    HttpRequest badMethod = Get(server.url("/x"));
    // Here the method would complete a request line for another path before the real one follows.
    badMethod.method = "GET /admin HTTP/1.1\r\n";

    for (const HttpRequest& request : {badValue, badMethod}) {
        const HttpResponse r = Http::Send(request);
        EXPECT_EQ(r.status, 0);
        EXPECT_FALSE(r.error.empty());
    }
    // Both are rejected before sending; a status of 0 alone would not prove that.
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST(HttpSend, DecodesGzipOnlyWhenAskedFor) {
    static const char kGzip[] =
        "\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03\x4b\xce\xcf\x2d\x28\x4a\x2d\x2e\x4e\x4d\x51"
        "\xc8\x48\xcd\xc9\xc9\xd7\x51\x48\x46\x13\x01\x00\x3a\x71\xd1\x79\x22\x00\x00\x00";
    // The length is passed explicitly because the data contains zero bytes, at which the plain
    // constructor would stop. The - 1 drops the literal's own terminator.
    const std::string gzip(kGzip, sizeof kGzip - 1);
    LoopbackServer server;
    server.ServeBody("/z", 200, gzip, "application/octet-stream", {{"Content-Encoding", "gzip"}});

    const HttpResponse decoded = Http::Send(Get(server.url("/z")));
    EXPECT_TRUE(decoded.ok()) << decoded.error;
    EXPECT_EQ(decoded.body, "compressed hello, compressed hello");

    HttpRequest raw = Get(server.url("/z"));
    raw.acceptCompressed = false;
    // The server labels the body as gzip either way. Without acceptCompressed the client must hand
    // the bytes over untouched.
    EXPECT_EQ(Http::Send(raw).body, gzip);

    const auto recorded = server.requests();
    ASSERT_EQ(recorded.size(), 2u);
    // A missing header becomes an empty string here, so the check fails normally instead of
    // reading an empty optional.
    EXPECT_NE(recorded[0].Header("Accept-Encoding").value_or("").find("gzip"), std::string::npos);
    // Switching compression off removes the header altogether and does not send an empty one.
    EXPECT_EQ(recorded[1].Header("Accept-Encoding"), std::nullopt);
}

TEST(HttpSend, TimesOutOnStalledServer) {
    LoopbackServer server;
    server.ServeStall("/stall", "partial", 1000);
    HttpRequest request = Get(server.url("/stall"));
    request.timeoutSeconds = 0.5;

    const auto start = Clock::now();
    const HttpResponse r = Http::Send(request);

    EXPECT_EQ(r.status, 0);
    // Matches the word with or without a capital letter.
    EXPECT_NE(r.error.find("imeout"), std::string::npos) << r.error;
    // What had arrived before the timeout is thrown away, so a caller cannot mistake a fragment
    // for the whole body.
    EXPECT_TRUE(r.body.empty());
    EXPECT_LT(SecondsSince(start), 3.0);
}

TEST(HttpAsync, CallsBackOnAPoolThread) {
    LoopbackServer server;
    server.ServeBody("/hello", 200, "hi");
    std::promise<std::pair<HttpResponse, std::thread::id>> done;
    Http::SendAsync(Get(server.url("/hello")), [&done](HttpResponse r) {
        done.set_value({std::move(r), std::this_thread::get_id()});
    });

    auto future = done.get_future();
    // Asserting on the wait first keeps a callback that never comes from blocking the test in
    // get().
    ASSERT_EQ(future.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    auto [response, thread] = future.get();
    EXPECT_TRUE(response.ok()) << response.error;
    EXPECT_EQ(response.body, "hi");
    EXPECT_NE(thread, std::this_thread::get_id());
}

TEST(HttpAsync, ShutdownAbortsRequestsInFlightAndStillCallsBack) {
    LoopbackServer server;
    server.ServeStall("/stall", "x", 100);
    std::promise<HttpResponse> done;
    HttpRequest request = Get(server.url("/stall"));
    // Far longer than the 2 s allowed below, so only Shutdown can explain a quick end.
    request.timeoutSeconds = 20;
    Http::SendAsync(request, [&done](HttpResponse r) { done.set_value(std::move(r)); });
    // Shutdown must meet a request that is really in flight, not one still waiting in the queue.
    ASSERT_TRUE(server.WaitForRequests(1, std::chrono::seconds(5)));

    const auto start = Clock::now();
    Http::Shutdown();
    EXPECT_LT(SecondsSince(start), 2.0);
    auto future = done.get_future();
    // A wait of zero seconds is deliberate: the callback has to have run by the time Shutdown
    // returns.
    ASSERT_EQ(future.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    const HttpResponse r = future.get();
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.error.empty());

    // The pool starts again on the next call.
    server.ServeBody("/again", 200, "back");
    // A promise can be fulfilled only once, so the second request needs its own.
    std::promise<HttpResponse> again;
    Http::SendAsync(Get(server.url("/again")), [&again](HttpResponse r) { again.set_value(std::move(r)); });
    auto next = again.get_future();
    ASSERT_EQ(next.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_EQ(next.get().body, "back");
}

} // namespace

namespace {

// Compresses a string in one go. The true marks this as the last input, so the stream is finished
// properly; output may come in several pieces, hence the append, and returning true asks for more.
std::string Gzip(const std::string& plain) {
    std::string out;
    httplib::detail::gzip_compressor compressor;
    compressor.compress(plain.data(), plain.size(), true, [&](const char* data, size_t n) {
        out.append(data, n);
        return true;
    });
    return out;
}

} // namespace

// A small compressed body that inflates far beyond the limit fails cleanly; within it, it is read.
TEST(HttpSend, DecodedBodyIsLimited) {
    LoopbackServer server;
    const std::string bomb = Gzip(std::string(8 << 20, '\0'));
    // 8 MiB of zeros shrink to under 64 KiB, far below the 1 MiB limit of the first row. That row
    // can therefore fail only if the decoded bytes are counted.
    ASSERT_LT(bomb.size(), 64u << 10);
    server.ServeBody("/bomb", 200, bomb, "application/octet-stream", {{"Content-Encoding", "gzip"}});
    server.ServeBody("/plain", 200, std::string(300, 'p'));
    struct Row {
        const char* route;
        uint64_t limit;
        bool ok;
    };
    // Each route is tried below and above its size: 8 MiB decoded against 1 and 16 MiB, and 300
    // plain bytes against 299 and exactly 300, which is still allowed.
    const Row rows[] = {
        {"/bomb", 1 << 20, false}, {"/bomb", 16 << 20, true}, {"/plain", 299, false}, {"/plain", 300, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.route) + " limit " + std::to_string(row.limit));
        HttpRequest request = Get(server.url(row.route));
        request.maxBodyBytes = row.limit;
        const HttpResponse response = Http::Send(request);
        EXPECT_EQ(response.ok(), row.ok) << response.error;
        if (!row.ok) {
            // An oversized body is dropped entirely and not cut off at the limit.
            EXPECT_TRUE(response.body.empty());
            EXPECT_NE(response.error.find("larger than " + std::to_string(row.limit) + " bytes"),
                      std::string::npos)
                << response.error;
        }
    }
    EXPECT_EQ(HttpRequest{}.maxBodyBytes, HttpRequest::DefaultMaxBodyBytes);
}

namespace {

TEST(HttpSend, CancelFlagEndsAStalledRequestAsCancelled) {
    LoopbackServer server;
    server.ServeStall("/stall", "x", 100);
    HttpRequest request = Get(server.url("/stall"));
    request.timeoutSeconds = 20;
    // The flag sits behind a shared pointer, so raising it from this thread reaches the request
    // running on another.
    request.cancel = std::make_shared<std::atomic<bool>>(false);

    std::promise<HttpResponse> done;
    Http::SendAsync(request, [&done](HttpResponse r) { done.set_value(std::move(r)); });
    // Waits until the server has seen the request, so the flag interrupts a running transfer and
    // not a queued one.
    ASSERT_TRUE(server.WaitForRequests(1, std::chrono::seconds(5)));
    const auto start = Clock::now();
    request.cancel->store(true);
    auto future = done.get_future();
    ASSERT_EQ(future.wait_for(std::chrono::seconds(2)), std::future_status::ready);
    // The request's own timeout is 20 s, so an end within half a second can only come from the
    // flag.
    EXPECT_LT(SecondsSince(start), 0.5);
    const HttpResponse r = future.get();
    EXPECT_TRUE(r.cancelled);
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.error.empty());
    EXPECT_FALSE(r.ok());

    // Raised before the start: nothing is sent.
    const HttpResponse early = Http::Send(request);
    EXPECT_TRUE(early.cancelled);
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST(HttpSend, OversizedResponseHeadersFailTheRequest) {
    LoopbackServer server;
    // 70 * 1024 = 71680 bytes in one header with a body of a single byte, so the body limit plays
    // no part.
    server.ServeBody("/big", 200, "b", "text/plain", {{"X-Big", std::string(70 << 10, 'h')}});
    const HttpResponse r = Http::Send(Get(server.url("/big")));
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find("headers larger than"), std::string::npos) << r.error;
}

} // namespace
