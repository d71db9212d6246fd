/*
 * Downloads files from a local loopback server into a temporary folder and checks the result, the
 * file contents and what is left on disk. Each test sets up routes on the fixture's server, builds
 * a request for one of them, runs it and then lists the folder. The rule behind most checks is
 * that a destination changes only when the transfer succeeds: a failed, cancelled or oversized
 * download leaves neither a partial file nor a damaged older one. Limits on time and size are
 * tested from both sides, with a transfer that breaks them and one that stays within.
 */
#include "engine/net/Http.h"
#include "tests/testkit/LoopbackServer.h"
#include "tests/testkit/TempDir.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;
using Engine::DownloadFailure;
using Engine::DownloadRequest;
using Engine::DownloadResult;
using Engine::Http;
using Testkit::LoopbackServer;
using Clock = std::chrono::steady_clock;

// Uses the steady clock, so a change of the system time during a test cannot distort the measured
// span.
double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Gives each test its own server and folder, so routes, request counts and files never carry over
// from one to the next.
class Download : public ::testing::Test {
protected:
    fs::path Path(const std::string& name) const { return dir_ / name; }

    // The 5 s stall limit keeps a hung transfer from blocking the run. Tests about timing set
    // shorter limits of their own.
    DownloadRequest Request(const std::string& path, const std::string& file) const {
        DownloadRequest r;
        r.url = server_.url(path);
        r.destination = Path(file);
        r.stallSeconds = 5;
        return r;
    }

    // Binary mode keeps the bytes as they are on platforms that translate line ends. A file that
    // cannot be opened reads as an empty string, so absence has to be checked through Files or
    // fs::exists.
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Everything in the folder: a failed download must not leave its partial file behind.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        // Looks at the top level only: a file in sub/dir shows up as "sub".
        for (const auto& e : fs::directory_iterator(dir_.path()))
            names.push_back(e.path().filename().string());
        // Directory order is unspecified; sorting lets tests compare with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }

    LoopbackServer server_;
    Testkit::TempDir dir_;
};

// Pseudo-random bytes from a fixed seed: the same on each run, and with zeros and line breaks
// among them, so text handling or a cut at a zero byte would show.
std::string Payload(size_t size) {
    std::string s(size, '\0');
    std::mt19937 gen(7);
    for (char& c : s)
        c = static_cast<char>(gen());
    return s;
}

TEST_F(Download, WritesFileAndReportsProgressOnTheCallingThread) {
    const std::string payload = Payload(300 * 1024);
    server_.ServeBody("/file.bin", 200, payload, "application/octet-stream");
    server_.ServeRedirect("/latest", "/file.bin");
    // Neither sub nor dir exists yet, so the download has to create the folders.
    DownloadRequest request = Request("/latest", "sub/dir/file.bin");
    std::vector<std::pair<uint64_t, uint64_t>> progress;
    bool otherThread = false;
    const auto caller = std::this_thread::get_id();
    request.onProgress = [&](uint64_t received, uint64_t total) {
        progress.emplace_back(received, total);
        // Collected with |= so that a single call from another thread is remembered, whatever the
        // later ones do.
        otherThread |= std::this_thread::get_id() != caller;
    };

    const DownloadResult r = Http::Download(request);

    EXPECT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.bytes, payload.size());
    EXPECT_EQ(Read(request.destination), payload);
    EXPECT_EQ(Files(), std::vector<std::string>{"sub"});
    EXPECT_EQ(fs::directory_iterator(Path("sub/dir"))->path().filename(), "file.bin");
    ASSERT_GE(progress.size(), 2u);
    EXPECT_FALSE(otherThread);
    // Strict growth means that no call repeats a count and that the redirect does not restart it.
    for (size_t i = 1; i < progress.size(); ++i)
        EXPECT_GT(progress[i].first, progress[i - 1].first);
    // The final call reports the whole file: 300 * 1024 = 307200 bytes received out of 307200.
    EXPECT_EQ(progress.back(), std::make_pair(uint64_t(payload.size()), uint64_t(payload.size())));
}

TEST_F(Download, ErrorStatusLeavesNoFileAndKeepsAnExistingOne) {
    for (int status : {404, 503}) {
        for (bool existing : {false, true}) {
            const std::string name = "f" + std::to_string(status) + (existing ? "-old" : "-new");
            if (existing) dir_.Write(name, "previous");
            server_.ServeBody("/" + name, status, std::string(5000, 'e'));

            const DownloadResult r = Http::Download(Request("/" + name, name));

            EXPECT_FALSE(r.ok()) << name;
            EXPECT_EQ(r.status, status) << name;
            EXPECT_EQ(r.failure, DownloadFailure::HttpStatus) << name;
            // The server did send a 5000 byte error page, but none of it counts as downloaded.
            EXPECT_EQ(r.bytes, 0u) << name;
            if (existing) {
                EXPECT_EQ(Read(Path(name)), "previous") << name;
            } else {
                EXPECT_FALSE(fs::exists(Path(name))) << name;
            }
        }
    }
    // Of the four names only the two files that were there beforehand remain, still without any
    // partial file next to them.
    EXPECT_EQ(Files(), (std::vector<std::string>{"f404-old", "f503-old"}));
}

