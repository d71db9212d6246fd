/*
 * Checks the file layer against real temporary directories: joining paths within a root, atomic
 * writes, directory handling, text resources, and the paths and locale that Application works out
 * from its configuration and the environment. Failures are provoked for real, with a process file
 * size limit, an occupied target and symbolic links, and are then judged by return values,
 * directory listings and the number of warnings. Application's configuration and the environment
 * variables are shared by the whole process, so tests that change them must put them back before
 * they end.
 */
#include "engine/io/Application.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Resources.h"
#include "tests/testkit/LogCapture.h"
#include "tests/testkit/TempDir.h"

#include <csignal>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <stdlib.h>
#include <sys/resource.h>

namespace fs = std::filesystem;
using namespace Engine;

namespace {

using Testkit::TempDir;

// Sets or clears environment variables for one test and puts them back afterwards.
class EnvGuard {
public:
    void Set(const char* name, const char* value) {
        // Only the first Set of a name saves the old value; a later one would save the test's own
        // value and restore that.
        if (!saved_.count(name)) {
            const char* old = std::getenv(name);
            // Copied into a string, because the pointer from getenv may become invalid once the
            // variable changes. nullopt means the variable was not set, which differs from being
            // set to an empty text.
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvGuard() {
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST(FileSystem, ConfinedJoinKeepsOutsideTextInsideRoot) {
    TempDir root;
    fs::create_directories(root.path() / "a");
    // One link leads out of the root and the other stays inside, so the join has to look at where
    // a link ends and cannot simply refuse links.
    fs::create_directory_symlink("/etc", root.path() / "escape");
    fs::create_directory_symlink(root.path() / "a", root.path() / "inner");
    struct Case {
        std::string relative;
        std::optional<fs::path> expected;
    };
    // Targets need not exist: Core/config.json is joined though only a and the links are there.
    // "a/../b" is refused even though it would end inside the root. The case with a null byte
    // gives its length, 10, because the text would otherwise stop after "a".
    const Case cases[] = {
        {"Core/config.json", root.path() / "Core/config.json"},
        {"./a", root.path() / "a"},
        {"a//b/./c", root.path() / "a/b/c"},
        {"inner/x", root.path() / "inner/x"},
        {"..", std::nullopt},
        {"a/../../b", std::nullopt},
        {"a/../b", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"", std::nullopt},
        {".", std::nullopt},
        {std::string("a\0/../../x", 10), std::nullopt},
        {"escape/passwd", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileSystem::ConfinedJoin(root.path(), c.relative), c.expected) << "'" << c.relative << "'";
    }
}

TEST(FileSystem, AtomicWriteReplacesWholeAndReadsBackExactly) {
    TempDir dir;
    const fs::path file = dir.path() / "record.json";
    // The explicit length of 11 keeps the null byte and the text after it; the line ending must
    // also come back untranslated.
    const std::string bytes("line\r\n\0tail", 11);
    ASSERT_TRUE(FileSystem::WriteFileAtomic(file, "old"));
    ASSERT_TRUE(FileSystem::WriteFileAtomic(file, bytes));
    EXPECT_EQ(FileSystem::ReadFile(file), bytes);
    EXPECT_EQ(FileSystem::List(dir.path()), std::vector<fs::path>{file}) << "no temporary left behind";
    EXPECT_EQ(FileSystem::ReadFile(dir.path() / "missing"), std::nullopt);
    // A directory can't be read as a file and gives the same answer as a missing one.
    EXPECT_EQ(FileSystem::ReadFile(dir.path()), std::nullopt);
}

TEST(FileSystem, FailedAtomicWriteKeepsTheOldFileAndLeavesNoTemporary) {
    TempDir dir;
    const fs::path file = dir.path() / "record.json";
    const std::string big(64 * 1024, 'n');
    Testkit::LogCapture log;

    // The write itself fails: the file size limit stops it part way.
    ASSERT_TRUE(FileSystem::WriteFileAtomic(file, "old"));
    {
        // Writing past the limit raises SIGXFSZ, which ends the process by default. With the
        // signal ignored, the write returns an error instead.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit small = saved;
        // Only the soft limit is lowered, so the saved value can be set again without privileges.
        // The 64 KiB text passes 4096 bytes and fails part way.
        small.rlim_cur = 4096;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        const bool ok = FileSystem::WriteFileAtomic(file, big);
        // The limit and the signal handler are restored before anything is checked, so a failed
        // expectation can't leave the process restricted.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
        EXPECT_FALSE(ok);
    }
    EXPECT_EQ(FileSystem::ReadFile(file), "old");
    EXPECT_EQ(FileSystem::List(dir.path()), std::vector<fs::path>{file});

    // The rename fails: the target is a directory that is not empty.
    const fs::path occupied = dir / "occupied";
    dir.Write("occupied/keep", "k");
    EXPECT_FALSE(FileSystem::WriteFileAtomic(occupied, "new"));
    EXPECT_EQ(FileSystem::ReadFile(occupied / "keep"), "k");
    // The vectors are compared in order, so "occupied" has to be listed before "record.json".
    EXPECT_EQ(FileSystem::List(dir.path()), (std::vector<fs::path>{occupied, file}));

    EXPECT_FALSE(FileSystem::WriteFileAtomic(dir.path() / "no-such-dir" / "x", "new"));
    // One warning for each failed write: the size limit, the occupied target and the missing
    // parent directory.
    EXPECT_EQ(log.Count(LogSeverity::Warning), 3);
}

TEST(FileSystem, DirectoriesExistenceAndRemoval) {
    TempDir dir;
    const fs::path deep = dir.path() / "a" / "b";
    EXPECT_TRUE(FileSystem::EnsureDirectory(deep));
    // A directory that is already there counts as success, so callers need not check first.
    EXPECT_TRUE(FileSystem::EnsureDirectory(deep));
    dir.Write("a/b/f", "x");
    // The path exists but is a file, so the call can't promise a directory.
    EXPECT_FALSE(FileSystem::EnsureDirectory(deep / "f"));
    EXPECT_TRUE(FileSystem::Exists(deep / "f"));
    EXPECT_FALSE(FileSystem::Remove(deep)) << "a directory with files is not removed";
    EXPECT_TRUE(FileSystem::Remove(deep / "f"));
    EXPECT_TRUE(FileSystem::Remove(deep / "f")) << "nothing there is success";
    EXPECT_FALSE(FileSystem::Exists(deep / "f"));
    EXPECT_TRUE(FileSystem::List(dir.path() / "missing").empty());
}

class ResourcesTest : public testing::Test {
protected:
    void SetUp() override {
        content_.Write("resources/Core/config.json", "{\"servicesFacade\":{}}\n");
        content_.Write("resources/Android/AndroidConfiguration", "<plist/>");
        content_.Write("resources/Both.json", "json");
        content_.Write("resources/Both.txt", "txt");
        content_.Write("resources/Raw.bytes", std::string("\0\r\n\xff", 4));
        content_.Write("resources/Listing/readme.txt", "dir");
        // Lies beside the resources directory, so "../outside" would find a real file if the path
        // were allowed to leave it.
        content_.Write("outside.json", "secret");
        Application::Configure({content_.path(), data_.path()});
    }
    // Runs while the temporary directories still exist, as they are members of the fixture and go
    // away after it.
    void TearDown() override { Application::Configure({}); }

    TempDir content_, data_;
};

TEST_F(ResourcesTest, LoadTextResolvesTheExtensionAndReturnsTheStoredBytes) {
    struct Case {
        const char* path;
        std::optional<std::string> text;
        bool warns;
    };
    // "Both" exists as .json and .txt and must give the .json text. "Listing" is a directory and
    // "Missing" does not exist: both give nothing without a warning, while paths that try to leave
    // the resources directory are also logged.
    const Case cases[] = {
        {"Core/config", "{\"servicesFacade\":{}}\n", false},
        {"Core/config.json", "{\"servicesFacade\":{}}\n", false},
        {"Android/AndroidConfiguration", "<plist/>", false},
        {"Both", "json", false},
        {"Raw", std::string("\0\r\n\xff", 4), false},
        {"Listing", std::nullopt, false},
        {"Missing", std::nullopt, false},
        {"../outside", std::nullopt, true},
        {"Core/../../outside", std::nullopt, true},
        {"/etc/passwd", std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A new capture per case, so the warnings of earlier rows are not counted again.
        Testkit::LogCapture log;
        EXPECT_EQ(Resources::LoadText(c.path), c.text);
        EXPECT_EQ(log.Count(LogSeverity::Warning), c.warns ? 1 : 0);
    }
}

TEST(Application, PathsFollowConfigurationAndTheDataHomeVariables) {
    TempDir home, xdg, content, data;
    // Declared after the directories and so destroyed first: the variables are restored before the
    // paths they name are removed.
    EnvGuard env;
    env.Set("HOME", home.path().c_str());
    env.Set("XDG_DATA_HOME", xdg.path().c_str());

    // With no data path given, the persistent path has to come from the environment.
    Application::Configure({content.path(), {}});
    EXPECT_EQ(Application::contentPath(), content.path().string());
    EXPECT_EQ(Application::dataPath(), content.path().string());
    EXPECT_EQ(Application::streamingAssetsPath(), (content.path() / "streaming").string());
    EXPECT_EQ(Application::persistentDataPath(), (xdg.path() / "bankfloor").string());
    // Depends on the persistentDataPath call just above, which creates the directory.
    EXPECT_TRUE(fs::is_directory(xdg.path() / "bankfloor")) << "created on demand";
    EXPECT_EQ(Application::temporaryCachePath(), (xdg.path() / "bankfloor" / "cache").string());
    EXPECT_TRUE(fs::is_directory(xdg.path() / "bankfloor" / "cache"));

    // A relative data home is not valid and is ignored.
    env.Set("XDG_DATA_HOME", "relative/dir");
    // Configured again so that the changed variable is taken into account; the path now falls back
    // to .local/share under HOME.
    Application::Configure({content.path(), {}});
    EXPECT_EQ(Application::persistentDataPath(), (home.path() / ".local/share/bankfloor").string());

    Application::Configure({content.path(), data.path()});
    // An explicit data path wins over the environment and is used as it is, with no folder added.
    EXPECT_EQ(Application::persistentDataPath(), data.path().string());
    EXPECT_EQ(Application::temporaryCachePath(), (data.path() / "cache").string());
    // This test has no fixture to reset the configuration, so it does so itself before its
    // directories disappear.
    Application::Configure({});
}

TEST(Application, SystemLocaleComesFromTheFirstSetLocaleVariable) {
    struct Case {
        const char *all, *messages, *lang;
        const char *locale, *language;
    };
    // LC_ALL comes before LC_MESSAGES, and that before LANG; an empty value counts as not set. The
    // encoding and modifier are cut off, so "pt_BR.UTF-8@latin" gives pt_BR and pt. "C" in LC_ALL
    // ends the search with en, although LANG says de_DE.
    const Case cases[] = {
        {nullptr, nullptr, "de_DE.UTF-8", "de_DE", "de"},
        {"fr_CA.UTF-8", "es_ES", "de_DE", "fr_CA", "fr"},
        {"", "pt_BR.UTF-8@latin", "de_DE", "pt_BR", "pt"},
        {nullptr, nullptr, "ja", "ja", "ja"},
        {"C", nullptr, "de_DE", "en", "en"},
        {nullptr, nullptr, "POSIX", "en", "en"},
        {nullptr, nullptr, nullptr, "en", "en"},
    };
    for (const Case& c : cases) {
        // A guard per case puts the real environment back before the next row.
        EnvGuard env;
        // A null entry clears the variable, so the locale of the machine running the test can't
        // affect the result.
        env.Set("LC_ALL", c.all);
        env.Set("LC_MESSAGES", c.messages);
        env.Set("LANG", c.lang);
        EXPECT_EQ(Application::systemLocaleName(), c.locale) << (c.lang ? c.lang : "-");
        EXPECT_EQ(Application::systemLanguage(), c.language) << (c.lang ? c.lang : "-");
    }
}

} // namespace
