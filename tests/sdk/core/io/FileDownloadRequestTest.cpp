#include "sdk/core/io/FileDownloadRequest.h"

#include "engine/io/Application.h"
#include "engine/io/FileSystem.h"
#include "sdk/core/host/Application.h"
#include "sdk/core/host/ThreadUtility.h"
#include "sdk/core/io/FileDownloaderStatusCode.h"
#include "sdk/core/io/FileUtility.h"
#include "tests/sdk/core/logging/PlainLog.h"
#include "tests/testkit/LogCapture.h"
#include "tests/testkit/LoopbackServer.h"
#include "tests/testkit/TempDir.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Velmora::Utility::TargetDirectory;
using Velmora::Utility::ThreadUtility;
using Velmora::Web::FileDownloaderStatusCode;
using Velmora::Web::FileDownloadRequest;

// What the main thread saw of one download.
struct Outcome {
    std::vector<std::string> events;
    bool allOnMain = true;
    std::vector<float> progress;
};

class FileDownloadRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::Configure({root / "content", root / "data"});
        Velmora::Host::Application::CacheRuntimeValues();
        data = Velmora::Host::Application::PersistentDataPath();
        ThreadUtility::ResetForTests();
        ThreadUtility::SetMainThreadId();
        ThreadUtility::InvokeAwaitingCallbacks();
    }
    void TearDown() override {
        ThreadUtility::ResetForTests();
        Engine::Application::Configure({});
        Velmora::Host::Application::ResetForTests();
    }

    // Starts the download with its events sent to the main thread, and plays the main thread's
    // dispatcher until the download has executed.
    Outcome Run(FileDownloadRequest& request, const std::function<void()>& whileRunning = {}) {
        Outcome out;
        auto note = [&out](const char* name) {
            out.events.push_back(name);
            out.allOnMain = out.allOnMain && ThreadUtility::IsMainThread();
        };
        request.SetDispatchEventsInMainThread(true);
        request.Succeded().Add([note] { note("succeded"); });
        request.Failed().Add([note] { note("failed"); });
        request.Executed().Add([note] { note("executed"); });
        request.DownloadProgressChangedTo().Add([&out](float p) { out.progress.push_back(p); });
        request.StartDownload();
        if (whileRunning) whileRunning();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::find(out.events.begin(), out.events.end(), "executed") == out.events.end() &&
               std::chrono::steady_clock::now() < deadline) {
            ThreadUtility::InvokeAwaitingCallbacks();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return out;
    }

    std::optional<std::string> Read(const std::string& relative) const {
        return Engine::FileSystem::ReadFile(data / relative);
    }

    SdkCoreTests::PlainLog plain;
    Testkit::LogCapture log;
    Testkit::LoopbackServer server;
    Testkit::TempDir root;
    fs::path data;
};