TEST_F(Download, BrokenTransfersLeaveNoFile) {
    server_.Get("/cut", [](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(10000, "application/octet-stream",
                                 [](size_t, size_t, httplib::DataSink& sink) {
                                     sink.write("0123456789", 10);
                                     return false; // drop the connection short of the announced length
                                 });
    });
    // Refusing the file scheme in the request's own URL is not enough; a server could still lead
    // there by a redirect, so both ways are tried.
    server_.ServeRedirect("/to-file", "file:///etc/passwd");
    std::string refused;
    {
        // The server lives only in this block. Once it is gone its URL names a port where nobody
        // listens.
        LoopbackServer gone;
        refused = gone.url("/x");
    }
    const struct {
        const char* name;
        std::string url;
    } cases[] = {
        {"cut short", server_.url("/cut")},
        {"connection refused", refused},
        {"file scheme", "file:///etc/passwd"},
        {"redirect to file", server_.url("/to-file")},
    };
    for (const auto& c : cases) {
        // The "/" is a filler replaced on the next line; only the destination and stall limit of
        // the helper are wanted.
        DownloadRequest request = Request("/", "out.bin");
        request.url = c.url;
        const DownloadResult r = Http::Download(request);
        EXPECT_FALSE(r.ok()) << c.name;
        EXPECT_EQ(r.failure, DownloadFailure::Transport) << c.name << ": " << r.error;
        EXPECT_FALSE(r.error.empty()) << c.name;
    }
    // The cases share one destination, so a partial file left by any of them would still be here.
    EXPECT_TRUE(Files().empty());
}

TEST_F(Download, StallWatchdogAbortsButASteadyTrickleCompletes) {
    server_.ServeStall("/stall", std::string(1000, 's'), 100000);
    dir_.Write("kept.bin", "previous");
    DownloadRequest stalled = Request("/stall", "kept.bin");
    stalled.stallSeconds = 0.4;

    const auto start = Clock::now();
    const DownloadResult r = Http::Download(stalled);

    // Hitting the stall limit is a timeout and must not be reported as a cancellation by the
    // caller.
    EXPECT_EQ(r.failure, DownloadFailure::Timeout) << r.error;
    EXPECT_FALSE(r.cancelled);
    EXPECT_LT(SecondsSince(start), 3.0);
    // Having the old content intact rules out truncating the destination before the transfer has
    // succeeded.
    EXPECT_EQ(Read(Path("kept.bin")), "previous");

    // Each pause is shorter than the watchdog, the whole transfer longer.
    const std::string payload = Payload(600);
    // 600 bytes in pieces of 100 with 150 ms between them take at least 0.75 s, well over the 0.4
    // s limit, yet no single gap reaches it.
    server_.ServeSlow("/slow", payload, 100, std::chrono::milliseconds(150));
    DownloadRequest slow = Request("/slow", "slow.bin");
    slow.stallSeconds = 0.4;
    const DownloadResult done = Http::Download(slow);
    EXPECT_TRUE(done.ok()) << done.error;
    EXPECT_EQ(Read(Path("slow.bin")), payload);
    EXPECT_EQ(Files(), (std::vector<std::string>{"kept.bin", "slow.bin"}));
}

TEST_F(Download, TotalTimeoutAborts) {
    // Ten pieces 100 ms apart need about 1 s. The gaps stay far below the 5 s stall limit, so only
    // the total timeout of 0.4 s can end this.
    server_.ServeSlow("/slow", Payload(1000), 100, std::chrono::milliseconds(100));
    DownloadRequest request = Request("/slow", "slow.bin");
    request.timeoutSeconds = 0.4;

    const DownloadResult r = Http::Download(request);

    EXPECT_EQ(r.failure, DownloadFailure::Timeout) << r.error;
    EXPECT_TRUE(Files().empty());
}

TEST_F(Download, CancelMidTransfer) {
    server_.ServeStall("/stall", std::string(1000, 'c'), 100000);
    DownloadRequest request = Request("/stall", "c.bin");
    request.cancel = std::make_shared<std::atomic<bool>>(false);
    // The lambda holds its own pointer to the flag. Waiting for the first received bytes makes
    // sure that the transfer is under way when the flag goes up.
    request.onProgress = [flag = request.cancel](uint64_t received, uint64_t) {
        if (received > 0) flag->store(true);
    };

    const auto start = Clock::now();
    const DownloadResult r = Http::Download(request);

    EXPECT_TRUE(r.cancelled);
    EXPECT_EQ(r.failure, DownloadFailure::Cancelled);
    EXPECT_FALSE(r.ok());
    EXPECT_LT(SecondsSince(start), 2.0) << "the stall watchdog (5 s) must not be what ended it";
    EXPECT_TRUE(Files().empty());
}

