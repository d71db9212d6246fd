/*
 * Exercises the file cache on a temporary data directory: records, version checks, deletion, moves
 * and listing. An entry is a pair, the file under its bare name plus extension and a JSON record
 * under the bare name plus ".meta". The record ties the two together, so a file without a readable
 * one is not listed. Paths given to Cache are relative to the data directory, and the tests plant
 * and inspect files there through the fixture's helpers.
 */
#include "sdk/services/assets/Cache.h"

#include "tests/sdk/core/logging/PlainLog.h"
#include "tests/testkit/LogCapture.h"
#include "tests/testkit/TempDataDirectory.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Velmora::Assets::AssetMetadata;
using Velmora::Assets::Cache;

class CacheTest : public ::testing::Test {
protected:
    void Write(const std::string& relative, const std::string& text) const { dirs.Write(relative, text); }
    // A cached file as a download leaves it: the record under the bare name, the file with extension.
    void Cached(const std::string& bare, uint32_t version, const std::string& extension) const {
        Write(bare + extension, "body");
        // The MIME type is image/png whatever the extension; the tests that use this helper do not
        // read it back.
        Write(bare + ".meta", Cache::SerializeMeta({version, std::string("image/png"), extension}));
    }
    bool Exists(const std::string& relative) const { return dirs.Exists(relative); }

    SdkCoreTests::PlainLog plain;
    Testkit::LogCapture log;
    Testkit::TempDataDirectory dirs;
    // Both references point into dirs, so dirs has to be declared before them.
    Testkit::TempDir& root = dirs.root;
    const fs::path& data = dirs.data;
};

TEST_F(CacheTest, RecordIsWrittenOnlyForAFileAndReadBack) {
    EXPECT_THROW(Cache::CreateFileMeta("Temp/missing", 1, std::nullopt, ""), std::logic_error);
    try {
        // The same call again, this time to compare the message; the check above already fails if
        // nothing is thrown.
        Cache::CreateFileMeta("Temp/missing", 1, std::nullopt, "");
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Meta file cannot be created for non existing file: \"Temp/missing\".");
    }
    Write("Temp/logo_123.png", "png");
    // The bare name and the extension are passed apart: the file looked for is Temp/logo_123.png,
    // while the record lands at Temp/logo_123.meta.
    ASSERT_TRUE(Cache::CreateFileMeta("Temp/logo_123", 7, std::string("image/png"), ".png"));
    const auto meta = Cache::LoadFileMeta("Temp/logo_123.meta");
    ASSERT_TRUE(meta.has_value());
    EXPECT_EQ(meta->fileVersion, 7u);
    EXPECT_EQ(meta->mimeType, "image/png");
    EXPECT_EQ(meta->fileExtension, ".png");

    Write("Temp/bare", "x");
    // A missing MIME type has to come back as absent, not as an empty string.
    ASSERT_TRUE(Cache::CreateFileMeta("Temp/bare", 1, std::nullopt, ""));
    EXPECT_EQ(Cache::LoadFileMeta("Temp/bare.meta")->mimeType, std::nullopt);
}

TEST_F(CacheTest, DamagedRecordsReadAsNothing) {
    // Each row spoils one thing. 4294967296 is one more than a uint32_t can hold, so it must be
    // refused and not wrap round to 0; the last two rows have a valid version and fail on the
    // extension alone.
    const std::pair<const char*, const char*> rows[] = {
        {"empty", ""},
        {"malformed", "{\"fileVersion\":"},
        {"not an object", "[1,2]"},
        {"negative version", R"({"fileVersion":-1,"mimeType":null,"fileExtension":""})"},
        {"version too large", R"({"fileVersion":4294967296,"mimeType":null,"fileExtension":""})"},
        {"version as text", R"({"fileVersion":"3","mimeType":null,"fileExtension":""})"},
        {"fractional version", R"({"fileVersion":1.5,"mimeType":null,"fileExtension":""})"},
        {"foreign extension", R"({"fileVersion":1,"mimeType":null,"fileExtension":".exe"})"},
        {"traversal in the extension", R"({"fileVersion":1,"mimeType":null,"fileExtension":"/../../x"})"},
    };
    for (const auto& [name, text] : rows) {
        SCOPED_TRACE(name);
        // The file exists in each row, so the refusals below can come from the record alone.
        Write("Temp/f", "x");
        Write("Temp/f.meta", text);
        EXPECT_EQ(Cache::LoadFileMeta("Temp/f.meta"), std::nullopt);
        // Version 0 would be met by whatever version could be read, so false here means the record
        // itself was rejected.
        EXPECT_FALSE(Cache::IsCachedVersionUpToDate("Temp/f", 0));
        EXPECT_TRUE(Cache::GetFilesInDirectory("Temp").empty());
    }
}

