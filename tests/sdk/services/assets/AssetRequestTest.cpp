/*
 * Runs single downloads and file loads on request objects the tests build themselves, with no
 * resource configured. A file download fetches one address into the data directory, picks the
 * extension from the reply and writes a record beside the file under the bare name. A texture
 * request sits on top: the loader either fills it from disk before returning or gives it a file
 * download whose end comes in while frames are pumped. Both kinds end once, and later starts,
 * finishes or failures must leave the first result alone. Status codes checked here are the
 * service's own numbers, not HTTP statuses.
 */
#include "sdk/services/assets/AssetFileDownloadRequest.h"
#include "sdk/services/assets/AssetsResourcesLoader.h"
#include "tests/sdk/services/assets/AssetsFixture.h"

#include <optional>
#include <stdexcept>
#include <vector>

namespace AssetsTests {
namespace {

class AssetRequestTest : public AssetsFixture {
protected:
    void SetUp() override {
        // The base registers the types first, because starting the locator needs them.
        AssetsFixture::SetUp();
        // An empty node names no resources. A fatal failure in here makes GoogleTest skip the test
        // body.
        StartWith("{}");
    }
    // Runs one download to its end; whether it succeeded.
    std::optional<bool> Download(const std::shared_ptr<AssetFileDownloadRequest>& request) {
        // Stays empty until one callback runs, so a download that hangs equals neither true nor
        // false and also fails the tests that expect a failure.
        std::optional<bool> outcome;
        request->StartDownload({}, [&](IAssetFileDownloadRequest*) { outcome = true; },
                               [&](IAssetFileDownloadRequest*) { outcome = false; });
        EXPECT_TRUE(Pump([&] { return outcome.has_value(); }));
        return outcome;
    }
};

// The answer's Content-Type decides the extension: exact, whole value; a redirect's own type does not count.
TEST_F(AssetRequestTest, ContentTypeGivesTheExtension) {
    struct Row {
        const char* contentType;
        const char* extension;
    };
    // The charset row and the upper-case row get no extension although their types are known in
    // plain form, and the download still succeeds.
    const Row rows[] = {{"video/mp4", ".mp4"},   {"text/html", ".html"}, {"image/png", ".png"},
                        {"image/gif", ".gif"},   {"image/jpg", ".jpg"},  {"image/jpeg", ".jpg"},
                        {"text/html; charset=utf-8", ""}, {"IMAGE/PNG", ""}, {"application/octet-stream", ""},
                        {"", ""}};
    int i = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.contentType);
        const std::string path = "/f" + std::to_string(i);
        // The increment comes after the path has used the number, so both share it: the first row
        // pairs "/f0" with "Temp/file_0".
        const std::string bare = "Temp/file_" + std::to_string(i++);
        server.ServeBody(path, 200, "body", row.contentType);
        auto request = AssetFileDownloadRequest::Create(server.url(path), bare, 3, 5000);
        ASSERT_EQ(Download(request), true);
        EXPECT_EQ(request->DownloadedFileLocation(), bare + row.extension);
        EXPECT_TRUE(Exists(bare + row.extension));
        // The record keeps the bare name whatever the extension, so it can be found without
        // knowing the type: the first row leaves Temp/file_0.mp4 and Temp/file_0.meta.
        const auto meta = Cache::LoadFileMeta(bare + ".meta");
        ASSERT_TRUE(meta);
        EXPECT_EQ(meta->fileExtension, row.extension);
        // An empty Content-Type is recorded as no type at all, not as an empty string.
        EXPECT_EQ(meta->mimeType, *row.contentType ? std::optional<std::string>(row.contentType) : std::nullopt);
    }

