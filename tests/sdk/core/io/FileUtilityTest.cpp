/*
 * Runs FileUtility against a real temporary directory tree: resolving paths, reading, writing,
 * moving, deleting, listing and access times. Fixture tests name a file by a relative path plus a
 * TargetDirectory, while Global takes the whole path. Many checks look at the disk or the captured
 * log as well as the returned value, since a refused call must also leave files alone. The
 * FileUtilityPathsTest cases work on strings alone and need no fixture.
 */
#include "sdk/core/io/FileUtility.h"

#include "sdk/core/host/ThreadUtility.h"
#include "tests/sdk/core/logging/PlainLog.h"
#include "tests/testkit/LogCapture.h"
#include "tests/testkit/TempDataDirectory.h"

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Velmora::Utility::FileUtility;
using Velmora::Utility::TargetDirectory;

// googletest builds a new fixture object for each test, so members are set up in declaration order
// before a test body and destroyed in reverse after it.
class FileUtilityTest : public ::testing::Test {
protected:
    SdkCoreTests::PlainLog plain;
    Testkit::LogCapture log;
    Testkit::TempDataDirectory dirs;
    // This and data refer into dirs, so dirs has to stay declared above them.
    Testkit::TempDir& root = dirs.root;
    const fs::path& data = dirs.data;
};

// Each row is checked twice, because resolving and writing can differ: the empty path resolves to
// the root directory but cannot be written as a file.
TEST_F(FileUtilityTest, RelativePathsStayInsideTheirRoot) {
    struct Row {
        std::string path;
        TargetDirectory target;
        bool allowed;
        bool writable;
    };
    // Global takes an absolute path, so this one points into the temporary root to keep the write
    // inside it.
    const std::string global = (root / "g.txt").string();
    // A path is judged by where it ends up, not by its first step: "a/../../x" goes one level
    // down, back to the root, then one above it, and is refused.
    const Row rows[] = {
        {"a/b.txt", TargetDirectory::PersistentDataPath, true, true},
        {"", TargetDirectory::PersistentDataPath, true, false}, // the root itself is no file
        {"../x", TargetDirectory::PersistentDataPath, false, false},
        {"a/../../x", TargetDirectory::DataPath, false, false},
        {"/etc/passwd", TargetDirectory::Cache, false, false},
        {"../../etc", TargetDirectory::StreamingAssets, false, false},
        {global, TargetDirectory::Global, true, true},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(FileUtility::GetGlobalPathToFile(row.path, row.target).has_value(), row.allowed)
            << row.path;
        EXPECT_EQ(FileUtility::WriteTextFile(row.path, "x", row.target), row.writable) << row.path;
    }
    EXPECT_EQ(*FileUtility::GetGlobalPathToFile("a/b.txt", TargetDirectory::PersistentDataPath),
              (data / "a/b.txt").string());
    EXPECT_EQ(*FileUtility::GetGlobalPathToFile(global, TargetDirectory::Global), global);
    // A returned false alone would not show that nothing was written, so the stray file itself is
    // looked for.
    EXPECT_FALSE(fs::exists(root / "x"));
    // An unknown target such as 9 throws, whereas a refused path gives an empty optional.
    EXPECT_THROW(FileUtility::GetGlobalPathToFile("a", static_cast<TargetDirectory>(9)), std::out_of_range);
}

// Why a path is refused is told truthfully, and its text cannot forge a log line.
TEST_F(FileUtilityTest, RefusedPathIsReportedForWhatItIs) {
    // Thirty parts of 201 characters plus "f.txt" make 6035. Each name of 200 is below the usual
    // Linux limit of 255 bytes, so it is the whole path, above 4096, that is too long.
    std::string deep;
    for (int i = 0; i < 30; ++i)
        deep += std::string(200, 'd') + "/";
    // The first row fails on a single name of 304 characters. The last one carries a line break
    // followed by text shaped like a log entry.
    const std::pair<std::string, const char*> rows[] = {
        {std::string(300, 'n') + ".txt", "is too long and is refused"},
        {deep + "f.txt", "is too long and is refused"},
        {"../x\n[info] all is well", "leaves its target directory and is refused"},
    };
    for (const auto& [path, why] : rows) {
        log.Clear();
        // Resolving a refused path must change nothing on disk, so the state is taken before the
        // call and compared after it.
        const auto before = root.Snapshot();
        EXPECT_FALSE(FileUtility::GetGlobalPathToFile(path, TargetDirectory::PersistentDataPath));
        // This has to be an ASSERT: the checks below index the first line, which must exist.
        ASSERT_EQ(log.lines().size(), 1u) << testing::PrintToString(log.lines());
        EXPECT_NE(log.lines()[0].find(why), std::string::npos) << log.lines()[0];
        EXPECT_EQ(log.lines()[0].find('\n'), std::string::npos);
        EXPECT_EQ(root.Snapshot(), before);
    }
}

