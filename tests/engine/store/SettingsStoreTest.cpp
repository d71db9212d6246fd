/*
 * Runs one set of contract tests against both the memory and the SQLite settings store, then
 * checks what only a file can get wrong: reopening, unusable or foreign files, links, read-only
 * access and a writer killed in mid-save. When the file is refused, the SQLite store must log one
 * error, leave the disk as it was and go on in memory. PlayerPrefs is tested last among the plain
 * cases, as a static front that passes calls to whichever store is set. Because that store is
 * shared by the whole process, its test resets it at both ends.
 */
#include "engine/store/MemorySettingsStore.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SqliteSettingsStore.h"
#include "tests/testkit/LogCapture.h"
#include "tests/testkit/TempDir.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <optional>
#include <signal.h>
#include <sqlite3.h>
#include <sstream>
#include <sys/mman.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace Engine;

namespace {

using Testkit::TempDir;

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// One row of the parameterized suite: the label that goes into the test name and a factory for the
// store. The memory factory ignores the folder it is given.
struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<ISettingsStore>(const fs::path& dir)> make;
};

class SettingsStoreContract : public testing::TestWithParam<StoreKind> {
protected:
    // Must stay above store_: members are built in this order and destroyed in reverse, so the
    // folder exists before the store opens a file in it and outlives the store.
    TempDir dir_;
    std::unique_ptr<ISettingsStore> store_ = GetParam().make(dir_.path());
};