    server.ServeBody("/final", 200, "png", "image/png");
    // The hop claims text/html, so counting its type would leave logo_123.html instead of
    // logo_123.png.
    server.ServeRedirect("/hop", server.url("/final"), 302, {{"Content-Type", "text/html"}});
    auto redirected = AssetFileDownloadRequest::Create(server.url("/hop"), "Temp/logo_123", 5, 5000);
    ASSERT_EQ(Download(redirected), true);
    EXPECT_TRUE(redirected->IsSuccessful());
    // Success is 0 in the service's codes; the HTTP 200 is not passed on.
    EXPECT_EQ(redirected->StatusCode(), 0);
    EXPECT_TRUE(Exists("Temp/logo_123.png"));
    EXPECT_FALSE(Exists("Temp/logo_123"));
    // This path is absolute and includes the extension, while DownloadedFileLocation is relative
    // to the data directory.
    EXPECT_EQ(redirected->DestinationPath(), (Data() / "Temp/logo_123.png").string());
    const auto meta = Cache::LoadFileMeta("Temp/logo_123.meta");
    ASSERT_TRUE(meta);
    // The version handed to Create goes into the record unchanged.
    EXPECT_EQ(meta->fileVersion, 5u);
    EXPECT_EQ(meta->mimeType, "image/png");
    EXPECT_EQ(meta->fileExtension, ".png");
    // Nothing but the pair is left: the download's partial sibling is gone.
    EXPECT_EQ(Cache::ScanDirectory("Temp").unnamed, std::vector<std::string>{});
}

TEST_F(AssetRequestTest, AFailedDownloadKeepsTheEntryAtItsTarget) {
    // Version 1 is cached while the download asks for version 2 under the same name, so a failure
    // that cleaned up its target would lose a usable file.
    Cached("Temp/kept_1", 1, ".png", "old");
    server.ServeBody("/missing", 404, "no", "text/plain");
    auto request = AssetFileDownloadRequest::Create(server.url("/missing"), "Temp/kept_1", 2, 5000);
    ASSERT_EQ(Download(request), false);
    // The server's 404 is reported as the general bad request code, not under its own number.
    EXPECT_EQ(request->StatusCode(), AssetsRequestStatusCode::BadWebRequest);
    EXPECT_TRUE(Cache::IsCachedVersionUpToDate("Temp/kept_1", 1));
    EXPECT_EQ(Cache::ScanDirectory("Temp").unnamed, std::vector<std::string>{});
}

TEST_F(AssetRequestTest, ADownloadStartsOnce) {
    server.ServeBody("/a", 200, "a", "text/html");
    auto request = AssetFileDownloadRequest::Create(server.url("/a"), "Temp/a_1", 1, 5000);
    request->StartDownload();
    // The second call comes while the first download is pending, the one after the pump when it is
    // done. They log different messages, and the server sees one request in total.
    request->StartDownload();
    EXPECT_TRUE(log.Contains("The download process has already been started"));
    ASSERT_TRUE(Pump([&] { return request->IsDone(); }));
    request->StartDownload();
    EXPECT_TRUE(log.Contains("The download process has already been finalized."));
    EXPECT_EQ(server.requestCount(), 1u);

    auto never = AssetFileDownloadRequest::Create(server.url("/a"), "Temp/b_1", 1, 5000);
    // Finalizing before any start already makes the request done, so the start after it sends
    // nothing and the status stays 0.
    never->Finalize(true);
    never->StartDownload();
    EXPECT_EQ(never->StatusCode(), 0);
    EXPECT_EQ(server.requestCount(), 1u);
}

// A request type the loader does not handle, needed to reach its exception.
class OtherRequest : public AssetRequest {};

TEST_F(AssetRequestTest, FinishAndProgress) {
    auto request = std::make_shared<TextureRequest>();
    std::vector<float> progress;
    int finished = 0;
    request->ProgressUpdated().Add([&](ITextureRequest& r) { progress.push_back(r.Progress()); });
    request->Finished().Add([&](ITextureRequest&) { ++finished; });
    request->SetProgress(0.5f);
    // No error was set beforehand, so Finish supplies the default text and code itself.
    request->Finish(false);
    EXPECT_EQ(request->Error(), "Unknown texture request error.");
    EXPECT_EQ(request->StatusCode(), AssetsRequestStatusCode::UnknownError);
    EXPECT_TRUE(request->IsDone());
    // Finish moves progress to 1 even on failure, so listeners see 0.5 and then 1.
    EXPECT_EQ(progress, (std::vector<float>{0.5f, 1.f}));
    EXPECT_EQ(finished, 1);
    request->Finish(true);
    EXPECT_FALSE(request->IsSuccessful()) << "a done request ignores Finish";
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(log.Contains("Asset request finished with an unknown error."));

    auto other = std::make_shared<OtherRequest>();
    try {
        AssetsResourcesLoader::LoadResourceFromFile(other, "x", Velmora::Utility::TargetDirectory::PersistentDataPath);
        ADD_FAILURE() << "no throw";
    } catch (const Velmora::ArgumentException& e) {
        // The runtime type name is written with dots in place of the double colons.
        EXPECT_STREQ(e.what(), "Unsupported AssetRequest type: AssetsTests.(anonymous namespace).OtherRequest.");
    }
    // The type is refused before the state changes, so the request is left as it was.
    EXPECT_EQ(other->State(), AssetRequestState::Idle);
}