TEST_F(Download, ThrowingProgressCallbackPropagatesAndLeavesNoFile) {
    server_.ServeBody("/f", 200, Payload(1000), "application/octet-stream");
    DownloadRequest request = Request("/f", "f.bin");
    request.onProgress = [](uint64_t, uint64_t) { throw std::runtime_error("boom"); };

    // The exception reaches the caller as it is and is not turned into a failed result; the
    // cleanup has to happen on that way out too.
    EXPECT_THROW(Http::Download(request), std::runtime_error);
    EXPECT_TRUE(Files().empty());
}

TEST_F(Download, ExistingDestinationNeedsOverwrite) {
    server_.ServeBody("/f", 200, "fresh", "application/octet-stream");
    dir_.Write("f.txt", "previous");
    DownloadRequest request = Request("/f", "f.txt");
    // Has to be switched off by hand: the other tests download onto existing files with the
    // default and are not refused.
    request.overwrite = false;

    const DownloadResult refused = Http::Download(request);
    EXPECT_EQ(refused.failure, DownloadFailure::DestinationExists);
    EXPECT_FALSE(refused.error.empty());
    // The destination is checked before anything is sent, so a refusal costs no request.
    EXPECT_EQ(server_.requestCount(), 0u);
    EXPECT_EQ(Read(Path("f.txt")), "previous");

    request.overwrite = true;
    const DownloadResult replaced = Http::Download(request);
    EXPECT_TRUE(replaced.ok()) << replaced.error;
    EXPECT_EQ(Read(Path("f.txt")), "fresh");
    EXPECT_EQ(Files(), std::vector<std::string>{"f.txt"});
}

TEST_F(Download, AsyncReportsOnAPoolThread) {
    server_.ServeBody("/f", 200, "async body", "application/octet-stream");
    // Carries the result and the thread's id back to the test, which may look at them only after
    // the wait below.
    std::promise<std::pair<DownloadResult, std::thread::id>> done;
    Http::DownloadAsync(Request("/f", "a.txt"), [&done](DownloadResult r) {
        done.set_value({std::move(r), std::this_thread::get_id()});
    });

    auto future = done.get_future();
    ASSERT_EQ(future.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    auto [result, thread] = future.get();
    EXPECT_TRUE(result.ok()) << result.error;
    // The callback runs on another thread, in contrast to onProgress of the blocking call.
    EXPECT_NE(thread, std::this_thread::get_id());
    EXPECT_EQ(Read(Path("a.txt")), "async body");
}

} // namespace

TEST_F(Download, StopsAtItsMaximumSizeAndLeavesNoFile) {
    server_.ServeBody("/big", 200, Payload(200000));
    // One byte too few tests the exact edge, 1000 a transfer that must be stopped early.
    for (const uint64_t limit : {uint64_t{199999}, uint64_t{1000}}) {
        DownloadRequest r = Request("/big", "big.bin");
        r.maxBytes = limit;
        const DownloadResult result = Http::Download(r);
        EXPECT_EQ(result.failure, Engine::DownloadFailure::TooLarge) << limit;
        EXPECT_LE(result.bytes, limit);
        EXPECT_TRUE(Files().empty());
    }
    DownloadRequest r = Request("/big", "big.bin");
    // The limit is inclusive: a file of exactly maxBytes bytes is accepted.
    r.maxBytes = 200000;
    EXPECT_TRUE(Http::Download(r).ok());
}

namespace {

TEST_F(Download, KeepsTheHeadersOfTheFinalResponseOnly) {
    server_.ServeBody("/logo", 200, "png", "image/png", {{"X-Final", "1"}});
    server_.ServeRedirect("/go", "/logo", 302, {{"Content-Type", "text/html"}, {"X-Hop", "1"}});
    // An empty content type makes the server send no such header, which must read as missing and
    // not as an empty value.
    server_.ServeBody("/bare", 200, "raw", "");
    const DownloadResult r = Http::Download(Request("/go", "logo"));
    ASSERT_TRUE(r.ok()) << r.error;
    // Header names match without regard to case, and the image type replaces the text/html of the
    // redirect.
    EXPECT_EQ(r.Header("content-type"), "image/png");
    EXPECT_EQ(r.Header("X-FINAL"), "1");
    EXPECT_EQ(r.Header("X-Hop"), std::nullopt);
    EXPECT_EQ(r.Header("Location"), std::nullopt);

    const DownloadResult bare = Http::Download(Request("/bare", "bare"));
    ASSERT_TRUE(bare.ok()) << bare.error;
    EXPECT_EQ(bare.Header("Content-Type"), std::nullopt);
    EXPECT_EQ(Read(Path("bare")), "raw");

    // The header alone is 70 * 1024 = 71680 bytes while the body is a single one, so TooLarge can
    // only come from the headers.
    server_.ServeBody("/big", 200, "b", "text/plain", {{"X-Big", std::string(70 << 10, 'h')}});
    const DownloadResult big = Http::Download(Request("/big", "big"));
    EXPECT_EQ(big.failure, DownloadFailure::TooLarge) << big.error;
    // Checked by name, since the two downloads above left their files in the folder.
    EXPECT_FALSE(fs::exists(Path("big")));
}

} // namespace