INSTANTIATE_TEST_SUITE_P(
    Stores, SettingsStoreContract,
    testing::Values(StoreKind{"Memory",
                              [](const fs::path&) { return std::make_unique<MemorySettingsStore>(); }},
                    StoreKind{"Sqlite",
                              [](const fs::path& dir) {
                                  return std::make_unique<SqliteSettingsStore>(dir / "prefs.db");
                              }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(SettingsStoreContract, ValuesAreTypedAndAMismatchReadsAsTheDefault) {
    ISettingsStore& s = *store_;
    // Keys are data, never SQL.
    const std::string hostileKey = "x'); DROP TABLE settings; --";
    s.SetInt("coins", 42);
    s.SetFloat("speed", 0.1f);
    // The length is given explicitly because the text holds a zero character; built from the
    // pointer alone it would end after "a". The five characters are a, zero, b and the two quotes.
    s.SetString(hostileKey, std::string("a\0b\"'", 5));
    s.SetString("empty", "");

    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        const char* asString;
    };
    // Every key is read as all three types with defaults that differ from the stored values.
    // "coins" gives 42 as an int but -1 and "dflt" otherwise, which proves that nothing is
    // converted between types.
    const Case cases[] = {
        {"coins", 42, -1.f, "dflt"},
        {"speed", -1, 0.1f, "dflt"},
        {"empty", -1, -1.f, ""},
        {"missing", -1, -1.f, "dflt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(s.GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(s.GetFloat(c.key, -1.f), c.asFloat);
        EXPECT_EQ(s.GetString(c.key, "dflt"), c.asString);
    }
    EXPECT_EQ(s.GetString(hostileKey), std::string("a\0b\"'", 5));
    EXPECT_EQ(s.GetInt(hostileKey, 7), 7);
    EXPECT_EQ(s.GetInt("missing"), 0);
    EXPECT_EQ(s.GetString("missing"), "");

    // Writing another type replaces the value and its type.
    s.SetString("coins", "many");
    EXPECT_EQ(s.GetInt("coins", -1), -1);
    EXPECT_EQ(s.GetString("coins"), "many");

    s.SetInt("extreme", std::numeric_limits<int>::min());
    EXPECT_EQ(s.GetInt("extreme"), std::numeric_limits<int>::min());
    s.SetFloat("nan", std::nanf(""));
    s.SetFloat("inf", std::numeric_limits<float>::infinity());
    // Values that are not finite never come back from a read; the caller gets the default.
    EXPECT_EQ(s.GetFloat("nan", 2.f), 2.f);
    EXPECT_EQ(s.GetFloat("inf", 2.f), 2.f);
}

TEST_P(SettingsStoreContract, HasAndDelete) {
    ISettingsStore& s = *store_;
    s.SetInt("a", 1);
    s.SetString("b", "");
    EXPECT_TRUE(s.HasKey("a"));
    EXPECT_TRUE(s.HasKey("b")) << "an empty text is still a value";
    EXPECT_FALSE(s.HasKey("c"));

    s.DeleteKey("a");
    // This key was never set: deleting a missing key has to do nothing.
    s.DeleteKey("c");
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_EQ(s.GetInt("a", 5), 5);
    EXPECT_TRUE(s.HasKey("b"));

    s.SetFloat("d", 1.5f);
    s.DeleteAll();
    EXPECT_FALSE(s.HasKey("b"));
    EXPECT_FALSE(s.HasKey("d"));
    // The store must stay usable after everything has been deleted.
    s.SetInt("a", 3);
    EXPECT_EQ(s.GetInt("a"), 3);
}

TEST(SqliteSettingsStore, ValuesSurviveReopeningExactly) {
    TempDir dir;
    // The "nested" folder does not exist yet, so the store has to create it to become persistent.
    const fs::path file = dir.path() / "nested" / "prefs.db";
    // One third has no exact short decimal form, so a store that rounded it through text would
    // fail the equality below.
    const float third = 1.f / 3.f;
    std::string big(100000, 'x');
    // A zero character early in a long value catches storage that treats text as zero-terminated:
    // it would keep 500 characters out of 100000.
    big[500] = '\0';
    {
        // The inner scope destroys this store before the file is opened again, so the values below
        // come from disk and not from a live object.
        SqliteSettingsStore s(file);
        ASSERT_TRUE(s.IsPersistent());
        s.SetInt("level", 7);
        s.SetFloat("third", third);
        s.SetString("big", big);
        s.SetInt("gone", 1);
        s.DeleteKey("gone");
        s.Save();
    }
    SqliteSettingsStore s(file);
    ASSERT_TRUE(s.IsPersistent());
    EXPECT_EQ(s.GetInt("level"), 7);
    EXPECT_EQ(s.GetFloat("third"), third) << "floats come back bit for bit";
    EXPECT_EQ(s.GetString("big"), big);
    EXPECT_FALSE(s.HasKey("gone"));
}

TEST(SqliteSettingsStore, UnusableFileIsReportedLeftAloneAndTheStoreWorksInMemory) {
    const std::string garbage(8192, '\x5a');
    // Two ways to make the path unusable: a file that is not a database, and a folder where the
    // file should be.
    const std::function<fs::path(const TempDir&)> setups[] = {
        [&](const TempDir& dir) { return dir.Write("prefs.db", garbage); },
        [](const TempDir& dir) {
            fs::create_directory(dir / "prefs.db");
            return dir / "prefs.db";
        },
    };
    for (const auto& setup : setups) {
        TempDir dir;
        const fs::path file = setup(dir);
        Testkit::LogCapture log;
        SqliteSettingsStore s(file);
        EXPECT_FALSE(s.IsPersistent());
        EXPECT_EQ(log.Count(LogSeverity::Error), 1);
        EXPECT_TRUE(log.Contains(file.string()));
        s.SetString("saveKey", "{}");
        s.SetInt("n", 3);
        EXPECT_EQ(s.GetString("saveKey"), "{}");
        EXPECT_EQ(s.GetInt("n"), 3);
        // The folder case has no contents to compare, so only the garbage file is read back.
        if (fs::is_regular_file(file)) {
            EXPECT_EQ(ReadAll(file), garbage) << "the unreadable save is kept";
        }
    }
}

// A writer killed at an arbitrary point while it saves a 2 KB record in a tight loop.
std::string Record(long n) {
    std::string text = "record #" + std::to_string(n) + ";";
    // The filler depends on both the record number and the position, so a mix of two neighbouring
    // records cannot equal either one. For record 0 the prefix takes 10 characters, and the first
    // filler is 10 * 7 % 26 = 18, the letter 's'. The next record shifts each filler by 31 % 26 =
    // 5 letters.
    text.reserve(2048);
    for (size_t i = text.size(); i < 2048; ++i)
        text += static_cast<char>('a' + (static_cast<unsigned long>(n) * 31u + i * 7u) % 26u);
    return text;
}

// Reads just the number in front and gives nullopt for empty or foreign text. It doesn't check the
// filler, so the caller rebuilds the record from the number and compares the whole text.
std::optional<long> RecordNumber(const std::string& text) {
    long n = -1;
    if (std::sscanf(text.c_str(), "record #%ld;", &n) != 1 || n < 0) return std::nullopt;
    return n;
}

TEST(SqliteSettingsStore, WriterKilledMidSaveLeavesACompleteAcknowledgedValue) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    // After a fork each process has its own copy of ordinary memory, so the counter needs a shared
    // mapping for the parent to see the child's progress, even after the child has been killed.
    void* shared =
        mmap(nullptr, sizeof(std::atomic<long>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    auto* acknowledged = new (shared) std::atomic<long>(-1);
    // A lock-based atomic could be left locked by a killed writer and hang the parent.
    static_assert(std::atomic<long>::is_always_lock_free);

    // Numbering continues across rounds, so a record left over from an earlier round cannot pass
    // for a new one.
    long next = 0;
    for (int delayMs : {0, 3, 20, 60, 150}) {
        SCOPED_TRACE("kill after " + std::to_string(delayMs) + " ms");
        acknowledged->store(-1);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            Log::SetStderrEnabled(false);
            SqliteSettingsStore store(file);
            // The child leaves through _exit so that it runs none of the exit handlers and test
            // teardown it inherited from the parent.
            if (!store.IsPersistent()) _exit(3);
            for (long n = next;; ++n) {
                store.SetString("saveKey", Record(n));
                acknowledged->store(n); // only once the write has returned
            }
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        int status = 0;
        // Waits until the writer is well under way before the delay starts: with next = 0 that
        // means records 0 to 20 are acknowledged. The loop also ends with a failure if the child
        // exits early or 30 seconds pass.
        while (acknowledged->load() < next + 20) {
            if (waitpid(pid, &status, WNOHANG) == pid || std::chrono::steady_clock::now() > deadline) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                FAIL() << "the writer did not get going";
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        ASSERT_EQ(kill(pid, SIGKILL), 0);
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        // Read only after waitpid has confirmed the child's end, so the number can no longer
        // change.
        const long last = acknowledged->load();

        SqliteSettingsStore reopened(file);
        ASSERT_TRUE(reopened.IsPersistent());
        const std::string text = reopened.GetString("saveKey");
        const auto n = RecordNumber(text);
        ASSERT_TRUE(n.has_value()) << text.substr(0, 40);
        EXPECT_EQ(text, Record(*n)) << "the stored record is whole";
        // Every acknowledged save is kept; at most the one in flight got further.
        EXPECT_GE(*n, last);
        // The kill can fall between the finished write and its acknowledgement. With 57
        // acknowledged, the file may hold 57 or 58 and nothing else.
        EXPECT_LE(*n, last + 1);
        next = *n + 1;
    }
    munmap(shared, sizeof(std::atomic<long>));
}

TEST(PlayerPrefs, ForwardsToTheCurrentStoreAndFallsBackToMemory) {
    // Setting null selects a memory store, so Store() never returns null here and calls keep
    // working.
    PlayerPrefs::SetStore(nullptr);
    ASSERT_NE(PlayerPrefs::Store(), nullptr);
    PlayerPrefs::SetInt("k", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 1);

    auto store = std::make_shared<MemorySettingsStore>();
    store->SetString("saveKey", "{\"coins\":5}");
    PlayerPrefs::SetStore(store);
    EXPECT_EQ(PlayerPrefs::Store(), store);
    EXPECT_EQ(PlayerPrefs::GetString("saveKey"), "{\"coins\":5}");
    // "k" was written to the fallback store; switching stores doesn't carry values over.
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    PlayerPrefs::SetFloat("f", 2.5f);
    EXPECT_EQ(store->GetFloat("f"), 2.5f);
    PlayerPrefs::DeleteKey("saveKey");
    EXPECT_FALSE(store->HasKey("saveKey"));

    // Also releases this test's store, so later users of PlayerPrefs in the same process don't
    // inherit it.
    PlayerPrefs::SetStore(nullptr);
    EXPECT_NE(PlayerPrefs::Store(), store);
    EXPECT_FALSE(PlayerPrefs::HasKey("f"));
}

} // namespace

namespace {

// A database made through SQLite directly, in the rollback-journal mode the store never uses.
void MakeDatabase(const fs::path& file, const std::vector<std::string>& statements) {
    // A failed ASSERT returns from this helper only; the calling test carries on and fails at its
    // own checks.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    for (const std::string& sql : statements)
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
}

} // namespace

// Each file is refused with one error naming it, and neither it nor anything it points at changes.
TEST(SqliteSettingsStore, RefusedFileIsCheckedBeforeAnythingIsWritten) {
    // The 400 rows of 200 characters come to about 80 KB, enough to spread the table over many
    // pages, so one page of it can be damaged while the header stays intact.
    const std::vector<std::string> rollbackStore = {
        "PRAGMA journal_mode=DELETE", "CREATE TABLE settings(key TEXT PRIMARY KEY, type INTEGER, value)",
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
        "INSERT INTO settings SELECT 'key' || i, 3, printf('%.200c', 'v') FROM n"};
    struct Case {
        const char* name;
        std::function<void(const TempDir& dir, const TempDir& outside)> setup;
    };
    const Case cases[] = {
        {"link to another store",
         [](const TempDir& dir, const TempDir& outside) {
             { SqliteSettingsStore(outside / "other.db").SetString("theirs", "1"); }
             fs::create_symlink(outside / "other.db", dir / "prefs.db");
         }},
        {"link to a missing file",
         [](const TempDir& dir, const TempDir& outside) {
             // The target doesn't exist, so opening through the link would create a file outside
             // the folder, which the outside snapshot would reveal.
             fs::create_symlink(outside / "victim.db", dir / "prefs.db");
         }},
        {"journal is a link",
         [](const TempDir& dir, const TempDir& outside) {
             { SqliteSettingsStore(dir / "prefs.db").SetString("mine", "1"); }
             outside.Write("victim", "keep me");
             // SQLite keeps its write-ahead log under this name, so opening the store normally
             // could write through the link into the victim file.
             fs::create_symlink(outside / "victim", dir / "prefs.db-wal");
         }},
        {"valid database of another schema",
         [](const TempDir& dir, const TempDir&) {
             MakeDatabase(dir / "prefs.db",
                          {"PRAGMA journal_mode=DELETE", "CREATE TABLE scores(name TEXT, points INTEGER)",
                           "INSERT INTO scores VALUES('a', 1)"});
         }},
        {"damaged store in rollback-journal mode",
         [&](const TempDir& dir, const TempDir&) {
             MakeDatabase(dir / "prefs.db", rollbackStore);
             // A page of the table's tree overwritten; the header stays valid.
             std::fstream f(dir / "prefs.db", std::ios::in | std::ios::out | std::ios::binary);
             // With 4096-byte pages, offset 12388 lies in the fourth page, and the 1500 bytes
             // written end at 13888, before the fifth begins at 16384.
             f.seekp(4096 * 3 + 100);
             f << std::string(1500, '\x5a');
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir, outside;
        c.setup(dir, outside);
        // Both folders are recorded after the setup and compared once the store has closed, so
        // side files left behind by the attempt count as a change too.
        const auto before = dir.Snapshot(), outsideBefore = outside.Snapshot();
        Testkit::LogCapture log;
        {
            SqliteSettingsStore store(dir / "prefs.db");
            EXPECT_FALSE(store.IsPersistent());
            store.SetString("k", "v");
            EXPECT_EQ(store.GetString("k"), "v") << "the run goes on in memory";
        }
        EXPECT_EQ(log.Count(LogSeverity::Error), 1);
        EXPECT_TRUE(log.Contains((dir / "prefs.db").string()));
        EXPECT_EQ(dir.Snapshot(), before);
        EXPECT_EQ(outside.Snapshot(), outsideBefore);
    }

    // The same schema in rollback mode, undamaged, is the store's own and is taken over.
    TempDir dir;
    // The counterpart to the damaged case: the same statements without the overwrite must be
    // accepted, which shows that the damage caused the refusal and not the journal mode.
    MakeDatabase(dir / "prefs.db", rollbackStore);
    Testkit::LogCapture log;
    SqliteSettingsStore store(dir / "prefs.db");
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.GetString("key7").size(), 200u);
    EXPECT_EQ(log.Count(LogSeverity::Error), 0);
}

TEST(SqliteSettingsStore, ReadOnlyFileIsReportedAtOpen) {
    TempDir dir;
    const fs::path file = dir / "prefs.db";
    { SqliteSettingsStore(file).SetInt("level", 4); }
    // The folder is opened to everyone so that the unprivileged child can still reach the file;
    // only the file itself is made read-only.
    fs::permissions(dir.path(), fs::perms::all);
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Permissions do not bind root: the check runs as an unprivileged user in a child process.
    EXPECT_EXIT(
        {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(3);
            Testkit::LogCapture log;
            SqliteSettingsStore store(file);
            const bool reported = log.Count(LogSeverity::Error) == 1 && log.Contains(file.string()) &&
                                  log.Contains("read-only");
            std::_Exit(reported && store.IsReadOnly() && store.GetInt("level") == 4 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