TEST_F(AssetRequestTest, ATextureThatDoesNotDecodeFailsWithStatus200) {
    Write(Data() / "Temp/bad.png", "not an image");
    Write(Data() / "Temp/good.png", Png(5));
    auto bad = std::make_shared<TextureRequest>();
    AssetsResourcesLoader::LoadResourceFromFile(bad, "Temp/bad.png", Velmora::Utility::TargetDirectory::PersistentDataPath);
    // Loading a texture from disk completes inside the call, so no frames are pumped.
    EXPECT_TRUE(bad->IsDone());
    // This 200 is the service's code for a failed load into memory, not HTTP's OK.
    EXPECT_EQ(bad->StatusCode(), AssetsRequestStatusCode::ResourceLoadFailed);
    EXPECT_EQ(bad->Error(), "Requested texture cannot be loaded. Make sure it is encoded as jpg or png.");
    auto good = std::make_shared<TextureRequest>();
    AssetsResourcesLoader::LoadResourceFromFile(good, "Temp/good.png", Velmora::Utility::TargetDirectory::PersistentDataPath);
    ASSERT_TRUE(good->IsSuccessful());
    EXPECT_EQ(good->LoadedTexture()->width(), 5u);

    // A file over the size limit is not read at all.
    const fs::path huge = Data() / "Temp/huge.png";
    Write(huge, Png());
    // The file still begins with a valid PNG and only grows at its end, so a null result comes
    // from the size and not from broken image data.
    fs::resize_file(huge, AssetsResourcesLoader::MaxImageFileBytes + 1);
    EXPECT_EQ(AssetsResourcesLoader::LoadTexture(huge.string()), nullptr);
}

// Cancel ends a downloading request once, with 499; the cancelled download's failure changes nothing.
TEST_F(AssetRequestTest, CancelFinishesADownloadingRequestOnce) {
    server.ServeStall("/stall", "partial", 100);
    auto request = std::make_shared<TextureRequest>();
    int finished = 0;
    request->Finished().Add([&](ITextureRequest&) { ++finished; });
    // Nothing is downloading yet, so the cancel only logs and the request can still be used below.
    request->CancelDownload();
    EXPECT_TRUE(log.Contains("Cannot cancel request which is currently not downloading file."));
    EXPECT_FALSE(request->IsDone());

    AssetsResourcesLoader::DownloadResourceFromRemoteAndLoad(request, "Temp/stall_1", server.url("/stall"), 1, 20000);
    // Wait until the server has the request, so the cancel meets a download that is really under
    // way.
    ASSERT_TRUE(server.WaitForRequests(1, std::chrono::seconds(5)));
    request->CancelDownload();
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->StatusCode(), AssetsRequestStatusCode::ClientClosedRequest);
    EXPECT_EQ(request->Error(), "Client closed the request.");
    EXPECT_EQ(finished, 1);
    // Cancelling finishes the texture request at once, but the file download beneath it ends
    // later. The two extra frames give a late callback time to run before status and count are
    // checked again.
    ASSERT_TRUE(Pump([&] { return request->FileDownloadRequest->IsDone(); }));
    world.StepFrames(2);
    EXPECT_EQ(request->StatusCode(), AssetsRequestStatusCode::ClientClosedRequest);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Cache::ScanDirectory("Temp").unnamed, std::vector<std::string>{});
}

} // namespace
} // namespace AssetsTests
