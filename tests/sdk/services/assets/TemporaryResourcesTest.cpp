/*
 * Drives the temporary resources of the assets service against a test server: copies served by
 * version, downloads and refetches, and the clean-up done at start. A URL maps to a bare path
 * under Temp, which the tests use to plant entries and to find what a download left. Downloads
 * report through callbacks into a shared Outcome while the test pumps until it is done. Whatever
 * the clean-up is meant to find must be written before StartWith, since it runs there.
 */
#include "sdk/services/assets/AssetFileDownloadRequest.h"
#include "sdk/services/assets/AssetsUtility.h"
#include "tests/sdk/services/assets/AssetsFixture.h"

#include <chrono>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <map>
#include <optional>
#include <vector>

namespace AssetsTests {
namespace {

using Clock = AssetsService::Clock;
using namespace std::chrono_literals;

class TemporaryResourcesTest : public AssetsFixture {
protected:
    std::string Url(const std::string& path) const { return server.url(path); }
    std::string Bare(const std::string& path) const { return AssetsUtility::GetTemporaryCachePathForUrl(Url(path)); }
    // What the callbacks of one download reported. A failure that arrives without a request object
    // leaves status at -1.
    struct Outcome {
        bool done = false;
        bool success = false;
        int status = -1;
        std::string destination;
        float progress = 0.f;
    };
    // Returns without waiting. The callbacks share ownership of the outcome, so it stays valid
    // however late they run. On success the whole struct is replaced, and the last progress is
    // read from the old value first so that it survives.
    std::shared_ptr<Outcome> Download(const std::string& url, uint32_t version) {
        auto outcome = std::make_shared<Outcome>();
        assets->DownloadTemporaryResource(
            url, version, [outcome](float p) { outcome->progress = p; },
            [outcome](IAssetFileDownloadRequest* r) {
                *outcome = {true, true, r->StatusCode(), r->DestinationPath(), outcome->progress};
            },
            [outcome](IAssetFileDownloadRequest* r) {
                outcome->done = true;
                if (r) outcome->status = r->StatusCode();
            });
        return outcome;
    }
    std::shared_ptr<Outcome> DownloadAndWait(const std::string& url, uint32_t version) {
        auto outcome = Download(url, version);
        // EXPECT and not ASSERT, because a fatal assertion needs a function returning void. If the
        // download does not finish, the failure is noted and the caller gets an outcome with done
        // still false.
        EXPECT_TRUE(Pump([&] { return outcome->done; }));
        return outcome;
    }
};

TEST_F(TemporaryResourcesTest, AnUpToDateCopyAnswersWithoutTheServer) {
    server.ServeBody("/c/logo.png", 200, Png(), "image/png");
    StartWith("{}");
    const std::string bare = Bare("/c/logo.png");
    Cached(bare, 1, ".png");
    // Version 1 is on disk and version 1 is asked for, so the answer comes from the cache;
    // progress still has to reach 1 although nothing is transferred.
    auto cached = DownloadAndWait(Url("/c/logo.png"), 1);
    EXPECT_TRUE(cached->success);
    EXPECT_EQ(cached->progress, 1.f);
    EXPECT_EQ(cached->destination, (Data() / (bare + ".png")).string());
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_TRUE(assets->IsTemporaryResourceUpToDate(Url("/c/logo.png"), 1));
    EXPECT_EQ(assets->GetCachedTemporaryResourcePath(Url("/c/logo.png")), (Data() / (bare + ".png")).string());

    // Version 2 makes the copy with version 1 too old: exactly one request goes out, the record is
    // rewritten to 2, and no stray file may remain from the exchange.
    auto newer = DownloadAndWait(Url("/c/logo.png"), 2);
    EXPECT_TRUE(newer->success);
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(Cache::LoadFileMeta(bare + ".meta")->fileVersion, 2u);
    EXPECT_EQ(Cache::ScanDirectory("Temp").unnamed, std::vector<std::string>{});

    auto texture = assets->LoadTemporaryTexture(Url("/c/logo.png"), 2);
    ASSERT_TRUE(Wait(texture));
    EXPECT_TRUE(texture->IsSuccessful());
    EXPECT_EQ(server.requestCount(), 1u) << "served from the cache";

    // Takes the file, its record and the Temp folder they leave empty.
    assets->DeleteTemporaryResource(Url("/c/logo.png"));
    EXPECT_FALSE(Exists("Temp"));
    EXPECT_EQ(assets->GetCachedTemporaryResourcePath(Url("/c/logo.png")), std::nullopt);
}

TEST_F(TemporaryResourcesTest, AnEmptyUrlFailsWithoutARequest) {
    StartWith("{}");
    // The optional tells two cases apart: no value means the failure callback did not run, while a
    // held null means it ran without a request.
    std::optional<IAssetFileDownloadRequest*> failed;
    float progress = 0;
    // Nothing is pumped after this call, so the failure has to be reported before it returns, and
    // progress goes to 1 on this path as well.
    assets->DownloadTemporaryResource("", 1, [&](float p) { progress = p; }, {}, [&](IAssetFileDownloadRequest* r) { failed = r; });
    ASSERT_TRUE(failed.has_value());
    EXPECT_EQ(*failed, nullptr);
    EXPECT_EQ(progress, 1.f);
    EXPECT_TRUE(log.Contains("Invalid url ``."));
}

TEST_F(TemporaryResourcesTest, StartRemovesFilesNotUsedWithinTheRetention) {
    const Clock::time_point now = Clock::now();
    // Ages on both sides of the limit: 8 days is expired, 6 days is not. The third time lies a day
    // ahead, so its age is negative and must not be taken for a very old one. Keys carry the
    // extension because the lookup is asked about the file, not the bare name.
    std::map<std::string, Clock::time_point> accessed = {
        {"Temp/old_1.png", now - 8 * 24h}, {"Temp/recent_2.png", now - 6 * 24h}, {"Temp/future_3", now + 24h}};
    // The clock is frozen at now, so the ages stay exact. Both sources must be in place before
    // StartWith, where the clean-up reads them.
    AssetsService::SetTimeSourcesForTests([now] { return now; }, [&](const std::string& path) -> std::optional<Clock::time_point> {
        auto it = accessed.find(path);
        if (it == accessed.end()) return std::nullopt;
        return it->second;
    });
    Cached("Temp/old_1", 1, ".png");
    Cached("Temp/recent_2", 1, ".png");
    Cached("Temp/future_3", 1, "");
    // The record promises a .png that is not on disk, and the lookup above has no time for it
    // either.
    Write(Data() / "Temp/gone_4.meta", Cache::SerializeMeta({1, std::nullopt, ".png"}));
    StartWith("{}");
    EXPECT_FALSE(Exists("Temp/old_1.png"));
    EXPECT_FALSE(Exists("Temp/old_1.meta"));
    EXPECT_TRUE(log.Contains("Removed unused assets temporary file from the cache: Temp/old_1.png"));
    EXPECT_TRUE(Exists("Temp/recent_2.png"));
    EXPECT_TRUE(Exists("Temp/future_3"));
    EXPECT_FALSE(Exists("Temp/gone_4.meta")) << "a record without its file counts as expired";
    EXPECT_TRUE(Exists("Temp")) << "the folder stays";
}

TEST_F(TemporaryResourcesTest, ServingACachedFileRefreshesItsAccessTime) {
    StartWith("{}");
    const std::string bare = Bare("/x/pic.png");
    // Planted after the start on purpose of order: a file idle for 30 days would not survive the
    // clean-up that runs there.
    Cached(bare, 1, ".png");
    const fs::path file = Data() / (bare + ".png");
    // Last used a month ago.
    const struct timespec times[2] = {{std::time(nullptr) - 30 * 24 * 3600, 0}, {0, UTIME_OMIT}};
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    const auto before = *Cache::GetLastAccessTimeToFile(bare + ".png");
    EXPECT_TRUE(DownloadAndWait(Url("/x/pic.png"), 1)->success);
    const auto after = *Cache::GetLastAccessTimeToFile(bare + ".png");
    // The access time jumps from 30 days ago to about now; asking for more than 29 days leaves a
    // day of slack for clock and file system rounding.
    EXPECT_GT(after - before, 29 * 24h);
}

TEST_F(TemporaryResourcesTest, AVanishedFileIsFetchedAgainWithItsRecord) {
    server.ServeBody("/v/clip", 200, "video", "video/mp4");
    StartWith("{}");
    const std::string bare = Bare("/v/clip");
    Cached(bare, 1, ".mp4");
    fs::remove(Data() / (bare + ".mp4"));
    // The record still says version 1, but without its file it does not count as a cached copy.
    EXPECT_FALSE(assets->IsTemporaryResourceUpToDate(Url("/v/clip"), 1));
    // The old record and the new response both lead to .mp4. The destination has to be built from
    // the bare name, or the extension would appear twice.
    auto outcome = DownloadAndWait(Url("/v/clip"), 1);
    EXPECT_TRUE(outcome->success);
    EXPECT_EQ(outcome->destination, (Data() / (bare + ".mp4")).string()) << "the bare name plus one extension";
    EXPECT_TRUE(Cache::IsCachedVersionUpToDate(bare, 1));
    EXPECT_FALSE(Exists(bare + ".mp4.mp4"));
}

TEST_F(TemporaryResourcesTest, TwoDownloadsOfOneUrlLeaveOneWholeEntry) {
    // The slow response keeps the first download from finishing before the second is under way.
    server.ServeSlow("/t/same.png", Png(9), 40, 10ms);
    StartWith("{}");
    auto a = Download(Url("/t/same.png"), 1);
    auto b = Download(Url("/t/same.png"), 1);
    ASSERT_TRUE(Pump([&] { return a->done && b->done; }));
    EXPECT_TRUE(a->success);
    EXPECT_TRUE(b->success);
    const auto scan = Cache::ScanDirectory("Temp");
    EXPECT_EQ(scan.files, std::vector<std::string>{Bare("/t/same.png")}) << "the slow route sends no image type";
    EXPECT_EQ(scan.unnamed, std::vector<std::string>{});
    // Decoding the cached file and getting the width of Png(9) back shows that the two downloads
    // did not mix their bytes.
    auto texture = assets->LoadTemporaryTexture(Url("/t/same.png"), 1);
    ASSERT_TRUE(Wait(texture));
    EXPECT_EQ(texture->LoadedTexture()->width(), 9u);
}

TEST_F(TemporaryResourcesTest, AFailedRefetchKeepsTheCachedEntry) {
    server.ServeBody("/f/old.png", 503, "busy", "text/plain");
    StartWith("{}");
    const std::string bare = Bare("/f/old.png");
    Cached(bare, 1, ".png");
    // The server answers 503 to the request for version 2. The old file and record must stay in
    // place until a complete replacement has arrived, so version 1 remains usable.
    auto outcome = DownloadAndWait(Url("/f/old.png"), 2);
    EXPECT_FALSE(outcome->success);
    EXPECT_EQ(outcome->status, AssetsRequestStatusCode::ServerError);
    EXPECT_TRUE(Cache::IsCachedVersionUpToDate(bare, 1));
    EXPECT_EQ(Cache::ScanDirectory("Temp").unnamed, std::vector<std::string>{});
}

TEST_F(TemporaryResourcesTest, StartRemovesLeftoversOfInterruptedDownloads) {
    Cached("Temp/whole_1", 1, ".png");
    // Shares its stem with the whole entry above, so the clean-up has to tell the leftover from
    // whole_1.png, which must survive.
    Write(Data() / ("Temp/whole_1.0badc0de0001" + std::string(AssetFileDownloadRequest::PartialSuffix)), "part");
    Write(Data() / "Temp/stray_2.png", "no record");
    Write(Data() / "Temp/broken_3.meta", "{");
    Write(Data() / "AssetBundles/ui/hd.0badc0de0002.download", "part");
    // The configuration does name ui/hd, but a partial file is not that variant's file; it is
    // removed, and the emptied folders up to AssetBundles with it.
    StartWith(R"({"resources": [{"identifier": "ui", "variants": [{"identifier": "hd"}]}]})");
    EXPECT_EQ(Cache::ScanDirectory("Temp").unnamed, std::vector<std::string>{});
    EXPECT_TRUE(Exists("Temp/whole_1.png"));
    EXPECT_FALSE(Exists("Temp/stray_2.png"));
    EXPECT_FALSE(Exists("Temp/broken_3.meta"));
    EXPECT_FALSE(Exists("AssetBundles"));
}

} // namespace
} // namespace AssetsTests