TEST_F(FileDownloadRequestTest, OutcomesOfTheServerAndTheDestination) {
    server.ServeBody("/ok/file.bin", 200, "new body");
    server.ServeBody("/missing/file.bin", 404, "nope");
    server.ServeBody("/busy/file.bin", 503, "later");
    server.ServeStall("/stall/file.bin", "part", 100);
    server.ServeSlow("/slow/file.bin", std::string(4000, 's'), 1000, std::chrono::milliseconds(300));
    struct Row {
        const char* name;
        const char* route;
        std::optional<std::string> existing;
        bool overwrite;
        int timeout;
        int status;
        std::optional<std::string> file; // what the destination holds afterwards
    };
    const Row rows[] = {
        {"ok", "/ok/file.bin", std::nullopt, false, 5000, FileDownloaderStatusCode::Success, "new body"},
        {"404", "/missing/file.bin", std::nullopt, false, 5000, FileDownloaderStatusCode::BadWebRequest,
         std::nullopt},
        {"503", "/busy/file.bin", std::nullopt, false, 5000, FileDownloaderStatusCode::ServerError,
         std::nullopt},
        {"kept", "/ok/file.bin", "old", false, 5000, FileDownloaderStatusCode::FileAlreadyExist, "old"},
        {"replaced", "/ok/file.bin", "old", true, 5000, FileDownloaderStatusCode::Success, "new body"},
        {"404 keeps", "/missing/file.bin", "old", true, 5000, FileDownloaderStatusCode::BadWebRequest, "old"},
        {"stalled", "/stall/file.bin", std::nullopt, false, 500, FileDownloaderStatusCode::Timeout,
         std::nullopt},
        // Slower in total than its time-out, but it keeps making progress.
        {"slow", "/slow/file.bin", std::nullopt, false, 500, FileDownloaderStatusCode::Success,
         std::string(4000, 's')},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string dir = "case" + std::to_string(index++);
        if (row.existing) {
            ASSERT_TRUE(Velmora::Utility::FileUtility::WriteTextFile(dir + "/file.bin", *row.existing,
                                                                     TargetDirectory::PersistentDataPath));
        }
        const size_t requestsBefore = server.requestCount();
        FileDownloadRequest request(server.url(row.route), dir + "/file.bin",
                                    TargetDirectory::PersistentDataPath, row.timeout);
        request.SetOverwriteIfExists(row.overwrite);
        Outcome out = Run(request);

        EXPECT_EQ(request.StatusCode(), row.status);
        EXPECT_TRUE(request.Completed());
        const char* verdict = row.status == FileDownloaderStatusCode::Success ? "succeded" : "failed";
        EXPECT_EQ(out.events, (std::vector<std::string>{verdict, "executed"}));
        EXPECT_TRUE(out.allOnMain);
        EXPECT_EQ(Read(dir + "/file.bin"), row.file);
        EXPECT_EQ(Engine::FileSystem::List(data / dir).size(), row.file ? 1u : 0u); // no part file left
        if (row.status == FileDownloaderStatusCode::FileAlreadyExist) {
            EXPECT_EQ(server.requestCount(), requestsBefore); // refused before anything was sent
            EXPECT_EQ(request.Error(),
                      "Destination target file (" + (data / dir / "file.bin").string() +
                          ") exists. Set OverwriteIfExists to true, if you want to enable file overwrites.");
        }
        if (row.status == FileDownloaderStatusCode::Timeout) {
            EXPECT_EQ(request.Error(), "Request timed out.");
        }
        if (row.status == FileDownloaderStatusCode::Success) {
            ASSERT_FALSE(out.progress.empty());
            EXPECT_FLOAT_EQ(out.progress.back(), 1.f);
            EXPECT_FLOAT_EQ(request.DownloadProgress(), 1.f);
        }
    }
}

TEST_F(FileDownloadRequestTest, CancelAndNamingFromTheUrl) {
    server.ServeStall("/stall/held.bin", "part", 100);
    FileDownloadRequest request(server.url("/stall/held.bin?v=2"), TargetDirectory::PersistentDataPath);
    EXPECT_EQ(request.DestinationPath(), (data / "held.bin").string());
    Outcome out = Run(request, [&] {
        ASSERT_TRUE(server.WaitForRequests(1, std::chrono::seconds(5)));
        request.CancelDownload();
    });
    EXPECT_EQ(request.StatusCode(), FileDownloaderStatusCode::WebRequestCanceled);
    EXPECT_EQ(request.Error(), "Request has been cancelled.");
    EXPECT_EQ(out.events, (std::vector<std::string>{"failed", "executed"}));
    EXPECT_FALSE(fs::exists(data / "held.bin"));

    // A path that leaves the data directory is refused before anything is sent.
    FileDownloadRequest escaping(server.url("/stall/held.bin"), "../outside.bin",
                                 TargetDirectory::PersistentDataPath);
    Outcome refused = Run(escaping);
    EXPECT_EQ(escaping.StatusCode(), FileDownloaderStatusCode::BadWebRequest);
    EXPECT_EQ(refused.events, (std::vector<std::string>{"failed", "executed"}));
    EXPECT_EQ(server.requestCount(), 1u);
}