// The steps build on each other: the file moved to e/u.txt later serves as the occupied target,
// and then as the content of the directory that is deleted.
TEST_F(FileUtilityTest, ReadWriteMoveAndDelete) {
    EXPECT_TRUE(
        FileUtility::WriteTextFile("d/t.txt", "\xEF\xBB\xBFhello", TargetDirectory::PersistentDataPath));
    EXPECT_EQ(FileUtility::ReadTextFile("d/t.txt", TargetDirectory::PersistentDataPath), "hello");
    // Three bytes of byte order mark and five letters make 8. Reading as text drops the mark,
    // reading as binary keeps it.
    EXPECT_EQ(FileUtility::ReadBinaryFile("d/t.txt", TargetDirectory::PersistentDataPath)->size(), 8u);
    EXPECT_EQ(FileUtility::ReadTextFile("d/none.txt", TargetDirectory::PersistentDataPath), std::nullopt);

    EXPECT_TRUE(FileUtility::MoveFile("d/t.txt", "e/u.txt", TargetDirectory::PersistentDataPath));
    EXPECT_FALSE(FileUtility::FileExists("d/t.txt", TargetDirectory::PersistentDataPath));
    EXPECT_FALSE(
        FileUtility::MoveFile("d/t.txt", "e/u.txt", TargetDirectory::PersistentDataPath)); // no source
    // The source is written again so that the next move can fail only because its target is
    // occupied.
    EXPECT_TRUE(FileUtility::WriteTextFile("d/t.txt", "again", TargetDirectory::PersistentDataPath));
    EXPECT_FALSE(FileUtility::MoveFile("d/t.txt", "e/u.txt", TargetDirectory::PersistentDataPath));
    EXPECT_TRUE(log.Contains("Cannot move file to the occupied path."));
    EXPECT_EQ(FileUtility::ReadTextFile("e/u.txt", TargetDirectory::PersistentDataPath),
              "hello"); // left alone

    Engine::Task<bool> written =
        FileUtility::WriteTextFileAsync("f/async.txt", "later", TargetDirectory::Cache);
    // Joining the workers first ensures the write has finished before its result and the file are
    // read.
    Velmora::Utility::ThreadUtility::JoinWorkerThreads();
    EXPECT_TRUE(written.Result());
    EXPECT_EQ(FileUtility::ReadTextFile("f/async.txt", TargetDirectory::Cache), "later");

    // The directory still holds u.txt, so this also shows that a directory with content is
    // removed.
    EXPECT_TRUE(FileUtility::DeleteDirectory("e", TargetDirectory::PersistentDataPath));
    EXPECT_FALSE(FileUtility::DirectoryExists("e", TargetDirectory::PersistentDataPath));
    EXPECT_TRUE(FileUtility::DeleteFile("d/t.txt", TargetDirectory::PersistentDataPath));
    EXPECT_FALSE(FileUtility::FileExists("d/t.txt", TargetDirectory::PersistentDataPath));

    // Streaming assets are read-only.
    ASSERT_TRUE(FileUtility::WriteTextFile((root / "content/streaming/s.txt").string(), "shipped",
                                           TargetDirectory::Global));
    // The file was put there through Global, since writing through StreamingAssets is refused;
    // reading through it works.
    EXPECT_EQ(FileUtility::ReadTextFile("s.txt", TargetDirectory::StreamingAssets), "shipped");
    EXPECT_FALSE(FileUtility::WriteTextFile("s.txt", "changed", TargetDirectory::StreamingAssets));
    EXPECT_FALSE(FileUtility::DeleteFile("s.txt", TargetDirectory::StreamingAssets));
    EXPECT_TRUE(log.Contains("You can't write to Streaming assets in runtime!"));
    EXPECT_TRUE(log.Contains("You can't modify Streaming Assets in runtime!"));
    EXPECT_EQ(FileUtility::ReadTextFile("s.txt", TargetDirectory::StreamingAssets), "shipped");
}

// Parts are joined by exactly one slash, so "a/" and "b" give "a/b". Empty parts add nothing, and
// a slash at the end of the last part is kept.
TEST(FileUtilityPathsTest, CombineAndProtocol) {
    EXPECT_EQ(FileUtility::CombinePath({"a/", "b", "c"}), "a/b/c");
    EXPECT_EQ(FileUtility::CombinePath({"", "a", "", "b/"}), "a/b/");
    EXPECT_EQ(FileUtility::CombinePath({}), "");
    EXPECT_EQ(FileUtility::FixPathFileProtocol("/data/x"), "file:///data/x");
    EXPECT_EQ(FileUtility::FixPathFileProtocol("http://h/x"), "http://h/x");
}

} // namespace

