/*
 * Exercises the log's three outputs, which are stderr, added sinks and an opened file, mostly by
 * logging while a LogCapture is alive and comparing what it collected. File checks read the log
 * back from disk, so they see what was really written. The log is shared by the whole process, so
 * each test removes its sinks and closes its file before the next one runs. Scopes matter here: a
 * capture acts only until its block ends.
 */
#include "engine/log/Log.h"

#include "tests/testkit/LogCapture.h"
#include "tests/testkit/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using Engine::Log;
using Engine::LogSeverity;

namespace {

// Binary mode keeps the bytes as written, line ends included. A file that cannot be opened reads
// as an empty string.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

TEST(Log, CaptureCollectsBySeverityAndSilencesStderrOnlyWhileAlive) {
    // Stderr is gathered from before the capture exists until after it is gone. The exact
    // comparison at the end therefore also proves that the four messages inside the block left
    // nothing there.
    testing::internal::CaptureStderr();
    {
        Testkit::LogCapture capture;
        Log::Info("loaded bank");
        Log::Warning("slow frame");
        Log::Write(LogSeverity::Error, "save failed");
        Log::Error("save failed again");
        EXPECT_EQ(capture.lines(), (std::vector<std::string>{"loaded bank", "slow frame", "save failed",
                                                             "save failed again"}));
        EXPECT_EQ(capture.Count(LogSeverity::Info), 1);
        EXPECT_EQ(capture.Count(LogSeverity::Warning), 1);
        EXPECT_EQ(capture.Count(LogSeverity::Error), 2);
        EXPECT_TRUE(capture.Contains("frame"));
        EXPECT_FALSE(capture.Contains("robbery"));
        capture.Clear();
        EXPECT_TRUE(capture.lines().empty());
    }
    Log::Warning("after capture");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[warning] after capture\n");
}

TEST(Log, FaultySinksAndRemovedSinksDoNotDisturbOthers) {
    Testkit::LogCapture capture;
    const int thrower =
        Log::AddSink([](LogSeverity, const std::string&) { throw std::runtime_error("sink"); });
    int reentered = 0;
    // A sink that logs itself must not recurse into the sinks.
    const int chatty = Log::AddSink([&](LogSeverity, const std::string&) {
        // This sink logs each time it is called, so without a guard in Log the call would repeat
        // without end. The count of 1 below shows that the inner message did not come back here.
        ++reentered;
        Log::Info("from inside a sink");
    });
    int removedCalls = 0;
    const int removed = Log::AddSink([&](LogSeverity, const std::string&) { ++removedCalls; });
    Log::RemoveSink(removed);

    // One message passes the throwing sink and the chatty one, and the exception must not reach
    // the code that logs.
    EXPECT_NO_THROW(Log::Error("boom"));
    Log::RemoveSink(thrower);
    // This sink holds a reference to a local of the test, so it must be gone before the test
    // returns.
    Log::RemoveSink(chatty);

    EXPECT_EQ(reentered, 1);
    EXPECT_EQ(removedCalls, 0);
    // The message logged inside the sink is absent: a nested message reaches no other sink either.
    EXPECT_EQ(capture.lines(), std::vector<std::string>{"boom"});
}

TEST(Log, FileGetsWholeLinesFromManyThreadsAndIsAppendedTo) {
    const Testkit::TempDir dir;
    // Nothing in the test makes the logs folder, so opening the file has to.
    const fs::path file = dir / "logs" / "engine.log";
    Testkit::LogCapture quiet;
    EXPECT_FALSE(Log::OpenFile(dir.path())) << "a directory is no log file";
    EXPECT_TRUE(quiet.Contains("Cannot open the log file"));
    quiet.Clear();
    ASSERT_TRUE(Log::OpenFile(file));
    Log::Info("first");
    // Flushed per line: visible before the file is closed.
    EXPECT_EQ(ReadAll(file), "[info] first\n");

    constexpr int kThreads = 8, kLines = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i)
                Log::Warning("thread " + std::to_string(t) + " line " + std::to_string(i));
        });
    for (auto& th : threads)
        th.join();
    Log::CloseFile();
    // The second opening must append. Truncating would lose "first" and all the thread lines, and
    // the count below would be 1 instead of 1602.
    ASSERT_TRUE(Log::OpenFile(file));
    Log::Error("reopened");
    Log::CloseFile();
    // Logged with no file open; if it still got through, it would replace "reopened" as the last
    // line.
    Log::Info("not in the file");

    std::istringstream in(ReadAll(file));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // 8 threads times 200 lines, plus "first" and "reopened".
    ASSERT_EQ(lines.size(), static_cast<size_t>(kThreads * kLines + 2));
    EXPECT_EQ(lines.front(), "[info] first");
    EXPECT_EQ(lines.back(), "[error] reopened");
    std::vector<int> perThread(kThreads, 0);
    // Skips the first and last lines, which no thread wrote.
    for (size_t i = 1; i + 1 < lines.size(); ++i) {
        int t = -1, n = -1;
        ASSERT_EQ(std::sscanf(lines[i].c_str(), "[warning] thread %d line %d", &t, &n), 2) << lines[i];
        ASSERT_TRUE(t >= 0 && t < kThreads);
        // The number must equal how many lines of that thread came before, so a lost, doubled or
        // swapped line fails. Threads may interleave freely among each other.
        EXPECT_EQ(n, perThread[t]++) << "lines of one thread stay in order";
    }
    EXPECT_EQ(quiet.Count(LogSeverity::Warning), kThreads * kLines);
}

// A link or a special file in the log's place is refused with one warning: nothing reaches what it
// points at.
TEST(Log, LogFileThatIsALinkOrSpecialFileIsRefused) {
    for (const char* kind : {"link to a file", "dangling link", "fifo"}) {
        SCOPED_TRACE(kind);
        const Testkit::TempDir dir, outside;
        const fs::path file = dir / "bankfloor.log";
        if (std::string(kind) == "fifo") {
            // A plain open of a fifo for writing waits until somebody reads it, so a log that
            // tried one would hang here rather than fail.
            ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        } else {
            // The dangling link names a file that does not exist yet. Following it would create
            // that file, which the snapshot of the outer folder would show.
            const fs::path target =
                std::string(kind) == "dangling link" ? outside / "new" : outside.Write("shadow", "root\n");
            fs::create_symlink(target, file);
        }
        // Taken after the set-up and before the opening, so any difference comes from the log.
        const auto before = dir.Snapshot(), outsideBefore = outside.Snapshot();
        {
            Testkit::LogCapture log;
            EXPECT_FALSE(Log::OpenFile(file));
            EXPECT_EQ(log.Count(LogSeverity::Warning), 1);
            EXPECT_TRUE(log.Contains(file.string()));
            // Shows that a refused file does not stay behind as an output for later messages.
            Log::Error("after the refusal");
        }
        EXPECT_EQ(dir.Snapshot(), before);
        EXPECT_EQ(outside.Snapshot(), outsideBefore);
    }
}