// Destinations that name the data directory itself: refused before anything is sent, and nothing is
// written beside the data directory.
TEST_F(FileDownloadRequestTest, DestinationThatIsTheTargetRootIsRefused) {
    server.ServeBody("/files/", 200, "whole body");
    struct Row {
        const char* name;
        std::function<std::unique_ptr<FileDownloadRequest>()> make;
    };
    const Row rows[] = {
        {"URL ending in /",
         [&] {
             return std::make_unique<FileDownloadRequest>(server.url("/files/"),
                                                          TargetDirectory::PersistentDataPath);
         }},
        {"URL ending in / before a query",
         [&] {
             return std::make_unique<FileDownloadRequest>(server.url("/files/?v=1"),
                                                          TargetDirectory::PersistentDataPath);
         }},
        {"empty path",
         [&] {
             return std::make_unique<FileDownloadRequest>(server.url("/files/"), "",
                                                          TargetDirectory::PersistentDataPath);
         }},
        {"dot",
         [&] {
             return std::make_unique<FileDownloadRequest>(server.url("/files/"), ".",
                                                          TargetDirectory::PersistentDataPath);
         }},
        {"dot slash",
         [&] {
             return std::make_unique<FileDownloadRequest>(server.url("/files/"), "./",
                                                          TargetDirectory::PersistentDataPath);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto before = root.Snapshot();
        auto request = row.make();
        request->SetOverwriteIfExists(true);
        Outcome out = Run(*request);
        EXPECT_EQ(request->StatusCode(), FileDownloaderStatusCode::BadWebRequest);
        EXPECT_EQ(request->Error().rfind("Invalid download destination", 0), 0u) << request->Error();
        EXPECT_EQ(out.events, (std::vector<std::string>{"failed", "executed"}));
        EXPECT_EQ(server.requestCount(), 0u);
        EXPECT_EQ(root.Snapshot(), before);
    }
}

// Without a Content-Length the bytes are still reported, and a finished download is at 1.
TEST_F(FileDownloadRequestTest, UnknownLengthReportsBytesAndEndsAtOne) {
    const std::string body(300 * 1024, 'c');
    server.Get("/chunked.bin", [body](const httplib::Request&, httplib::Response& response) {
        response.set_chunked_content_provider(
            "application/octet-stream", [body](size_t offset, httplib::DataSink& sink) {
                if (offset < body.size()) {
                    sink.write(body.data() + offset, std::min<size_t>(16384, body.size() - offset));
                } else {
                    sink.done();
                }
                return true;
            });
    });
    FileDownloadRequest request(server.url("/chunked.bin"), TargetDirectory::PersistentDataPath);
    int changes = 0;
    request.DownloadProgressChanged().Add([&changes] { ++changes; });
    Outcome out = Run(request);
    EXPECT_EQ(request.StatusCode(), FileDownloaderStatusCode::Success);
    EXPECT_GE(changes, 4); // every 64 KiB, then the end
    EXPECT_EQ(request.DownloadedBytes(), body.size());
    EXPECT_EQ(out.progress, std::vector<float>{1.f});
    EXPECT_FLOAT_EQ(request.DownloadProgress(), 1.f);
    EXPECT_EQ(Read("chunked.bin"), body);
}

TEST_F(FileDownloadRequestTest, ResponseHeadersOfTheFinishedDownload) {
    server.ServeBody("/logo", 200, "png", "image/png");
    server.ServeRedirect("/go", "/logo", 302, {{"Content-Type", "text/html"}});
    FileDownloadRequest request(server.url("/go"), "logo", TargetDirectory::PersistentDataPath);
    EXPECT_TRUE(request.ResponseHeaders().empty());
    Run(request);
    ASSERT_EQ(request.StatusCode(), FileDownloaderStatusCode::Success) << request.Error();
    EXPECT_EQ(request.GetResponseHeader("CONTENT-TYPE"), "image/png");
    EXPECT_FALSE(request.ResponseHeaders().empty());
}

TEST(FileDownloaderStatusCodeTest, HttpStatusesAndMessages) {
    const std::pair<long, int> rows[] = {{0, 400},   {199, 400}, {200, 0},   {299, 0},  {304, 400},
                                         {404, 400}, {500, 500}, {599, 500}, {600, 400}};
    for (auto [http, code] : rows)
        EXPECT_EQ(FileDownloaderStatusCode::AnalyzeHttpStatusCode(http), code) << http;
    EXPECT_EQ(FileDownloaderStatusCode::GetMessage(2), "Request timed out.");
    EXPECT_EQ(FileDownloaderStatusCode::GetMessage(3), std::nullopt);
}

} // namespace