TEST_F(CacheTest, RecordedVersionAgainstTheRequiredOne) {
    Cached("AssetBundles/ui/hd", 3, "");
    // The record says 3. Required 2 passes with a log line about the surplus, 3 passes as equal,
    // and 4 asks for more than is cached.
    EXPECT_TRUE(Cache::IsCachedVersionUpToDate("AssetBundles/ui/hd", 2));
    EXPECT_TRUE(log.Contains("version is higher than required"));
    EXPECT_TRUE(Cache::IsCachedVersionUpToDate("AssetBundles/ui/hd", 3));
    EXPECT_FALSE(Cache::IsCachedVersionUpToDate("AssetBundles/ui/hd", 4));
    fs::remove(data / "AssetBundles/ui/hd");
    EXPECT_FALSE(Cache::IsCachedVersionUpToDate("AssetBundles/ui/hd", 1)) << "a record for a vanished file";
}

TEST_F(CacheTest, DeleteFindsTheRecordOfAnExtendedFileAndRemovesEmptyParents) {
    Cached("Temp/logo_123", 1, ".png");
    Write("keep.txt", "stays");
    // The caller names the file with its extension, but the record lies under the bare name, so
    // deletion has to get from logo_123.png to logo_123.meta. With false the emptied folder is
    // left standing.
    Cache::DeleteFile("Temp/logo_123.png", false);
    EXPECT_FALSE(Exists("Temp/logo_123.png"));
    EXPECT_FALSE(Exists("Temp/logo_123.meta"));
    EXPECT_TRUE(Exists("Temp"));

    Cached("Temp/a/b/clip_9", 1, "");
    // With true the walk goes upwards from the file: b, then a, then Temp, each removed once it is
    // empty.
    Cache::DeleteFile("Temp/a/b/clip_9", true);
    EXPECT_FALSE(Exists("Temp/a/b/clip_9.meta"));
    EXPECT_FALSE(Exists("Temp")) << "the walk removes the top folder too";
    EXPECT_TRUE(Exists("keep.txt"));
    EXPECT_TRUE(fs::exists(data)) << "and never climbs out of the data directory";

    Cached("Temp/x/one", 1, "");
    Cached("Temp/two", 1, "");
    Cache::DeleteFile("Temp/x/one", true);
    EXPECT_FALSE(Exists("Temp/x"));
    EXPECT_TRUE(Exists("Temp/two.meta")) << "a folder with entries stops the walk";
}

TEST_F(CacheTest, MoveNeedsFileAndRecord) {
    Write("AssetBundles/old/path", "x");
    // Without a record the move is refused and the source stays where it was; the next Cached call
    // supplies the record and the same move succeeds.
    EXPECT_FALSE(Cache::MoveFile("AssetBundles/old/path", "AssetBundles/ui/hd"));
    EXPECT_TRUE(Exists("AssetBundles/old/path"));
    Cached("AssetBundles/old/path", 2, "");
    EXPECT_TRUE(Cache::MoveFile("AssetBundles/old/path", "AssetBundles/ui/hd"));
    EXPECT_TRUE(Cache::IsCachedVersionUpToDate("AssetBundles/ui/hd", 2));
    EXPECT_FALSE(Exists("AssetBundles/old/path.meta"));

    Cached("AssetBundles/old/pic", 1, ".png");
    // Both arguments are bare names. The .png comes from the record, so pic.png becomes sd.png and
    // pic.meta becomes sd.meta.
    EXPECT_TRUE(Cache::MoveFile("AssetBundles/old/pic", "AssetBundles/ui/sd"));
    EXPECT_TRUE(Exists("AssetBundles/ui/sd.png")) << "the recorded extension goes with the file";
    EXPECT_TRUE(Exists("AssetBundles/ui/sd.meta"));
    EXPECT_TRUE(Cache::IsCachedVersionUpToDate("AssetBundles/ui/sd", 1));
}

// Nested records are listed with their extensions; a name holding ".meta" elsewhere keeps it; links out
// of the cache are not followed.
TEST_F(CacheTest, ListingFindsFilesByTheirRecords) {
    Cached("Temp/logo_1", 1, ".png");
    Cached("Temp/deep/er/clip_2", 1, ".mp4");
    // Its record is Temp/my.meta.data_3.meta, and just the trailing ".meta" may be cut off to get
    // the name back.
    Cached("Temp/my.meta.data_3", 1, "");
    Write("Temp/orphan.png", "no record");
    const fs::path outside = root / "outside";
    fs::create_directories(outside);
    std::ofstream(outside / "x.meta") << Cache::SerializeMeta({1, std::nullopt, ""});
    fs::create_directory_symlink(outside, data / "Temp/link");

    std::vector<std::string> files = Cache::GetFilesInDirectory("Temp");
    // Directory iteration has no specified order, so the list is sorted before the comparison.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"Temp/deep/er/clip_2.mp4", "Temp/logo_1.png", "Temp/my.meta.data_3"}));
    // A folder that does not exist lists as empty instead of raising an error.
    EXPECT_TRUE(Cache::GetFilesInDirectory("Missing").empty());
    EXPECT_TRUE(Cache::GetLastAccessTimeToFile("Temp/logo_1.png").has_value());
}

} // namespace
