/*
 * Drives the assets service from configuration to loaded texture or bundle, through its public
 * calls. A load resolves a resource and variant, then takes the first source that fits: a bundle
 * already in memory, a shipped copy, the cache, a file at its earlier location, or the server. The
 * tests tell these apart by image width, by log lines and above all by the server's request count,
 * which runs on across restarts. They also cover the clean-up at the start, the rule of one
 * download per variant, shutdown in mid-work, and identifiers or paths that point outside the
 * cache.
 */
#include "tests/sdk/services/assets/AssetsFixture.h"

#include <optional>
#include <stdexcept>
#include <vector>

namespace AssetsTests {
namespace {

using Velmora::ArgumentException;

class AssetsServiceTest : public AssetsFixture {
protected:
    // Resource "ui" with variants hd and sd, "logo" without variants, on the loopback server.
    std::string Node(const std::string& extraResources = "") const {
        // The extra text is spliced in right after the last resource, so it has to begin with a
        // comma.
        return R"({"serverConfig": {"url": ")" + server.url("/assets") + R"("}, "resources": [
            {"identifier": "ui", "variants": [
                {"identifier": "hd", "serverRelativePath": "ui/hd.png"},
                {"identifier": "sd", "serverRelativePath": "ui/sd.png"}]},
            {"identifier": "logo", "defaultVariant": {"serverRelativePath": "logo.png", "requiredVersion": 2}})" +
               extraResources + "]}";
    }
    std::shared_ptr<ITextureRequest> LoadAndWait(const std::string& res, const std::string& var = "") {
        // An empty variant picks the overload that resolves the default variant.
        auto request = var.empty() ? assets->LoadTexture(res) : assets->LoadTexture(res, var);
        EXPECT_TRUE(Wait(request));
        return request;
    }
};

TEST_F(AssetsServiceTest, StartRemovesCachedFilesTheConfigurationNoLongerNames) {
    // Cache names come from the identifiers, not from the server path: variant hd of ui lives at
    // ui/hd although the server calls it ui/hd.png.
    Cached("AssetBundles/ui/hd", 1, "");
    // The configuration leads only to ui/sd. The clean-up has to read the extension from the
    // record, or it would take sd.png for an unknown file.
    Cached("AssetBundles/ui/sd", 1, ".png");
    Cached("AssetBundles/old", 1, "");
    StartWith(Node());
    EXPECT_TRUE(Exists("AssetBundles/ui/hd"));
    EXPECT_TRUE(Exists("AssetBundles/ui/sd.png")) << "a renamed file is found through its record";
    EXPECT_TRUE(Exists("AssetBundles/ui/sd.meta"));
    EXPECT_FALSE(Exists("AssetBundles/old"));
    EXPECT_FALSE(Exists("AssetBundles/old.meta"));
    EXPECT_TRUE(log.Contains("Removed undefined assets resource from the cache: AssetBundles/old"));

    // With no resources left, both ui files become undefined and are removed as well.
    RestartWith(R"({"resources": []})");
    EXPECT_FALSE(Exists("AssetBundles")) << "the folder goes when it ends up empty";
}

TEST_F(AssetsServiceTest, LimitsOutOfRangeFallBackToTheirDefaults) {
    // The messages below show two different bounds: a timeout of 0 is already refused, while a
    // retention is refused for being negative.
    StartWith(R"({"timeout": 0, "temporaryResourcesRetention": -3})");
    const auto node = std::dynamic_pointer_cast<AssetsService>(assets)->ConfigNode();
    EXPECT_EQ(node->timeout, 60000);
    EXPECT_EQ(node->temporaryResourcesRetention, 7);
    EXPECT_EQ(node->TemporaryResourcesRetention(), std::chrono::hours(7 * 24));
    EXPECT_TRUE(log.Contains("CoreAssets timeout 0 is not positive; using 60000."));
    EXPECT_TRUE(log.Contains("CoreAssets temporaryResourcesRetention -3 is negative; using 7."));
}

TEST_F(AssetsServiceTest, ResolutionErrorsReachTheCaller) {
    StartWith(Node());
    // Returns a fixed text when nothing is thrown, so a missing exception shows up as a mismatch.
    // Other exception types pass through and fail the test.
    auto message = [&](auto call) -> std::string {
        try {
            call();
        } catch (const ArgumentException& e) {
            return e.what();
        }
        return "no error";
    };
    EXPECT_EQ(message([&] { assets->LoadTexture("nope"); }), "Could not find resource named \"nope\" in Assets config.");
    // Two variants exist but neither has been named as a default, so the service refuses to
    // choose.
    EXPECT_EQ(message([&] { assets->LoadTexture("ui"); }),
              "Resource with identifier \"ui\" contains at least one variant. None from default variants were found. "
              "Use GetVariant with variantName instead.");
    EXPECT_EQ(message([&] { assets->LoadTexture("ui", "xl"); }), "Variant with identifier \"xl\" does not exist in \"ui\" resource.");

    server.ServeBody("/assets/ui/sd.png", 200, Png(3), "image/png");
    // The call that threw above now resolves to ui/sd, with no restart needed. Width 3 proves that
    // the sd image was served.
    assets->AddDefaultVariant("sd");
    auto request = assets->LoadTexture("ui");
    ASSERT_TRUE(Wait(request));
    EXPECT_TRUE(request->IsSuccessful()) << request->Error();
    EXPECT_EQ(request->LoadedTexture()->width(), 3u);
}

TEST_F(AssetsServiceTest, AShippedCopyServesWithoutTheCache) {
    // The shipped file's name matches neither the identifier nor the server path; only
    // streamingAssetsPath leads to it.
    Write(Streaming() / "shipped/logo.png", Png(6));
    StartWith(Node(R"(, {"identifier": "boxed", "defaultVariant": {"serverRelativePath": "boxed.png",
        "streamingAssetsPath": "shipped/logo.png", "versionInStreamingAssets": 2}})"));
    EXPECT_TRUE(assets->IsResourceUpToDate("boxed"));
    auto request = LoadAndWait("boxed");
    EXPECT_TRUE(request->IsSuccessful());
    EXPECT_EQ(request->LoadedTexture()->width(), 6u);
    EXPECT_TRUE(log.Contains("Resource \"boxed\" version in streaming assets is higher than required."));
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(AssetsServiceTest, AFileAtItsEarlierLocationIsMovedNotDownloaded) {
    // The empty extension makes this logo.png with the record logo.png.meta, both named after the
    // server path.
    Cached("AssetBundles/logo.png", 2, ""); // the earlier location: the server path
    StartWith(Node(R"(, {"identifier": "moved", "defaultVariant": {"serverRelativePath": "logo.png"}})"));
    EXPECT_TRUE(Exists("AssetBundles/logo.png")) << "the start keeps a file at a variant's earlier location";
    auto request = LoadAndWait("moved");
    EXPECT_TRUE(request->IsSuccessful()) << request->Error();
    // The current location follows the identifier, so the pair becomes moved and moved.meta.
    // Taking the file without its record would lose the version.
    EXPECT_TRUE(Exists("AssetBundles/moved")) << "file and record moved";
    EXPECT_TRUE(Exists("AssetBundles/moved.meta"));
    EXPECT_FALSE(Exists("AssetBundles/logo.png.meta"));
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(AssetsServiceTest, ADownloadedPngIsFoundAgainAndKept) {
    server.ServeBody("/assets/logo.png", 200, Png(7), "image/png");
    StartWith(Node());
    // Nothing is cached yet, and logo asks for version 2.
    EXPECT_FALSE(assets->IsResourceUpToDate("logo"));
    auto first = LoadAndWait("logo");
    ASSERT_TRUE(first->IsSuccessful()) << first->Error();
    EXPECT_FALSE(assets->IsDownloadingResource("logo"));
    // This name is the identifier logo plus the extension from Content-Type; that it equals the
    // server path is a coincidence of the configuration.
    EXPECT_TRUE(Exists("AssetBundles/logo.png"));
    EXPECT_TRUE(assets->IsResourceUpToDate("logo"));
    EXPECT_EQ(assets->GetCachedResourcePath("logo"), (Data() / "AssetBundles/logo.png").string());

    // The new core knows the file only from disk. The count of 1 further down proves that the
    // second load used it.
    RestartWith(Node());
    EXPECT_TRUE(Exists("AssetBundles/logo.png")) << "the start keeps it";
    auto second = LoadAndWait("logo");
    EXPECT_TRUE(second->IsSuccessful());
    EXPECT_EQ(second->LoadedTexture()->width(), 7u);
    EXPECT_EQ(server.requestCount(), 1u);

    // Deleting the last cached resource also removes the folder that it leaves empty.
    assets->DeleteCachedResource("logo");
    EXPECT_FALSE(Exists("AssetBundles"));
}

TEST_F(AssetsServiceTest, AFailedDownloadFreesItsVariant) {
    server.ServeBody("/assets/logo.png", 500, "down", "text/plain");
    StartWith(Node());
    auto request = LoadAndWait("logo");
    EXPECT_FALSE(request->IsSuccessful());
    EXPECT_EQ(request->StatusCode(), AssetsRequestStatusCode::ServerError);
    // The failure has to release the variant, or the retry below would be refused as already
    // downloading.
    EXPECT_FALSE(assets->IsDownloadingResource("logo"));
    server.ServeBody("/assets/logo.png", 200, Png(), "image/png");
    EXPECT_TRUE(LoadAndWait("logo")->IsSuccessful());
}

TEST_F(AssetsServiceTest, AnEmptyServerAddressLeavesTheVariantFree) {
    // There is no serverConfig, so the server address is empty and building the download address
    // throws.
    StartWith(R"({"resources": [{"identifier": "x", "defaultVariant": {"serverRelativePath": "x.png"}}]})");
    EXPECT_THROW(assets->LoadTexture("x"), std::invalid_argument);
    EXPECT_THROW(assets->DownloadResource("x"), std::invalid_argument);
    // The exception must not leave the variant marked as downloading, which would block later
    // loads.
    EXPECT_FALSE(assets->IsDownloadingResource("x"));
}

TEST_F(AssetsServiceTest, ASecondBundleLoadOfAVariantIsRefusedWhileTheFirstDownloads) {
    // The slow reply keeps the first download running while the calls below are made.
    server.ServeSlow("/assets/pack", Archive("pack"), 64, std::chrono::milliseconds(20));
    StartWith(Node(R"(, {"identifier": "pack", "defaultVariant": {"serverRelativePath": "pack"}})"));
    auto first = assets->LoadBundle("pack");
    auto second = assets->LoadBundle("pack");
    // The refusal is complete when LoadBundle returns; no frame is needed.
    EXPECT_TRUE(second->IsDone());
    EXPECT_EQ(second->StatusCode(), AssetsRequestStatusCode::AlreadyDownloading);
    EXPECT_EQ(second->Error(), "Another request is already downloading the resource variant. Check if any request is "
                               "downloading the variant before starting the download. ");
    std::optional<int> downloadStatus;
    // A plain download is refused under the same rule. Its failure callback runs before the call
    // returns, so the status can be checked straight away.
    assets->DownloadResource("pack", {}, {}, [&](IAssetFileDownloadRequest* r) { downloadStatus = r->StatusCode(); });
    EXPECT_EQ(downloadStatus, AssetsRequestStatusCode::AlreadyDownloading);
    // The refused attempts did not replace the request that owns the download.
    EXPECT_EQ(assets->GetCurrentDownloadRequest("pack"), first);

    ASSERT_TRUE(Wait(first));
    ASSERT_TRUE(first->IsSuccessful()) << first->Error();
    EXPECT_EQ(first->Bundle()->LoadText("hello.txt"), "hello");

    // The name is loaded now: a load of the cached file is refused by the engine.
    auto third = assets->LoadBundle("pack");
    ASSERT_TRUE(Wait(third));
    EXPECT_EQ(third->StatusCode(), AssetsRequestStatusCode::ResourceLoadFailed);
    EXPECT_EQ(third->Error(), "Requested asset bundle cannot be loaded. Make sure it has not been loaded already.");
    // Unloading frees the archive's name, so the fourth load can open the cached file again. The
    // server still counts one request.
    first->Bundle()->Unload(false);
    auto fourth = assets->LoadBundle("pack");
    ASSERT_TRUE(Wait(fourth));
    EXPECT_TRUE(fourth->IsSuccessful());
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(AssetsServiceTest, ABundleAlreadyInMemoryIsServedAtOnce) {
    // The archive lies outside the cache under an unrelated file name. Its inner name "menu" is
    // what matches the resourceName below.
    Write(Data() / "loaded.bfra", Archive("menu"));
    auto load = Engine::ResourceArchive::LoadFromFileAsync((Data() / "loaded.bfra").string());
    StartWith(Node(R"(, {"identifier": "menu", "defaultVariant": {"resourceName": "menu", "serverRelativePath": "m"}})"));
    // The archive must be fully loaded before the service is asked, or there would be nothing in
    // memory to find.
    ASSERT_TRUE(Pump([&] { return load->isDone(); }));
    auto request = assets->LoadBundle("menu");
    EXPECT_TRUE(request->IsSuccessful());
    // The request hands out the very archive that was loaded above, not a second copy.
    EXPECT_EQ(request->Bundle(), load->archive());
    EXPECT_TRUE(log.Contains("Loading asset bundle \"menu\" from memory..."));
}

TEST_F(AssetsServiceTest, ShuttingDownCancelsDownloadsAndInterruptsArchiveLoads) {
    server.ServeStall("/assets/ui/hd.png", "part", 1000);
    Engine::ResourceArchiveWriter big("big");
    // Eight verification steps of data keep the load busy for several frames, so it is still
    // unfinished after the two stepped below.
    big.Add("data", std::string(8 * Engine::ResourceArchive::VerifyStepBytes, 'z'));
    Write(Data() / "AssetBundles/big", big.Build());
    // A record of version 1 makes the file count as cached, so the bundle loads from disk and only
    // the texture goes to the server.
    Write(Data() / "AssetBundles/big.meta", Cache::SerializeMeta({1, std::nullopt, ""}));
    StartWith(Node(R"(, {"identifier": "big", "defaultVariant": {"serverRelativePath": "big"}})"));
    auto downloading = assets->LoadTexture("ui", "hd");
    auto loading = assets->LoadBundle("big");
    ASSERT_TRUE(server.WaitForRequests(1, std::chrono::seconds(5)));
    world.StepFrames(2);
    ASSERT_FALSE(loading->IsDone());
    // Both requests must be done when this returns, since the checks follow without a frame: the
    // download as cancelled, the archive load as failed.
    Velmora::Core::Deinitialize();
    EXPECT_TRUE(downloading->IsDone());
    EXPECT_EQ(downloading->StatusCode(), AssetsRequestStatusCode::ClientClosedRequest);
    EXPECT_TRUE(loading->IsDone());
    EXPECT_EQ(loading->StatusCode(), AssetsRequestStatusCode::ResourceLoadFailed);
    EXPECT_EQ(loading->Error(), "Loading the archive was interrupted because the service core is shutting down.");
    EXPECT_EQ(loading->Bundle(), nullptr);
    // The cancelled download reports later, with the host gone; that is safe and changes nothing.
    ASSERT_TRUE(Pump([&] {
        // With the host gone, stepping frames no longer delivers queued callbacks, so the loop
        // runs them itself.
        Velmora::Utility::ThreadUtility::InvokeAwaitingCallbacks();
        return std::dynamic_pointer_cast<AssetRequest>(downloading)->FileDownloadRequest->IsDone();
    }));
    EXPECT_EQ(downloading->StatusCode(), AssetsRequestStatusCode::ClientClosedRequest);
    // The interrupted archive must not stay registered, or its name would block a later load.
    EXPECT_TRUE(Engine::ResourceArchive::GetAllLoadedArchiveNames().empty());
}

// Identifiers that would leave the cache fail with 400; other paths from the configuration only
// answer "not up to date"; nothing outside the data directory is touched.
TEST_F(AssetsServiceTest, PathsFromTheConfigurationStayInsideTheirRoots) {
    const fs::path outside = root / "outside";
    // Version 9 is higher than anything required here, so a service that followed a path to this
    // record would report the resource as up to date.
    Write(outside / "secret.meta", Cache::SerializeMeta({9, std::nullopt, ""}));
    Write(outside / "secret", Png());
    fs::create_directories(Data() / "AssetBundles");
    fs::create_directories(Streaming());
    // The path link/secret holds no parent step and looks harmless as text; only resolving the
    // link shows that it leaves the folder.
    fs::create_directory_symlink(outside, Data() / "AssetBundles/link");
    fs::create_directory_symlink(outside, Streaming() / "link");
    // Everything outside the data directory that a path could reach.
    auto outsideData = [&] {
        auto all = root.Snapshot();
        // The data directory and the configuration file change during a normal run, so only the
        // outside folder and the shipped content are compared.
        std::erase_if(all, [](const auto& entry) {
            return !entry.first.starts_with("outside") && !entry.first.starts_with("content/streaming");
        });
        return all;
    };
    // Taken after the files and links are planted and before the service starts, so the clean-up
    // at the start is covered too.
    const auto before = outsideData();
    server.ServeBody("/assets/p.png", 200, Png(), "image/png");
    StartWith(Node(R"(,
        {"identifier": "../../outside/secret", "defaultVariant": {"serverRelativePath": "p.png"}},
        {"identifier": "/abs", "defaultVariant": {"serverRelativePath": "p.png"}},
        {"identifier": "link/secret", "defaultVariant": {"serverRelativePath": "p.png"}},
        {"identifier": "v", "variants": [{"identifier": "../../../outside/x", "serverRelativePath": "p.png"}]},
        {"identifier": "earlier", "defaultVariant": {"serverRelativePath": "link/secret"}},
        {"identifier": "shipped", "defaultVariant": {"serverRelativePath": "p.png", "streamingAssetsPath": "link/secret"}},
        {"identifier": "shipped2", "defaultVariant": {"serverRelativePath": "p.png", "streamingAssetsPath": "../../outside/secret"}})"));
    // Four ways out: parent steps, an absolute path, a link, and a variant identifier. From
    // data/AssetBundles two steps up reach the root and so outside/secret; the variant sits one
    // folder deeper under v and needs three.
    const std::pair<const char*, const char*> refused[] = {
        {"../../outside/secret", ""}, {"/abs", ""}, {"link/secret", ""}, {"v", "../../../outside/x"}};
    for (const auto& [res, var] : refused) {
        SCOPED_TRACE(res);
        EXPECT_FALSE(*var ? assets->IsResourceUpToDate(res, var) : assets->IsResourceUpToDate(res));
        auto request = *var ? assets->LoadTexture(res, var) : assets->LoadTexture(res);
        // The refusal happens inside the call, so the request is done without pumping.
        ASSERT_TRUE(request->IsDone());
        EXPECT_EQ(request->StatusCode(), AssetsRequestStatusCode::BadWebRequest);
        // The error quotes the identifier at fault, which is the variant's when there is one.
        EXPECT_NE(request->Error().find(std::string(*var ? var : res)), std::string::npos) << request->Error();
        std::optional<int> status;
        auto onFail = [&](IAssetFileDownloadRequest* r) { status = r->StatusCode(); };
        if (*var)
            assets->DownloadResource(res, var, {}, {}, onFail);
        else
            assets->DownloadResource(res, {}, {}, onFail);
        EXPECT_EQ(status, AssetsRequestStatusCode::BadWebRequest);
    }
    // Eight refused calls, a load and a download for each of the four, never got as far as the
    // network.
    EXPECT_EQ(server.requestCount(), 0u);
    // The earlier location and the shipped copies are not taken; the server path still serves.
    for (const char* res : {"earlier", "shipped", "shipped2"}) {
        SCOPED_TRACE(res);
        EXPECT_FALSE(assets->IsResourceUpToDate(res));
    }
    for (const char* res : {"shipped", "shipped2"}) {
        // These two have valid identifiers, so dropping the shipped copy leaves them an ordinary
        // download of p.png.
        auto request = LoadAndWait(res);
        EXPECT_TRUE(request->IsSuccessful()) << request->Error();
        assets->DeleteCachedResource(res);
    }
    EXPECT_EQ(outsideData(), before);
    // Neither the clean-up at the start nor the deletions removed the link itself.
    EXPECT_TRUE(fs::is_symlink(Data() / "AssetBundles/link"));
}

} // namespace
} // namespace AssetsTests
