/*
 * Runs the built program through the shell with data directories it cannot use and checks how it
 * gives up: exit code 2, a single stderr line naming the directory, and no change under the test's
 * root. RunProgram leaves both output streams in a scratch directory and returns the exit code
 * with the stderr text. Scratch and root are separate, so the captured files stay out of the
 * snapshots compared before and after.
 */
#include "tests/testkit/TempDir.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

struct Ran {
    int exitCode = -1;
    std::string stderrText;
};

// Runs the program with its stderr captured; stdout goes to a file of the scratch directory.
Ran RunProgram(const std::string& args, const Testkit::TempDir& scratch) {
    // The file paths are quoted here but args goes in as it is, so the caller quotes any path
    // inside it.
    const std::string command = std::string("'") + BANKFLOOR_PROGRAM + "' " + args + " 2>'" +
                                (scratch / "stderr").string() + "' >'" + (scratch / "stdout").string() + "'";
    Ran ran;
    const int status = std::system(command.c_str());
    // Otherwise exitCode stays -1, as when the shell could not be started or was ended by a
    // signal.
    if (WIFEXITED(status)) ran.exitCode = WEXITSTATUS(status);
    std::FILE* f = std::fopen((scratch / "stderr").c_str(), "r");
    std::array<char, 512> buffer{};
    // Testing f before the read lets a file that did not open give an empty text.
    for (size_t n; f && (n = std::fread(buffer.data(), 1, buffer.size(), f)) > 0;)
        ran.stderrText.append(buffer.data(), n);
    if (f) std::fclose(f);
    return ran;
}

// A data directory that cannot hold the player's progress ends the run before anything loads.
TEST(Program, UnusableDataDirectoryExitsWithOneLineNamingIt) {
    struct Case {
        const char* name;
        std::string dataDir;
        const char* why;
    };
    Testkit::TempDir root, scratch;
    root.Write("plain-file", "not a directory");
    const Case cases[] = {
        {"a regular file", (root / "plain-file").string(), "Not a directory"},
        {"below a regular file", (root / "plain-file" / "data").string(), "Not a directory"},
        {"a read-only file system", "/proc/bankfloor-data", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = root.Snapshot();
        const Ran ran = RunProgram("run --frames 1 --data-dir '" + c.dataDir + "'", scratch);
        EXPECT_EQ(ran.exitCode, 2);
        EXPECT_EQ(std::count(ran.stderrText.begin(), ran.stderrText.end(), '\n'), 1) << ran.stderrText;
        EXPECT_NE(ran.stderrText.find("bankfloor: the data directory " + c.dataDir + " cannot be used: "),
                  std::string::npos)
            << ran.stderrText;
        EXPECT_NE(ran.stderrText.find(c.why), std::string::npos) << ran.stderrText;
        EXPECT_EQ(root.Snapshot(), before);
    }
}

} // namespace