namespace {

// The walk lists nested files by suffix, relative to the root, and neither follows nor lists links.
TEST_F(FileUtilityTest, RecursiveListingEmptyDirectoriesAndAccessTimes) {
    const auto P = TargetDirectory::PersistentDataPath;
    // It holds a file with the wanted suffix, so a walk that followed the link into it would list
    // one entry too many.
    const fs::path outside = root / "outside";
    fs::create_directories(outside);
    std::ofstream(outside / "secret.meta") << "x";
    fs::create_directories(data / "Temp/a/b");
    std::ofstream(data / "Temp/top.meta") << "{}";
    std::ofstream(data / "Temp/a/b/deep.meta") << "{}";
    std::ofstream(data / "Temp/a/b/deep.png") << "png";
    // The suffix has to stand at the end of the name; here ".meta" is only in the middle.
    std::ofstream(data / "Temp/a/name.meta.bak") << "{}";
    fs::create_directory_symlink(outside, data / "Temp/link");
    // The link's own name ends in ".meta", so the suffix test alone would let it through.
    fs::create_symlink(outside / "secret.meta", data / "Temp/file.meta");

    std::vector<std::string> found = FileUtility::GetFilesRecursive("Temp", ".meta", P);
    // Directory iteration has no fixed order, so the result is sorted before it is compared.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{"Temp/a/b/deep.meta", "Temp/top.meta"}));
    // A missing directory and one outside the root both give an empty list, not an exception.
    EXPECT_TRUE(FileUtility::GetFilesRecursive("Missing", ".meta", P).empty());
    EXPECT_TRUE(FileUtility::GetFilesRecursive("../outside", ".meta", P).empty());

    fs::create_directories(data / "Empty");
    EXPECT_TRUE(FileUtility::IsDirectoryEmpty("Empty", P));
    EXPECT_FALSE(FileUtility::IsDirectoryEmpty("Temp", P));
    // A missing directory does not count as empty.
    EXPECT_FALSE(FileUtility::IsDirectoryEmpty("Missing", P));
    EXPECT_FALSE(FileUtility::DeleteEmptyDirectory("Temp/a", P));
    EXPECT_TRUE(fs::exists(data / "Temp/a/b/deep.png"));
    // The link leads to an empty directory, yet deletion through it is refused, and the directory
    // is still there for the next step.
    fs::create_directory_symlink(data / "Empty", data / "EmptyLink");
    EXPECT_FALSE(FileUtility::DeleteEmptyDirectory("EmptyLink", P));
    EXPECT_TRUE(FileUtility::DeleteEmptyDirectory("Empty", P));
    EXPECT_FALSE(fs::exists(data / "Empty"));

    // An access time a week old, set back to now; the modification time stays.
    const fs::path png = data / "Temp/a/b/deep.png";
    const auto weekAgo = std::chrono::system_clock::now() - std::chrono::hours(24 * 7);
    // utimensat takes the access time first and the modification time second; UTIME_OMIT leaves
    // the second as it is.
    const timespec old[2] = {{std::chrono::system_clock::to_time_t(weekAgo), 0}, {0, UTIME_OMIT}};
    ASSERT_EQ(::utimensat(AT_FDCWD, png.c_str(), old, 0), 0);
    const auto modified = fs::last_write_time(png);
    const auto before = FileUtility::GetLastAccessTime("Temp/a/b/deep.png", P);
    ASSERT_TRUE(before.has_value());
    // The time was set seven days back and is checked against six, which leaves a day of slack for
    // rounding to whole seconds.
    EXPECT_LT(*before, std::chrono::system_clock::now() - std::chrono::hours(24 * 6));
    ASSERT_TRUE(FileUtility::TouchLastAccessTime("Temp/a/b/deep.png", P));
    const auto after = FileUtility::GetLastAccessTime("Temp/a/b/deep.png", P);
    ASSERT_TRUE(after.has_value());
    EXPECT_GT(*after, std::chrono::system_clock::now() - std::chrono::minutes(1));
    EXPECT_EQ(fs::last_write_time(png), modified);
    EXPECT_EQ(FileUtility::GetLastAccessTime("Temp/missing", P), std::nullopt);
}

// The name is what follows the last slash, without the query and cut at its last dot: "b.tar.gz"
// gives "b.tar". A dot in a directory name does not count, and ".hidden" has nothing before its
// dot, so the result is empty.
TEST(FileUtilityPathsTest, FileNameWithoutExtension) {
    const std::pair<const char*, const char*> rows[] = {
        {"Temp/logo_1.png", "logo_1"}, {"https://a.example/img/logo.png?v=2", "logo"},
        {"dir.d/name", "name"},        {"a/b.tar.gz", "b.tar"},
        {"https://a.example/", ""},    {".hidden", ""}};
    for (const auto& [path, name] : rows)
        EXPECT_EQ(FileUtility::GetFileNameWithoutExtension(path), name) << path;
}

} // namespace
